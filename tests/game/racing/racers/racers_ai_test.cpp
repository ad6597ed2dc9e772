// Computer riders: speeds from the player's, the roster's grade filter, drift, pursuit by grade,
// the one-time top-speed change, relaunch after a revive, and the all-rider slow-down's values.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tests/game/racing/racers/RacersTestSupport.h"
#include "game/racing/ResLoader.h"

using namespace racingtest;
using namespace racerstest;
using Project_Assets::Scripts::Global::AICarDegree;

namespace {

// Builds a roster in memory with one rider and the given motorcycles. With a single id the draw
// has one possible result, which keeps the expected speeds fixed. The drift numbers are nonzero so
// that riders move sideways.
std::shared_ptr<AICharacterDetailsSO> Roster(std::initializer_list<int> motos) {
    auto roster = std::make_shared<AICharacterDetailsSO>();
    roster->bornPositionArray = {{0, 0, 20}};
    roster->characterDetailsList = {RiderAddress(1)};
    for (int id : motos) roster->vehicleDetailsSoList.emplace_back(MotoAddress(id));
    roster->horizontalSpeed = 10;
    roster->horizontalMoveTime = 1;
    roster->horizontalMoveInterval = 0.5f;
    return roster;
}

// A race on a straight 2000-unit track with the player already initialized, since riders take
// their speeds from the player's current values. Riders are added afterwards through Rider.
struct AiRace {
    vessa::testing::World world;
    vessa::SplineComputer* track = nullptr;
    TestPlayer* player = nullptr;
    LevelManager* manager = nullptr;

    explicit AiRace(float playerTop = 150.f, float playerAcceleration = 20.f) {
        UseShippedContent();
        track = &StraightTrack(world, 2000.f);
        player = &SpawnRider<TestPlayer>(world, "Player", "MainCharacter", "Player");
        // Set before Initialize, because InitalizeVehicle copies these numbers into the origin and
        // current speed fields.
        player->topSpeed = playerTop;
        player->acceleration = playerAcceleration;
        player->bornPosition = {0, 0, 10};
        manager = &Racing(world, player);
        player->Initialize(track);
        player->ActiveFollower()->motion.offset.x = 4.f;  // out of the riders' way
    }
    // Adds a rider that uses the real roster draw and not TestAi's fixed 50. The roster and grade
    // must be set before Initialize, which draws from them. The roster is passed on by address, so
    // the test keeps its shared_ptr while it steps the world.
    TestAi& Rider(AICharacterDetailsSO& roster, AICarDegree degree, const std::string& name = "aiCharacter") {
        TestAi& r = SpawnRider<TestAi>(world, name, "AICar", "AICar");
        r.useRoster = true;
        r.SetAiCharacterDetails(&roster, degree);
        r.Initialize(track);
        // The manager does not find riders by itself here, so each one is entered in both lists.
        manager->aiCharacterControllerArray.push_back(&r);
        manager->allBaseCharacterControllerArray.push_back(&r);
        return r;
    }
};

}  // namespace

TEST(ComputerRiders, RosterKeepsTheMotorcyclesOfTheGradeInOrder) {
    vessa::testing::World world;
    UseShippedContent();
    auto roster = Roster({1, 2, 3, 4, 5, 6, 7, 8});
    roster->FilterVehicleDetailsSOByAiCarDegree(AICarDegree::S);
    ASSERT_EQ(roster->specialAiDegreevehicleDetailsSoList.size(), 2u);
    EXPECT_EQ(roster->specialAiDegreevehicleDetailsSoList[0]->vehicleId, 7);
    EXPECT_EQ(roster->specialAiDegreevehicleDetailsSoList[1]->vehicleId, 8);
    // The second filter replaces the first result: None leaves an empty list and not the two
    // motorcycles kept for S.
    roster->FilterVehicleDetailsSOByAiCarDegree(AICarDegree::None);
    EXPECT_TRUE(roster->specialAiDegreevehicleDetailsSoList.empty());
}

