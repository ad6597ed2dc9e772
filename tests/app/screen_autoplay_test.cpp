// Autoplay through the screens: presses go to widgets through real raycasts, and whole races run
// from the splash on through the home screen, the race HUD, the result screen and the loading
// panel.
#include <gtest/gtest.h>

#include "app/ScreenAutoplay.h"
#include "app/StandInAndroid.h"
#include "app/StartupFlow.h"
#include "engine/assets/Assets.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/testing/UIDriver.h"
#include "engine/core/Random.h"
#include "engine/testing/World.h"
#include "game/services/GameConfig.h"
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

std::vector<std::string> PlayRaces(uint64_t seed, int races) {
    vessa::testing::World world;
    // The shipped channel talks to the Android side: here, as in the program, our stand-in.
    auto android = Harrowdale::App::InstallStandInAndroid(HARROWDALE_ASSET_DIR, world.dataDir());
    vessa::Random::InitState(seed);
    // A fresh program: no home-screen opening and no offer shown yet.
    Harrowdale::GameConfig::GamePlayTime = -1;
    Harrowdale::GameConfig::GamePropTime = 0;
    vessa::Assets::UseCatalog(testsupport::WriteStartupCatalog(world.dataDir()));
    Harrowdale::App::StartupFlow::Begin();
    world.Step();
    EXPECT_EQ(Harrowdale::App::StartupFlow::SceneError(), "");
    std::vector<std::string> lines;
    {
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
