/*
 * Runs start-up from the splash scene one frame at a time and records what happened in each frame.
 * The constructor puts the scripted SDK, the start-up catalog and the panel watcher in place,
 * Start loads the scene, and Step advances the world and then takes a sample. The queries look the
 * driver up afresh on each call and answer null, false or -1 while there is nothing to ask. The
 * catalog, watcher and SDK settings are global, so the destructor puts them back for the next run.
 */
#include "tests/game/startup/StartupTestSupport.h"

#include "engine/canvas/Inkline.h"
#include "engine/core/Figment.h"
#include "engine/json/Json.h"
#include "engine/storage/Storage.h"
#include "game/screens/UIManagerExtensions.h"
#include "tests/support/StartupCatalog.h"

namespace startuptest {


StartupRun::StartupRun(Ostra::AppChannel channel) : sdk(gametest::UseScriptedSdk(channel)) {
    vessa::Assets::UseCatalog(testsupport::WriteStartupCatalog(world.dataDir()));
    using namespace Harrowdale::UI;
    UIManagerExtensions::openWatcher = [this](UIPanelType panel, const auto&) { opened_.push_back(panel); };
}

StartupRun::~StartupRun() {
    using namespace Harrowdale::UI;
    // The watcher captures this run, so it must be gone before the run is.
    UIManagerExtensions::openWatcher = nullptr;
    vessa::Assets::ClearFailures();
    vessa::Assets::UseCatalog("");
    Ostra::SdkSettings::Reset();
}

std::vector<int64_t> StartupRun::FramesOf(const std::string& name) const {
    std::vector<int64_t> out;
    for (const auto& c : calls)
        if (c.name == name) out.push_back(c.frame);
    return out;
}

void StartupRun::Start() {
    auto scene = vessa::SceneManager::LoadSceneAsync(kSplashScene);
    Step();
    Step();
    // A failed assertion returns from Start alone; the calling test goes on. The error is read
    // only once loading has ended.
    ASSERT_EQ(scene.Status(), vessa::LoadStatus::Succeeded) << (scene.IsDone() ? scene.Error() : "still loading");
}

void StartupRun::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        world.Step();
        ++frame;
        // calls.size() is the number already copied, so with 3 copied and 5 made, entries 3 and 4
        // get the current frame.
        for (size_t c = calls.size(); c < sdk.calls.size(); ++c) calls.push_back({frame, sdk.calls[c]});
        // A bar of -1 marks a frame without a splash, which readers of the samples must skip.
        Sample s{frame, CommandsDone(), -1.f, ""};
        if (auto* c = Splash()) {
            s.bar = c->GetProcess();
            if (c->UI && c->UI->TxtPercent) s.percent = c->UI->TxtPercent->text();
        }
        samples.push_back(s);
    }
}

Harrowdale::SplashStartIn* StartupRun::Driver() const {
    auto all = vessa::FindObjectsOfType<Harrowdale::SplashStartIn>(true);
    return all.empty() ? nullptr : all.front();
}

Harrowdale::SplashPanelController* StartupRun::Splash() const {
    auto* d = Driver();
    return d ? d->SplashPanelController.get() : nullptr;
}

int32_t StartupRun::CommandsDone() const {
    auto* d = Driver();
    return d && d->commandQueue() ? d->commandQueue()->CompleteTaskCount : -1;
}

bool StartupRun::SplashVisible() const {
    auto* c = Splash();
    return c && c->figment().activeInHierarchy();
}

bool StartupRun::MainPanelOpened() const {
    for (auto p : opened_)
        if (p == Harrowdale::UI::UIPanelType::MainPanel) return true;
    return false;
}

}  // namespace startuptest
