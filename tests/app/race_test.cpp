// Whole races headless through the race harness: the race flow's building, start, ranking,
// balancing and settlement on the shipped content and on the track test pack, the next-level path,
// determinism and bounded objects over many races.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/RaceHarness.h"
#include "app/RaceSession.h"
#include "engine/core/Random.h"
#include "engine/spline/SplineFollower.h"
#include "engine/storage/Storage.h"
#include "engine/testing/World.h"
#include "framework/event/EventKit.h"
#include "game/racing/racers/AICharacterController.h"
#include "game/racing/LevelManager.h"
#include "game/racing/track/LoadMapManger.h"
#include "game/racing/racers/MainCharacterController.h"
#include "game/racing/RuntimeKit.h"
#include "game/screens/GameStartMessage.h"
#include "game/racing/data/AllScenesResources.h"
#include "game/services/ArchiveKit.h"
#include "game/services/Blackboard.h"
#include "game/services/GameConfig.h"
#include "game/services/GameMessage.h"

namespace {

using Harrowdale::App::HarnessOptions;
using Harrowdale::App::RaceHarness;
using Harrowdale::App::RaceSummary;
using LevelState = Project_Assets::Scripts::Global::LevelState;

// Boots a race harness inside its own world and temporary data folder for one test. Members are
// destroyed in reverse order, so the harness goes first, while its data folder and world still
// exist.
struct Race {
    vessa::testing::World world;
    vessa::testing::TempDir data;
    std::unique_ptr<RaceHarness> harness;

    explicit Race(bool pack = false, uint64_t seed = 0, bool autoplay = true) {
        // The seed is set before the harness is built and booted, so random draws during booting
        // follow it too. The test that compares two runs with the same seed rests on this order.
        vessa::Random::InitState(seed);
        HarnessOptions o;
        o.assetDir = HARROWDALE_ASSET_DIR;
        // The pack is an extra folder beside the shipped assets: assetDir is set either way, and
        // without the flag packDir keeps its default.
        if (pack) o.packDir = std::string(HARROWDALE_FIXTURE_DIR) + "/racing/tracks";
        o.dataDir = data.path();
        o.autoplay = autoplay;
        harness = std::make_unique<RaceHarness>(o);
        harness->Boot();
    }
    // Looks the singleton up at each call instead of keeping a pointer. It dereferences at once,
    // so a LevelManager has to exist, which holds here after Boot.
    LevelManager& manager() { return *LevelManager::Instance(); }
    // Builds the race of `level` and steps until it waits for the start.
    void Build(int level) {
        // Takes the steps in order: save the level id, load and place the level's prefab, then let
        // the manager set up the race. The function returns void because the ASSERT macros leave
        // it with a plain return.
        Harrowdale::ArchiveKit::SetCurrentLevelId(level);
        // The counter is shared with the callback, so it stays valid even if the wait below gives
        // up and the task completes after Build has returned.
        auto placed = std::make_shared<int>(0);
        auto task = std::make_shared<Harrowdale::TaskQueue>("loadPrefab", nullptr);
        task->OnTaskComplete = [placed] { ++*placed; };
        Harrowdale::LoadMapManger::instance->LoadPrefab("ScenesResource_" + std::to_string(level), task);
        // The riders are set up only once the level's prefab is in place. The wait is capped at
        // 1200 steps, so a load that does not complete fails the test instead of hanging it.
        ASSERT_TRUE(world.StepUntil([&] { return *placed > 0; }, 1200));
        manager().InitializeLevel(level);
        // InitializeLevel does not have to finish within the call; the manager gets up to ten
        // steps to reach WaitStart.
        ASSERT_TRUE(world.StepUntil([&] { return manager().CurrentLevelState() == LevelState::WaitStart; }, 10));
    }
};


}  // namespace

TEST(RaceFlow, MissionIdIsLevelIdModulo101PlusOne) {
    // The cases sit at the edges of the remainder: 100 gives 100 + 1 = 101, while 101 and 202
    // leave 0 and give 1. A C++ remainder keeps the sign, so -1 gives -1 + 1 = 0 and does not wrap
    // round to 101.
    struct Case { int level, mission; } cases[] = {{1, 2}, {100, 101}, {101, 1}, {0, 1}, {202, 1}, {-1, 0}};
    for (auto c : cases) EXPECT_EQ(LevelManager::MissionIdOf(c.level), c.mission) << c.level;
}