TEST(ComputerRiders, TakeTheirSpeedsFromThePlayersCurrentValues) {
    for (float playerTop : {150.f, 200.f}) {  // an upgraded player makes the next field faster
        AiRace race(playerTop, 20.f);
        auto roster = Roster({2});  // grade C, 0.9 of the player's speeds
        TestAi& r = race.Rider(*roster, AICarDegree::C);
        EXPECT_EQ(r.aiCarDegree, AICarDegree::C);
        // 150 gives 135 and 200 gives 180. The acceleration stays at 20 * 0.9 = 18 in both rounds,
        // because only the top speed varies.
        EXPECT_FLOAT_EQ(r.originMaxSpeed, playerTop * 0.9f);
        EXPECT_FLOAT_EQ(r.currentMaxSpeed, playerTop * 0.9f);
        EXPECT_FLOAT_EQ(r.currentAcceleration, 18.f);
        EXPECT_TRUE(r.isAi);
        ASSERT_NE(r.activeVehicle.get(), nullptr);
        EXPECT_EQ(r.activeVehicle->vehicleId, 2);
        EXPECT_NE(r.activeCharater.get(), nullptr);
        // The roster's start place at z = 20 on a 2000-unit track is 0.01 of the route.
        EXPECT_NEAR(r.ActiveFollower()->GetPercent(), 20.0 / 2000.0, 1e-9);
    }
}

