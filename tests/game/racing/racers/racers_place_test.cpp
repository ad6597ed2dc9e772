// Places among the racers, the podium run by place, and the finish taking the place of the last
// ranking (also when a nitro runs across the line).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/racing/racers/RacersTestSupport.h"
#include "game/screens/UIMessage.h"
#include "game/services/GameMessage.h"

using namespace racingtest;
using namespace racerstest;
using Harrowdale::UIMessage;

namespace {

// A player that notes its place when its podium run ends instead of ending the race.
class FinishingPlayer : public TestPlayer {
public:
    // Stays 0 until the podium run ends. Places handed out start at 1, so 0 can't be mistaken for
    // a result.
    int placeAtWin = 0;
    void OnReachWinOrFail() override {
        // Naming the base class calls its version directly and skips any override in between. The
        // place is read after that call, so it is the one that holds once the run is over.
        BaseCharacterController::OnReachWinOrFail();
        placeAtWin = currentRank;
    }
};

// The track, manager and riders are plain pointers to objects living in `world`, so they are valid
// only as long as the Field is.
struct Field {
    vessa::testing::World world;
    vessa::SplineComputer* track = nullptr;
    LevelManager* manager = nullptr;
    std::vector<TestAi*> riders;

    explicit Field(int count, float length = 1000.f) {
        UseShippedContent();
        track = &StraightTrack(world, length);
        manager = &Racing(world, nullptr);
        for (int i = 0; i < count; ++i) {
            TestAi& r = SpawnRider<TestAi>(world, "aiCharacter_C_" + std::to_string(i), "AICar", "AICar");
            // Rider i starts at z = 10 + 20i, so four riders stand at 10, 30, 50 and 70 and the
            // last one spawned is in front. This has to be set before Initialize, which turns it
            // into a position on the route.
            r.bornPosition = {0, 0, 10.f + 20.f * static_cast<float>(i)};
            r.Initialize(track);
            riders.push_back(&r);
            // Index order matters: riders with the same percent are ranked in the order they were
            // listed.
            manager->allBaseCharacterControllerArray.push_back(&r);
        }
    }
    void Rank() { manager->RankRacers(); }
};

}  // namespace

TEST(RacerPlaces, SortIsStableForEqualPercentsAndLeaderFirst) {
    Field field(4);
    field.riders[1]->ActiveFollower()->SetPercent(0.5);
    field.riders[3]->ActiveFollower()->SetPercent(0.5);
    field.riders[0]->ActiveFollower()->SetPercent(0.2);
    field.riders[2]->ActiveFollower()->SetPercent(0.1);
    // Riders 1 and 3 are level at 0.5. Ranking several times without moving anyone shows that the
    // tie does not flip from one ranking to the next.
    for (int frame = 0; frame < 5; ++frame) {
        field.Rank();
        EXPECT_EQ(field.riders[1]->currentRank, 1);
        EXPECT_EQ(field.riders[3]->currentRank, 2);
        EXPECT_EQ(field.riders[0]->currentRank, 3);
        EXPECT_EQ(field.riders[2]->currentRank, 4);
    }
}

TEST(RacerPlaces, RankUpdatesAnimateGainsAndLossesAndFreezeWhileCrashedOrOnNitro) {
    Field field(2);
    TestAi& r = *field.riders[0];
    r.UpdateCurrentRank(2);  // the first place handed out: no animation
    EXPECT_EQ(r.currentRank, 2);
    EXPECT_FALSE(field.world.logs().Contains("超越------"));
    r.UpdateCurrentRank(1);
    EXPECT_EQ(r.currentRank, 1);
    EXPECT_TRUE(field.world.logs().Contains("超越------"));
    // Asking for place 2 during a nitro leaves place 1 standing.
    r.isNitrogenAccelerateing = true;
    r.UpdateCurrentRank(2);
    EXPECT_EQ(r.currentRank, 1);
    r.isNitrogenAccelerateing = false;
    r.isAccidented = true;
    r.UpdateCurrentRank(2);
    EXPECT_EQ(r.currentRank, 1);
    r.isAccidented = false;
    // A refused place is not stored for later. The update has to be asked for again once both
    // flags are down.
    r.UpdateCurrentRank(2);
    EXPECT_EQ(r.currentRank, 2);
    EXPECT_EQ(r.lastRank, 2);
}