TEST(RaceFlow, BuildsTheMissionsRidersFromTheFirstRosterEntriesAndWaitsForTheStart) {
    Race r(false, 3, false);
    r.Build(4);  // mission 5: C x2, B x1, S x1
    LevelManager& m = r.manager();
    ASSERT_NE(m.currentMissionDetails, nullptr);
    EXPECT_EQ(m.currentMissionDetails->MissionId, 5);
    // The names go into a vector, so their order is checked: grade C before B before S, numbered
    // from 0 within a grade. The roster entries go into a set, so which rider got which entry is
    // left open.
    std::vector<std::string> names;
    std::set<const AICharacterDetailsSO*> used;
    for (auto& ref : m.aiCharacterControllerArray) {
        names.push_back(ref->name());
        used.insert(ref->aiCharacterDetailsSo);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"aiCharacter_C_0", "aiCharacter_C_1", "aiCharacter_B_0", "aiCharacter_S_0"}));
    // Both sides are sets of pointers. As four riders must yield the same four entries, equality
    // also shows that no entry was given to two riders.
    std::set<const AICharacterDetailsSO*> firstFour;
    for (int i = 0; i < 4; ++i) firstFour.insert(m.canBeSelectedAiCharacterArray[i].get());
    EXPECT_EQ(used, firstFour);  // the fifth entry is never used
    // The player is placed behind the computer riders; each rider starts ranked by its index.
    ASSERT_EQ(m.allBaseCharacterControllerArray.size(), 5u);
    EXPECT_EQ(m.allBaseCharacterControllerArray.back().get(), m.mainCharacterController.get());
    // Ranks count from one, so the rider at index 2 starts third.
    EXPECT_EQ(m.aiCharacterControllerArray[2]->currentRank, 3);
    // Computer riders ride motorcycles of their grade at shares of the player's speeds.
    for (auto& ref : m.aiCharacterControllerArray) {
        ASSERT_TRUE(ref->activeVehicle);
        EXPECT_GT(ref->currentMaxSpeed, 0.f);
    }
}

TEST(RaceFlow, RebuildingDestroysThePreviousRidersAndTwoBuildsInOneFramePlaceOnce) {
    Race r(false, 1, false);
    r.Build(2);
    // A copy of the references, taken before the rebuild replaces the manager's list. A reference
    // tests false once its object is destroyed, which is how the old riders are checked below.
    std::vector<vessa::Ref<AICharacterController>> old = r.manager().aiCharacterControllerArray;
    // No step runs between the two calls, so both requests fall into the same frame.
    r.manager().InitializeLevel(2);
    r.manager().InitializeLevel(2);
    // Gives the placement and the destruction of the old riders time to happen before either is
    // checked.
    r.world.Step(2);
    for (auto& ref : old) EXPECT_FALSE(ref) << "a rider of the previous race lives on";
    // The full list is the computer riders plus one player. A second player, or a leftover rider
    // in only one of the lists, breaks the equality.
    EXPECT_EQ(r.manager().allBaseCharacterControllerArray.size(), r.manager().aiCharacterControllerArray.size() + 1);
}

TEST(RaceFlow, StartOnlyFromWaitStartAndRankingEveryFrame) {
    Race r(false, 2, false);
    r.Build(1);
    int starts = 0;
    // The handler holds a reference to the local counter, so the subscription has to be released
    // before the test ends.
    auto op = BrindleEvent::EventKit::NewOperation(
        {BrindleEvent::Proxy<Harrowdale::GameMessage::GameStart>([&](const auto&) { ++starts; })});
    BrindleEvent::EventKit::Publish(GameStartMessage{});
    // Checked without a step in between: the start message is handled within Publish itself.
    EXPECT_EQ(r.manager().CurrentLevelState(), LevelState::Gaming);
    EXPECT_EQ(starts, 1);
    BrindleEvent::EventKit::Publish(GameStartMessage{});  // racing: ignored
    EXPECT_EQ(starts, 1);
    r.world.Step(30);
    auto& all = r.manager().allBaseCharacterControllerArray;
    // The manager's list is itself in race order: index i holds rank i + 1, and progress along the
    // track may not rise from one entry to the next. Equal progress is accepted.
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i]->currentRank, static_cast<int>(i) + 1);
        if (i) {
            EXPECT_GE(all[i - 1]->ActiveFollower()->GetPercent(), all[i]->ActiveFollower()->GetPercent());
        }
    }
    op.Release();
}

