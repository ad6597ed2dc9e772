// The player's racer: the fallback motorcycle and rider, the HUD's speed, the distance messages
// that stop while crashed and resume with the revive, and touch handlers subscribed once.
#include <gtest/gtest.h>

#include "tests/game/racing/racers/RacersTestSupport.h"
#include "game/racing/input/InputHandler.h"
#include "game/screens/UIMessage.h"
#include "game/services/GameMessage.h"

using namespace racingtest;
using namespace racerstest;
using namespace General_Framework::InputModule::Events;
using Harrowdale::GameMessage;
using Harrowdale::UIMessage;

namespace {

// Holds no player, because the tests below need different player classes and start positions.
struct PlayerRace {
    vessa::testing::World world;
    vessa::SplineComputer* track = nullptr;
    LevelManager* manager = nullptr;

    PlayerRace() {
        UseShippedContent();
        track = &StraightTrack(world, 2000.f);
        manager = &Racing(world, nullptr);
    }
};

}  // namespace

TEST(PlayerRacer, FallsBackToTheStartAssetsMotorcycleAndRider) {
    PlayerRace race;
    // The game's own class rather than TestPlayer, so its own choice of motorcycle, rider and
    // tuning is what runs.
    auto& player = SpawnRider<MainCharacterController>(race.world, "Player", "MainCharacter", "Player");
    player.currentCharacterDetails.Set(kRiderDir + "CurrentCharacterDetails.asset");
    race.manager->mainCharacterController = &player;
    player.Initialize(race.track);
    ASSERT_NE(player.activeVehicleDetails, nullptr);
    EXPECT_EQ(player.activeVehicleDetails->vehicleId, 1);
    ASSERT_NE(player.activeVehicle.get(), nullptr);
    EXPECT_NE(player.activeCharater.get(), nullptr);
    EXPECT_FLOAT_EQ(player.currentMaxSpeed, player.activeVehicleDetails->vehicleMaxSpeed);  // development tuning
    EXPECT_FLOAT_EQ(player.bornPosition.z, 10.f);
    // The start point at z = 10 on a 2000 unit track is 0.005 of the route.
    EXPECT_NEAR(player.ActiveFollower()->GetPercent(), 10.0 / 2000.0, 1e-9);
    EXPECT_FALSE(player.isAi);
}

TEST(PlayerRacer, ShowsItsSpeedScaledAndRoundedUp) {
    PlayerRace race;
    auto& player = SpawnRider<TestPlayer>(race.world, "Player", "MainCharacter", "Player");
    player.Initialize(race.track);
    Listen<UIMessage::RefreshMotoSpeedUI> shown;
    player.SetFollowSpeed(40.2f, true, true, true);
    ASSERT_FALSE(shown.got.empty());
    // The numbers fit a display factor of 1.5: 40.2 becomes 60.3 and is rounded up to 61, where
    // rounding to nearest would give 60. The maximum of 150 is then a top speed of 100.
    EXPECT_EQ(shown.got.back().speed, 61);
    EXPECT_EQ(shown.got.back().maxSpeed, 150);
}

TEST(PlayerRacer, DistanceMessagesStopWhileCrashedAndResumeFromTheRevive) {
    PlayerRace race;
    auto& player = SpawnRider<TestPlayer>(race.world, "Player", "MainCharacter", "Player");
    race.manager->mainCharacterController = &player;
    race.manager->allBaseCharacterControllerArray.push_back(&player);
    player.bornPosition = {0, 0, 500};
    player.Initialize(race.track);
    Listen<GameMessage::CreateObstacle> sent;
    player.LaunchGo();
    // Launching sends the first message at once, before any frame has passed, so it carries the
    // start distance.
    ASSERT_EQ(sent.got.size(), 1u);
    EXPECT_FLOAT_EQ(sent.got[0].splineDistance, 500.f);
    race.world.Step(60);
    EXPECT_EQ(sent.got.size(), 2u);
    player.CollisionAccidented();
    // 110 frames are nearly two seconds, longer than the 60 frames that were enough for a message
    // while riding. The revive then falls within the next 15 frames.
    race.world.Step(110);
    EXPECT_EQ(sent.got.size(), 2u);  // none while crashed
    race.world.Step(15);
    ASSERT_EQ(sent.got.size(), 3u);  // the revive sends one at once, from where it stands
    // The margin of 2 units allows for the distance ridden between the message and this check.
    EXPECT_NEAR(sent.got[2].splineDistance, player.GetSplineDistance(), 2.0);
    // The player crashed beyond its start at 500, so a smaller distance shows that the message
    // uses the revived position and not the place of the crash.
    EXPECT_LT(sent.got[2].splineDistance, 500.f);
}

TEST(PlayerRacer, TouchHandlersAreSubscribedOnceAcrossRebuilds) {
    PlayerRace race;
    vessa::Figment& f = race.world.Spawn("InputHandler");
    auto& begin = f.AddComponent<InputTouchBeginEvent>();
    auto& move = f.AddComponent<InputTouchMoveEvent>();
    auto& release = f.AddComponent<InputTouchReleaseEvent>();
    f.AddComponent<InputAxisMoveEvent>();
    f.AddComponent<InputHandler>();
    auto& player = SpawnRider<TestPlayer>(race.world, "Player", "MainCharacter", "Player");
    race.manager->mainCharacterController = &player;
    // Initialize runs three times on the same player. If it subscribed again on each run, the
    // counts below would be 3 and one touch would be handled three times.
    for (int i = 0; i < 3; ++i) player.Initialize(race.track);  // leaving the garage rebuilds the race
    EXPECT_EQ(begin.OnInputTouchBegin.Count(), 1u);
    EXPECT_EQ(move.OnInputTouchMove.Count(), 1u);
    EXPECT_EQ(release.OnInputTouchRelease.Count(), 1u);
    player.CollisionAccidented();
    EXPECT_EQ(begin.OnInputTouchBegin.Count(), 0u);  // a crash closes the control
}
