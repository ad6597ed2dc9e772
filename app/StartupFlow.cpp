/*
 * Starts the first scene through one static handle and answers each progress question afresh, from
 * that handle or from the splash controller.
 */
#include "app/StartupFlow.h"

#include "engine/assets/Assets.h"
#include "engine/core/Figment.h"
#include "game/startup/SplashPanelController.h"

namespace Harrowdale::App {

namespace {
vessa::LoadHandle<vessa::Asset>& Scene() {
    static vessa::LoadHandle<vessa::Asset> scene;
    return scene;
}
// Switched-off controllers must be found too, since HomeScreenShown waits for an inactive one.
SplashPanelController* Controller() {
    auto all = vessa::FindObjectsOfType<SplashPanelController>(true);
    return all.empty() ? nullptr : all.front();
}
}  // namespace

void StartupFlow::Begin() { Scene() = vessa::SceneManager::LoadSceneAsync(kStartScene); }

std::string StartupFlow::SceneError() {
    const auto& scene = Scene();
    if (scene.Status() == vessa::LoadStatus::Succeeded) return "";
    // Before Begin this also reads as loading; only a finished load is asked for its error.
    if (!scene.IsValid() || !scene.IsDone()) return "the start scene is still loading";
    return scene.Error();
}

bool StartupFlow::SplashShown() {
    SplashPanelController* c = Controller();
    return c && c->UI && c->figment().activeInHierarchy();
}

bool StartupFlow::HomeScreenShown() {
    SplashPanelController* c = Controller();
    return c && c->IsLeaving() && !c->figment().activeInHierarchy();
}

}  // namespace Harrowdale::App