TEST(RaceFlow, SlowDownWhileTheLastRiderLeadsByMoreThanTheShareAndOwnValuesAfterwards) {
    Race r(false, 4, false);
    r.Build(1);
    BrindleEvent::EventKit::Publish(GameStartMessage{});
    r.world.Step(5);
    LevelManager& m = r.manager();
    MainCharacterController& player = *m.mainCharacterController;
    // The riders' own top speeds are noted before the slow-down overrides currentMaxSpeed, so the
    // end of the test can tell whether they came back.
    std::vector<float> ownMax;
    for (auto& a : m.aiCharacterControllerArray) {
        ownMax.push_back(a->originMaxSpeed);
        a->ActiveFollower()->SetPercent(0.5);
    }
    // With the computer riders at 0.5 and the player at 0.1, even the last of them leads by 0.4 of
    // the track.
    player.ActiveFollower()->SetPercent(0.1);
    // The player is stopped so that the gap is still there when the next step measures it.
    player.SetFollowSpeed(0, true, true, true);
    r.world.Step(1);
    ASSERT_TRUE(m.isAiCarSlowDownState);
    // While slowed, a computer rider's limit is half the player's current limit, whatever its own
    // value was.
    for (auto& a : m.aiCharacterControllerArray) EXPECT_FLOAT_EQ(a->currentMaxSpeed, player.currentMaxSpeed * 0.5f);
    // A lead of exactly the recovery share ends it.
    double slowest = 1;
    for (auto& a : m.aiCharacterControllerArray) slowest = std::min(slowest, a->ActiveFollower()->GetPercent());
    // Puts the player 0.29 behind the rearmost computer rider: with that rider at 0.50 the player
    // goes to 0.21. The extra 0.01 keeps the lead under the 0.3 recovery share although the riders
    // move during the next step.
    player.ActiveFollower()->SetPercent(slowest - static_cast<double>(0.3f) + 0.01);
    r.world.Step(1);
    EXPECT_FALSE(m.isAiCarSlowDownState);
    for (size_t i = 0; i < ownMax.size(); ++i) EXPECT_FLOAT_EQ(m.aiCharacterControllerArray[i]->currentMaxSpeed, ownMax[i]);
}

TEST(RaceFlow, RewardsByPlaceAndClearErrors) {
    Race r(false, 0, false);
    r.Build(1);  // mission 2
    LevelManager& m = r.manager();
    // The expected rewards are read from the lists themselves, so the test checks the choice of
    // list by place and still holds when the amounts change.
    int first = m.firstRewards[0].rewardValue, second = m.secondRewards[0].rewardValue,
        third = m.thirdAndLaterRewards[0].rewardValue;
    EXPECT_EQ(m.GetRewardRank(1), first);
    EXPECT_EQ(m.GetRewardRank(2), second);
    for (int place : {3, 4, 5}) EXPECT_EQ(m.GetRewardRank(place), third);
    // With its list emptied, second place has no reward to give, and the call must throw instead
    // of reading a missing first entry.
    m.secondRewards.clear();
    EXPECT_THROW(m.GetRewardRank(2), std::runtime_error);
}

TEST(RaceFlow, RandomLevelNeverRedrawsTheCurrentAndSavesIt) {
    Race r(false, 9, false);
    std::set<std::string> seen;
    // The level to avoid is the argument, 3, in every round, although the saved level changes with
    // each draw. The seed is fixed, so the 200 draws repeat from run to run.
    for (int i = 0; i < 200; ++i) {
        std::string key = Harrowdale::RuntimeKit::RandomLevel(3);
        EXPECT_NE(key, "ScenesResource_3");
        // The draw also stores its result: the saved level id must match the number at the end of
        // the returned key.
        EXPECT_EQ(key, "ScenesResource_" + std::to_string(Harrowdale::ArchiveKit::currentLevelId()));
        seen.insert(key);
    }
    EXPECT_EQ(seen.size(), 7u);  // eight shipped levels, every other one drawn
}