TEST(RacerPlaces, PodiumRunIsTimedByPlaceAndEndsLeftAndRight) {
    struct Case {
        int racers;
        std::vector<float> seconds;
    };
    // The run gets shorter from the winner back. Four racers use the last four times of the
    // six-racer row, so their winner runs 0.75 s and not 0.9 s.
    for (const Case& c : {Case{6, {0.9f, 0.75f, 0.75f, 0.6f, 0.6f, 0.45f}}, Case{4, {0.75f, 0.6f, 0.6f, 0.45f}}}) {
        Field field(c.racers);
        field.Rank();  // the last rider along the route leads
        std::vector<TestAi*> byPlace(static_cast<size_t>(c.racers));
        // Places count from 1 and slots from 0. This relies on the ranking giving out 1 to count
        // without gaps or repeats.
        for (TestAi* r : field.riders) byPlace[static_cast<size_t>(r->currentRank - 1)] = r;
        std::vector<float> startZ;
        for (TestAi* r : byPlace) {
            // Taken before the end-of-route call, because the run's length is measured from here.
            startZ.push_back(r->transform().position().z);
            r->ActiveFollowerOnEndReached(0);
        }
        // -1 means not finished yet, and only the first frame with isEndReach is kept.
        std::vector<int> frames(byPlace.size(), -1);
        for (int f = 1; f <= 120; ++f) {
            field.world.Step();
            for (size_t i = 0; i < byPlace.size(); ++i)
                if (frames[i] < 0 && byPlace[i]->isEndReach) frames[i] = f;
        }
        for (size_t i = 0; i < byPlace.size(); ++i) {
            const float seconds = c.seconds[i];
            // For example, 0.9 s is 54 frames. A rider that never finished keeps -1 and fails
            // here.
            EXPECT_NEAR(frames[i], seconds * 60.f, 2.5f) << c.racers << " racers, place " << i + 1;
            const float endX = byPlace[i]->transform().position().x;
            // Places 1, 3 and 5 end on the left at -1.5, places 2, 4 and 6 on the right.
            EXPECT_NEAR(endX, i % 2 == 0 ? -1.5f : 1.5f, 0.2f) << "place " << i + 1;
            // The run goes at 120 units a second, so 0.9 s covers 108 units. The margin is one and
            // a half frames of travel, 3 units.
            EXPECT_NEAR(byPlace[i]->transform().position().z - startZ[i], 120.f * seconds, 120.f / 60.f * 1.5f);
        }
    }
}

TEST(RacerPlaces, FinishTakesThePlaceOfTheLastRankingEvenDuringANitro) {
    Field field(2);
    FinishingPlayer& player = SpawnRider<FinishingPlayer>(field.world, "Player", "MainCharacter", "Player");
    // Behind the riders at 10 and 30, so the first ranking makes the player third.
    player.bornPosition = {0, 0, 5};
    player.Initialize(field.track);
    field.manager->mainCharacterController = &player;
    field.manager->allBaseCharacterControllerArray.push_back(&player);
    Listen<UIMessage::RefreshRankUI> shown;
    field.Rank();
    ASSERT_EQ(player.currentRank, 3);
    // Ten seconds outlast the whole test, so only the finish can end this nitro.
    player.StartNitrogenBuffCoroutine(10.f);
    ASSERT_TRUE(player.isNitrogenAccelerateing);
    player.ModifyMaxCurrentMaxSpeed(player.currentMaxSpeed + 25.f);  // the nitro's raised top speed
    const float boosted = player.currentMaxSpeed;
    player.ActiveFollower()->SetPercent(0.9);
    field.Rank();  // the ranking puts the player first; the frozen place number stays 3
    ASSERT_EQ(player.currentRank, 3);
    ASSERT_EQ(field.manager->GetRank(&player), 1);
    player.ActiveFollowerOnEndReached(0);
    EXPECT_EQ(player.currentRank, 1);
    EXPECT_EQ(shown.got.back().rankNum, 1);
    EXPECT_FALSE(player.isNitrogenAccelerateing);
    EXPECT_LT(player.currentMaxSpeed, boosted);
    // The top speed returns to the original value itself, so the 25 added above leaves nothing
    // behind.
    EXPECT_EQ(player.currentMaxSpeed, player.originMaxSpeed);
    EXPECT_EQ(field.manager->CurrentLevelState(), LevelState::EndSprint);
    field.world.Step(120);
    EXPECT_TRUE(player.isEndReach);
    EXPECT_EQ(player.placeAtWin, 1);
}
