// The level manager's race state and roster lookups.
#include <gtest/gtest.h>

#include "tests/game/racing/RacingTestSupport.h"

using namespace racingtest;
using State = LevelManager::LevelState;

// Puts a LevelManager in a fresh test world and pins its single shared instance, its current state
// and its two lookups between a racer and a place. The lookups work from
// allBaseCharacterControllerArray as it stands, so the rank test fills that list by hand instead
// of running a race. CompareTo supplies the order in which racers sort, from their progress along
// the track.
TEST(LevelManagerState, StartsInNoneAndFollowsSwitches) {
    vessa::testing::World world;
    EXPECT_EQ(LevelManager::Instance(), nullptr);
    LevelManager& level = SpawnLevelManager(world);
    EXPECT_EQ(LevelManager::Instance(), &level);
    EXPECT_EQ(level.CurrentLevelState(), State::None);
    for (State s : {State::WaitStart, State::Start, State::Gaming, State::EndSprint, State::End, State::WaitStart}) {
        level.SwitchLevelState(s);
        EXPECT_EQ(level.CurrentLevelState(), s);
    }
    EXPECT_DOUBLE_EQ(level.CurrentSlowerAiCarPercent(), 1.0);
    EXPECT_DOUBLE_EQ(level.CurrentfastAiCarPercent(), 1.0);
}

TEST(LevelManagerState, ALaterLevelManagerRemovesItself) {
    vessa::testing::World world;
    LevelManager& first = SpawnLevelManager(world);
    vessa::Figment& second = world.Spawn("Second");
    second.AddComponent<LevelManager>();
    // The extra manager's figment is looked up only after a step, which gives the removal a frame
    // to take effect.
    world.Step();
    EXPECT_EQ(LevelManager::Instance(), &first);
    EXPECT_EQ(vessa::Figment::Find("Second"), nullptr);
}

TEST(LevelManagerState, RanksFollowTheLastSort) {
    vessa::testing::World world;
    LevelManager& level = SpawnLevelManager(world);
    TestRacer& a = SpawnRacer(world, "A");
    TestRacer& b = SpawnRacer(world, "B");
    TestRacer& c = SpawnRacer(world, "C");
    TestRacer& outsider = SpawnRacer(world, "Outsider");
    // The order differs from the spawn order on purpose: ranks count from 1, so B is 1, C is 2 and
    // A is 3.
    level.allBaseCharacterControllerArray = {&b, &c, &a};

    EXPECT_EQ(level.GetRank(&b), 1);
    EXPECT_EQ(level.GetRank(&a), 3);
    EXPECT_EQ(level.GetRank(&outsider), -1);
    EXPECT_EQ(level.GetRank(nullptr), -1);
    EXPECT_EQ(level.GetCharacterControllerByRank(1), &b);
    EXPECT_EQ(level.GetCharacterControllerByRank(3), &a);
    EXPECT_EQ(level.GetCharacterControllerByRank(0), nullptr);
    EXPECT_EQ(level.GetCharacterControllerByRank(4), nullptr);
    EXPECT_EQ(level.GetCharacterControllerByRank(-2), nullptr);

    vessa::Object::Destroy(&c.figment());  // a destroyed racer is no longer found
    world.Step();
    // C held the second slot, so rank 2 gives null; A does not move up to fill the gap.
    EXPECT_EQ(level.GetCharacterControllerByRank(2), nullptr);
}

TEST(LevelManagerState, RacersCompareByRoutePercent) {
    vessa::testing::World world;
    auto& track = StraightTrack(world, 1000);
    TestRacer& a = SpawnRacer(world, "A");
    TestRacer& b = SpawnRacer(world, "B");
    // On a track of 1000 units these starts lie 30 % and 10 % along.
    a.bornPosition = {0, 0, 300};
    b.bornPosition = {0, 0, 100};
    a.Initialize(&track);
    b.Initialize(&track);
    EXPECT_LT(a.CompareTo(b), 0);  // the one further along sorts first
    EXPECT_GT(b.CompareTo(a), 0);
    EXPECT_EQ(a.CompareTo(a), 0);
}