TEST(RaceFlow, DebugNextLevelRepeatsTheCurrentOne) {
    Race r(false, 5);
    r.harness->RunFirst(2);
    // The flag is static and would carry over into later tests, so it is on only around this one
    // call and is cleared before the checks.
    Harrowdale::GameConfig::IsDebug = true;
    RaceSummary next = r.harness->RunNext();
    Harrowdale::GameConfig::IsDebug = false;
    EXPECT_EQ(next.level, 2);
    EXPECT_EQ(Harrowdale::ArchiveKit::currentLevelId(), 2);
}

TEST(WholeRace, BotFinishesOnTheShippedContentAndIsPaidByPlace) {
    Race r(false, 11);
    for (int level : {1, 6}) {
        // Only the first pass names its level. The second goes through RunNext, which picks the
        // level itself, so the 6 in the list just marks that pass.
        RaceSummary s = level == 1 ? r.harness->RunFirst(level) : (r.harness->RunNext());
        int racers = static_cast<int>(r.manager().allBaseCharacterControllerArray.size());
        EXPECT_GE(s.place, 1);
        EXPECT_LE(s.place, racers);
        EXPECT_EQ(s.reward, r.manager().GetRewardRank(s.place));
        EXPECT_EQ(r.manager().CurrentLevelState(), LevelState::End);
        // The lower bounds on distance and frames show that a race was really ridden and not
        // settled right after its start.
        EXPECT_GT(s.distance, 1000.0);
        EXPECT_GT(s.frames, 600);
    }
}

TEST(WholeRace, BotFinishesOnTheTestPack) {
    Race r(true, 12);
    RaceSummary s = r.harness->RunFirst(1);
    EXPECT_GE(s.place, 1);
    EXPECT_EQ(s.reward, r.manager().GetRewardRank(s.place));
    RaceSummary next = r.harness->RunNext();
    // With the debug flag off, the next race must be on another level than the one just finished.
    EXPECT_NE(next.level, s.level);
    EXPECT_GE(next.place, 1);
}

TEST(WholeRace, SameSeedSameSummaries) {
    // Plays in a world of its own, which is gone when the call returns, so the second run starts
    // from the seed alone. The summaries are compared as text, so a difference in any field they
    // print shows up.
    auto play = [](uint64_t seed) {
        Race r(false, seed);
        std::string lines = r.harness->RunFirst(1).Json() + "\n";
        // Two further races bring the random choice of the next level into the comparison.
        for (int i = 0; i < 2; ++i) lines += r.harness->RunNext().Json() + "\n";
        return lines;
    };
    std::string a = play(77), b = play(77);
    EXPECT_EQ(a, b);
}

TEST(WholeRace, TwentyRacesThroughTheNextLevelPathLeakNothing) {
    Race r(false, 21);
    r.harness->RunFirst(1);
    int64_t live = r.harness->LiveObjects(), pooled = r.harness->PooledObjects();
    // The bound is the highest count seen, not the count after the first race, because levels need
    // different numbers of objects.
    int64_t maxLive = live, maxPooled = pooled;
    std::set<int> levels;
    for (int i = 0; i < 20; ++i) {
        RaceSummary s = r.harness->RunNext();
        levels.insert(s.level);
        r.world.Step(1);  // deferred destruction of the last frame
        maxLive = std::max(maxLive, r.harness->LiveObjects());
        maxPooled = std::max(maxPooled, r.harness->PooledObjects());
    }
    // The peak is only a fair bound if levels of different sizes took part, so at least four
    // different ones are required.
    EXPECT_GE(levels.size(), 4u);
    // The longest level sets the bound; twenty races must not keep growing past it.
    int64_t after = r.harness->LiveObjects();
    // One more race, the twenty-second, is measured against the peak of the twenty-one before it.
    // A steady leak would push it over that mark.
    r.harness->RunNext();
    r.world.Step(1);
    EXPECT_LE(r.harness->LiveObjects(), maxLive) << "objects grow race after race (" << live << " after the first)";
    EXPECT_LE(r.harness->PooledObjects(), maxPooled);
    // An absolute limit, since the comparison with the peak would accept a pool that was far too
    // large from the start.
    EXPECT_LT(maxPooled, 400);
    (void)after;
}