TEST(ComputerRiders, DriftAcrossTheRoadWithinTheSteeringRange) {
    AiRace race;
    auto roster = Roster({2});
    TestAi& r = race.Rider(*roster, AICarDegree::C);
    race.player->LaunchGo();
    r.LaunchVeicle();
    // Both start at the middle of the road, so the checks below pass only if the rider really went
    // more than 0.5 to each side.
    float lowest = 0, highest = 0;
    // 1200 frames are 20 seconds at 60 a second, time for many drifts of about a second each.
    for (int f = 0; f < 1200; ++f) {
        race.world.Step();
        const float x = r.ActiveFollower()->motion.offset.x;
        ASSERT_TRUE(std::isfinite(x));
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    EXPECT_LT(lowest, -0.5f);
    EXPECT_GT(highest, 0.5f);
    EXPECT_GE(lowest, -4.5f);
    EXPECT_LE(highest, 4.5f);
    // At the right border a drift to the right keeps the target at 4.5.
    r.baseCharacterMovingX->TargetX = 4.5f;
    r.HorizontalMove(5.f);
    EXPECT_FLOAT_EQ(r.baseCharacterMovingX->TargetX, 4.5f);
}

TEST(ComputerRiders, GradeSAndAPursueThePlayerUntilLevelGradeBAndCNever) {
    struct Case {
        int moto;
        AICarDegree degree;
        bool pursues;
    };
    for (const Case& c : {Case{7, AICarDegree::S, true}, Case{5, AICarDegree::A, true}, Case{3, AICarDegree::B, false},
                          Case{1, AICarDegree::C, false}}) {
        AiRace race;
        auto roster = Roster({c.moto});
        TestAi& r = race.Rider(*roster, c.degree);
        // Puts the rider a quarter of the route behind the player, the condition for a pursuit.
        race.player->ActiveFollower()->SetPercent(0.5);
        r.ActiveFollower()->SetPercent(0.25);
        // At 0.8 of the top speed, the pursuit's factor of 1.3 would give 1.04 of it, so the
        // expected pursuit speed is cut to currentMaxSpeed.
        const float noted = r.currentMaxSpeed * 0.8f;
        r.SetFollowSpeed(noted, true, true, true);
        race.world.Step();
        EXPECT_EQ(r.AorSPursueState, c.pursues);
        EXPECT_FLOAT_EQ(r.CurrentSpeed(), c.pursues ? std::min(noted * 1.3f, r.currentMaxSpeed) : noted);
        race.world.Step(10);  // still behind: the pursuit holds
        EXPECT_EQ(r.AorSPursueState, c.pursues);
        // Drawing level is enough to end the pursuit; the rider need not pass. The speed from
        // before the pursuit must then return, not the raised one.
        r.ActiveFollower()->SetPercent(0.5);
        race.world.Step();
        EXPECT_FALSE(r.AorSPursueState);
        EXPECT_FLOAT_EQ(r.CurrentSpeed(), noted);
    }
}

TEST(ComputerRiders, ChangeTheirTopSpeedOnceAtTheSetShareOfTheRoute) {
    AiRace race(150.f);
    auto roster = Roster({1});  // at 0.8 of the route, 0.9 of the player's own top speed
    TestAi& r = race.Rider(*roster, AICarDegree::C);
    // Just short of the 0.8 mark nothing may change; 0.81 is just past it.
    r.ActiveFollower()->SetPercent(0.79);
    race.world.Step();
    EXPECT_FALSE(r.isTriggerTargetDisPercentAutoDecelerate);
    r.ActiveFollower()->SetPercent(0.81);
    race.world.Step();
    EXPECT_TRUE(r.isTriggerTargetDisPercentAutoDecelerate);
    // 0.9 * 150 = 135. The current speed is set along with the limit, although this rider was
    // never launched.
    EXPECT_FLOAT_EQ(r.currentMaxSpeed, 135.f);
    EXPECT_FLOAT_EQ(r.CurrentSpeed(), 135.f);
    // A different limit makes a second trigger visible: it would put 135 back.
    r.ModifyMaxCurrentMaxSpeed(100.f);
    race.world.Step();
    EXPECT_FLOAT_EQ(r.currentMaxSpeed, 100.f);  // once only
}

TEST(ComputerRiders, ReviveAndRelaunchWithoutInput) {
    AiRace race;
    auto roster = Roster({2});
    TestAi& r = race.Rider(*roster, AICarDegree::C);
    r.LaunchVeicle();
    // Lets the rider pick up speed first, so that the 0 after the crash is a real change.
    race.world.Step(30);
    r.CollisionAccidented();
    EXPECT_EQ(r.CurrentSpeed(), 0.f);
    // 120 frames are the 2 seconds of lying on the road, and one more lets the revive happen.
    race.world.Step(121);
    ASSERT_FALSE(r.isAccidented);
    race.world.Step(10);
    EXPECT_GT(r.CurrentSpeed(), 0.f);
    // The test does not launch the rider again, so both the speed and the drift routine must have
    // been restarted by the revive.
    EXPECT_TRUE(r.IsRoutineRunning(r.dealHorizontalMoveCoroutine));
}

TEST(ComputerRiders, SlowedValuesHoldThroughDriftsAndTheirOwnValuesReturn) {
    AiRace race(150.f, 20.f);
    auto roster = Roster({2});
    TestAi& r = race.Rider(*roster, AICarDegree::C);
    r.LaunchVeicle();
    race.player->SetFollowSpeeToMaxSpeed();  // the player stays ahead: the race's own slow-down stays off
    // At 18 a second, a steady climb to 135 takes 7.5 seconds or 450 frames; 600 leave room for
    // the drifts.
    race.world.Step(600);
    // With the manager's slow-down off, the 135 below is the rider's own speed, a sound base for
    // the comparison.
    ASSERT_FALSE(race.manager->isAiCarSlowDownState);
    ASSERT_FLOAT_EQ(r.CurrentSpeed(), 135.f);
    // The race flow's slow-down while the last rider leads by too much.
    const auto& tuning = Project_Assets::Scripts::Global::ResLoader::Config();
    const float slow = race.player->currentMaxSpeed * tuning.allAiCarMaxSpeed_ToPlayerMaxSpeedPercent;
    // The limit is lowered as well as the speed. With the limit still at 135, a climb restarted by
    // a drift would run past the slowed value.
    r.SetFollowSpeed(slow, true, true, true);
    r.ModifyMaxCurrentMaxSpeed(slow);
    r.currentAcceleration = race.player->currentAcceleration * tuning.allAiCarAcceleration_ToPlayerAccelerationPercent;
    race.world.Step(300);  // drifts restart the climb, which stops at the lowered top speed
    // 75 is 0.5 of the player's 150, and 12 is 0.6 of the player's acceleration of 20.
    EXPECT_FLOAT_EQ(r.CurrentSpeed(), 75.f);
    EXPECT_FLOAT_EQ(r.currentAcceleration, 12.f);
    // Brings back the limits worked out when the rider was set up, 135 and 18; the next call then
    // takes the speed to that limit.
    r.RecoverOriginMaxSpeedAndAcceleration();
    r.SetFollowSpeeToMaxSpeed();
    EXPECT_FLOAT_EQ(r.currentMaxSpeed, 135.f);
    EXPECT_FLOAT_EQ(r.currentAcceleration, 18.f);
    EXPECT_FLOAT_EQ(r.CurrentSpeed(), 135.f);
}

TEST(ComputerRiders, ARosterWithoutDriftBoundsStillLetsTheFrameEnd) {
    AiRace race;
    auto roster = Roster({2});
    // With no speed, time or pause, a drift loop has nothing to wait for and could spin within one
    // frame.
    roster->horizontalSpeed = roster->horizontalMoveTime = roster->horizontalMoveInterval = 0;
    TestAi& r = race.Rider(*roster, AICarDegree::C);
    r.LaunchVeicle();
    // That these steps return at all is the main check. The two below show that the rider still
    // drives, straight ahead.
    race.world.Step(5);
    EXPECT_FLOAT_EQ(r.ActiveFollower()->motion.offset.x, 0.f);
    EXPECT_GT(r.CurrentSpeed(), 0.f);
}
