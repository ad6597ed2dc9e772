// Autoplay through the screens: presses go to widgets through real raycasts, and whole races run
// from the splash on. The home and result screens here are small stand-ins with the game's node
// names (the start area with its UserInput, the next-level button), opened where the game opens
// its main and settlement panels.
#include <gtest/gtest.h>

#include "app/ScreenAutoplay.h"
#include "app/StartupFlow.h"
#include "engine/assets/Assets.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/testing/UIDriver.h"
#include "engine/core/Random.h"
#include "engine/testing/World.h"
#include "framework/event/EventKit.h"
#include "framework/utils/TimerManager.h"
#include "game/racing/LevelManager.h"
#include "game/racing/RuntimeKit.h"
#include "game/racing/input/UserInput.h"
#include "game/screens/GameStartMessage.h"
#include "game/screens/UIManagerExtensions.h"
#include "game/screens/UIMessage.h"
#include "game/services/GameMessage.h"
#include "tests/support/StartupCatalog.h"

using Harrowdale::App::ScreenAutoplay;

namespace {

vessa::Figment& Widget(const std::string& name, vessa::Transform& parent, vessa::Vector2 size, vessa::Vector2 at) {
    auto& f = vessa::testing::CreateUIObject(name, parent, size, at);
    f.AddComponent<vessa::Image>();
    return f;
}

// Where the press lands: on the widget, under another widget, or on nothing.
TEST(ScreenAutoplay, PressesOnlyWhereTheRayReachesTheWidget) {
    vessa::testing::World world;
    vessa::testing::CreateEventSystem();
    auto& canvas = vessa::testing::CreateCanvas();
    Widget("StartTouchArea", canvas.transform(), {400, 400}, {0, 0});
    Widget("Cover", canvas.transform(), {500, 500}, {0, 600});
    Widget("Covered", canvas.transform(), {100, 100}, {0, 600});
    canvas.transform().Find("Cover")->SetAsLastSibling();
    auto& hidden = Widget("Hidden", canvas.transform(), {100, 100}, {300, -300});
    hidden.SetActive(false);
    world.Step();
    const struct {
        const char* name;
        bool pressable;
    } cases[] = {{"StartTouchArea", true}, {"Covered", false}, {"Hidden", false}, {"Nowhere", false}};
    for (const auto& c : cases) EXPECT_EQ(ScreenAutoplay::PressPoint(c.name).has_value(), c.pressable) << c.name;
    vessa::testing::UIDriver driver;
    EXPECT_EQ(*ScreenAutoplay::PressPoint("StartTouchArea"), driver.CenterOf("StartTouchArea"));
}

// Stand-ins for the home and result screens: shown where the game opens its main and settlement
// panels, each with the game's node that a finger presses.
class StandInScreens : public BrindleEvent::IEventOperation {
public:
    StandInScreens() {
        auto& canvas = vessa::testing::CreateCanvas("StandInScreens", 50);
        vessa::Object::DontDestroyOnLoad(&canvas.figment());
        home_ = &Widget("Home", canvas.transform(), {720, 1280}, {0, 0});
        Widget("StartTouchArea", home_->transform(), {600, 600}, {0, -200}).AddComponent<Harrowdale::UserInput>();
        result_ = &Widget("Result", canvas.transform(), {720, 1280}, {0, 0});
        auto& next = Widget("BtnNextLevel", result_->transform(), {300, 120}, {0, -300});
        next.AddComponent<vessa::Button>().onClick.AddListener([this] {
            result_->SetActive(false);
            BrindleEvent::EventKit::Publish(Harrowdale::GameMessage::GameOver{});
            Harrowdale::RuntimeKit::GameStart();
        });
        home_->SetActive(false);
        result_->SetActive(false);
        using namespace Harrowdale::UI;
        UIManagerExtensions::openWatcher = [this](UIPanelType panel, const auto&) {
            if (panel == Harrowdale::UI::UIPanelType::MainPanel) ShowHome();
            if (panel == Harrowdale::UI::UIPanelType::SettlementPanel) result_->SetActive(true);
        };
        BrindleEvent::EventOperation copy;
        copy.Register(*this);
    }
    ~StandInScreens() {
        using namespace Harrowdale::UI;
        UIManagerExtensions::openWatcher = nullptr;
        op_.Release();
    }
    BrindleEvent::EventOperation eventOperation() const override { return op_; }
    void SetEventOperation(BrindleEvent::EventOperation op) override { op_ = op; }
    std::vector<BrindleEvent::ProxyPtr> eventProxies() override {
        using BrindleEvent::Proxy;
        using namespace Harrowdale;
        using namespace Harrowdale::UI;
        return {Proxy<Harrowdale::GameMessage::GameStart>([this](const auto&) {
                    home_->SetActive(false);
                    BrindleEvent::EventKit::Publish(GameStartMessage{});
                }),
                // The loading panel's bar and wait, then the home screen again.
                Proxy<UIMessage::RefreshLoadingProgressUI>([this](const auto&) {
                    BrindleUtils::TimerManager::Instance().WaitUpdateTimeToDo(2.f, [this] { ShowHome(); });
                })};
    }

private:
    void ShowHome() {
        home_->SetActive(true);
        LevelManager::Instance()->SwitchLevelState(Project_Assets::Scripts::Global::LevelState::WaitStart);
    }
    vessa::Figment* home_ = nullptr;
    vessa::Figment* result_ = nullptr;
    BrindleEvent::EventOperation op_;
};

std::vector<std::string> PlayRaces(uint64_t seed, int races) {
    vessa::testing::World world;
    vessa::Random::InitState(seed);
    vessa::Assets::UseCatalog(testsupport::WriteStartupCatalog(world.dataDir()));
    Harrowdale::App::StartupFlow::Begin();
    world.Step();
    EXPECT_EQ(Harrowdale::App::StartupFlow::SceneError(), "");
    std::vector<std::string> lines;
    {
        StandInScreens screens;
        ScreenAutoplay autoplay(races);
        autoplay.onRace = [&](const Harrowdale::App::RaceSummary& s) { lines.push_back(s.Json()); };
        for (int i = 0; i < 60 * 60 * 30 && !autoplay.Done(); ++i) {
            world.Step();
            autoplay.AfterFrame();
        }
        EXPECT_EQ(autoplay.Error(), "");
    }
    vessa::Assets::UseCatalog("");
    return lines;
}

}  // namespace

TEST(ScreenAutoplay, PlaysRacesThroughTheScreensTheSameForTheSameSeed) {
    auto first = PlayRaces(5, 2);
    ASSERT_EQ(first.size(), 2u);
    for (const auto& line : first) {
        EXPECT_NE(line.find("\"place\":"), std::string::npos) << line;
        EXPECT_EQ(line.find("\"place\":0"), std::string::npos) << "a race without a place: " << line;
    }
    EXPECT_EQ(PlayRaces(5, 2), first);
}