TEST(WholeRace, FrameCapFailsWithADumpOfTheRaceState) {
    // Set up by hand because the frame cap has to be in the options before the harness is built,
    // and Race offers no parameter for it.
    vessa::testing::World world;
    vessa::testing::TempDir data;
    HarnessOptions o;
    o.assetDir = HARROWDALE_ASSET_DIR;
    o.dataDir = data.path();
    // Far below the more than 600 frames that the bot's races on the shipped content take, so the
    // cap is sure to be hit during the race.
    o.frameCap = 100;
    RaceHarness h(o);
    h.Boot();
    try {
        h.RunFirst(1);
        FAIL() << "a race of 100 frames finished";
    } catch (const std::runtime_error& e) {
        std::string what = e.what();
        // The message has to be of use by itself: it gives the cap, the state in which the race
        // stood and the player's entry.
        EXPECT_NE(what.find("did not finish within 100 frames"), std::string::npos) << what;
        EXPECT_NE(what.find("state Gaming"), std::string::npos) << what;
        EXPECT_NE(what.find("MainCharacter"), std::string::npos) << what;
    }
}

TEST(RaceFlow, SingleLevelListGivesThatLevelAndAnEmptyOneAClearError) {
    Race r(false, 0, false);
    Harrowdale::Blackboard& board = *vessa::FindObjectsOfType<Harrowdale::Blackboard>().at(0);
    vessa::Ref<vessa::DataAsset> shipped = board.allScenesResources;
    // The board receives only a raw pointer, so this owner has to stay alive until the shipped
    // list is put back at the end.
    auto one = std::make_shared<Harrowdale::AllScenesResources>();
    one->scenesResources.resize(1);
    board.allScenesResources = one.get();
    // The one exception to not drawing the current level again: with a single entry there is no
    // other, so level 1 follows level 1.
    EXPECT_EQ(Harrowdale::RuntimeKit::RandomLevel(1), "ScenesResource_1");
    EXPECT_EQ(Harrowdale::ArchiveKit::currentLevelId(), 1);
    one->scenesResources.clear();
    EXPECT_THROW(Harrowdale::RuntimeKit::RandomLevel(1), std::runtime_error);
    board.allScenesResources = shipped;
}

TEST(RaceFlow, MissingMissionOrTooSmallARosterIsAClearError) {
    Race r(false, 0, false);
    // Level 1 gives mission 1 + 1 = 2, which is the mission expected to be kept further down.
    r.Build(1);
    LevelManager& m = r.manager();
    // An unknown mission id keeps the mission chosen before.
    auto list = m.missionListDetails;
    m.missionListDetails = {};
    EXPECT_NO_THROW(m.InitializeLevel(3));
    EXPECT_EQ(m.currentMissionDetails->MissionId, 2);
    // With no list and no earlier mission there is nothing left to fall back on, so the call has
    // to throw, naming both the level and its mission: 3 + 1 = 4.
    m.currentMissionDetails = nullptr;
    try {
        m.InitializeLevel(3);
        FAIL() << "no mission and none before";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no mission 4 for level 3"), std::string::npos) << e.what();
    }
    m.missionListDetails = list;
    // Level 4 maps to mission 5, which asks for 2 + 1 + 1 = 4 computer riders, two more than the
    // shortened roster can supply.
    m.canBeSelectedAiCharacterArray.resize(2);  // mission 5 wants four riders
    try {
        m.InitializeLevel(4);
        FAIL() << "four riders from a roster of two";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("more computer riders than the roster of 2"), std::string::npos) << e.what();
    }
}

