// The program's way in, headless: the first scene's start-up behind the splash, to the home screen.
#include <gtest/gtest.h>

#include "app/StandInAndroid.h"
#include "app/StartupFlow.h"
#include "engine/assets/Assets.h"
#include "engine/testing/World.h"
#include "game/services/archive/Archive.h"
#include "tests/support/StartupCatalog.h"

using Harrowdale::App::StartupFlow;

TEST(StartupFlow, HeadlessRunGoesThroughTheSplashToTheHomeScreen) {
    vessa::testing::World world;
    // The shipped channel talks to the Android side: here, as in the program, our stand-in.
    auto android = Harrowdale::App::InstallStandInAndroid(HARROWDALE_ASSET_DIR, world.dataDir());
    vessa::Assets::UseCatalog(testsupport::WriteStartupCatalog(world.dataDir()));
    StartupFlow::Begin();
    world.Step();
    ASSERT_EQ(StartupFlow::SceneError(), "");
    EXPECT_TRUE(world.StepUntil([] { return StartupFlow::SplashShown(); }, 5));
    EXPECT_FALSE(StartupFlow::HomeScreenShown());
    ASSERT_TRUE(world.StepUntil([] { return StartupFlow::HomeScreenShown(); }, 3000));
    EXPECT_TRUE(BrindleArchive::Archive::IsInitialized());
    vessa::Assets::UseCatalog("");
}