TEST(WindowRace, AClickStartsTheRaceTheFinishShowsPlaceAndRewardAndTheNextClickBuildsTheNextLevel) {
    Race r;
    Harrowdale::App::RaceSession session(*r.harness, false);
    session.Begin();
    using Phase = Harrowdale::App::RaceSession::Phase;
    auto* prompt = vessa::FindObjectOfType<Harrowdale::App::RacePrompt>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_NE(prompt->text.find("tap to start"), std::string::npos) << prompt->text;
    // The comma keeps both calls in the loop body: the session gets its turn before the world
    // steps, once for each frame.
    for (int i = 0; i < 30; ++i) session.BeforeFrame(), r.world.Step();
    EXPECT_EQ(session.phase(), Phase::Waiting) << "no click, no race";
    EXPECT_EQ(r.manager().CurrentLevelState(), LevelState::WaitStart);

    session.OnPointerDown();
    session.BeforeFrame();
    EXPECT_EQ(session.phase(), Phase::Racing);
    EXPECT_TRUE(prompt->text.empty());
    // The session's turn sits inside the condition, so it still runs while StepUntil drives the
    // world. The limit is 10800 steps, three minutes at 60 frames a second.
    ASSERT_TRUE(r.world.StepUntil([&] { session.BeforeFrame(); return session.phase() == Phase::Finished; }, 60 * 60 * 3));
    auto s = r.harness->Summary();
    EXPECT_EQ(prompt->text, "Place " + std::to_string(s.place) + ", reward " + std::to_string(s.reward) +
                                " - tap for the next race");
    for (int i = 0; i < 300; ++i) session.BeforeFrame(), r.world.Step();
    EXPECT_EQ(session.phase(), Phase::Finished) << "the finish stands until a click";

    session.OnPointerDown();
    // A single click must both leave the finish and build the next race: no world step runs before
    // the manager is found waiting again.
    session.BeforeFrame();
    EXPECT_EQ(session.phase(), Phase::Waiting);
    EXPECT_EQ(r.manager().CurrentLevelState(), LevelState::WaitStart);
    EXPECT_NE(r.harness->CurrentLevel(), 0);
    EXPECT_EQ(r.harness->CurrentLevel(), Harrowdale::ArchiveKit::currentLevelId());
    EXPECT_NE(prompt->text.find("Level " + std::to_string(r.harness->CurrentLevel())), std::string::npos);
}

// A saved level id that names no level starts the first level instead; the rest of the record stays.
TEST(RaceFlow, SavedLevelThatNamesNoLevelStartsTheFirstAndKeepsTheRecord) {
    // One id beyond the shipped levels and one negative, so both ends of the range are covered.
    for (int32_t saved : {999, -3}) {
        vessa::testing::World world;
        vessa::testing::TempDir data;
        // The record is written before the harness boots, so that it is found as an existing save.
        // The level id is the last field, which lets the number and the closing brace simply be
        // appended.
        vessa::File::WriteAllText(data.path() + "/__brindle.archive.autoplay.bin",
                                  R"({"__Version":1001,"__InitialVersion":1001,"money":1234,"level":6,"motor":1,"driver":1,)"
                                  R"("unlockMotorIDList":[1],"unlockDriverIDList":[1],"currentLevelId":)" +
                                      std::to_string(saved) + "}");
        HarnessOptions o;
        o.assetDir = HARROWDALE_ASSET_DIR;
        o.dataDir = data.path();
        o.autoplay = false;
        RaceHarness harness(o);
        harness.Boot();
        // No level is passed, so the harness has to take the saved one and replace it when it
        // names no level.
        ASSERT_NO_THROW(harness.PrepareFirst()) << saved;
        EXPECT_EQ(harness.CurrentLevel(), 1) << saved;
        EXPECT_EQ(Harrowdale::ArchiveKit::currentLevelId(), 1) << saved;
        // Money and level keep their saved values, which shows that only currentLevelId was
        // replaced and the record was not started afresh.
        EXPECT_EQ(Harrowdale::ArchiveKit::money(), 1234) << saved;
        EXPECT_EQ(Harrowdale::ArchiveKit::level(), 6) << saved;
        EXPECT_TRUE(world.logs().Contains("关卡 " + std::to_string(saved) + " 不存在", vessa::LogLevel::Error)) << saved;
    }
}
