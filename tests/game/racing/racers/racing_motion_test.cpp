// The racer's motion: acceleration to the top speed, braking, belt and nitro boosts with the
// remembered top speed, ramp climb and fall, and sideways steering.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "tests/game/racing/RacingTestSupport.h"
#include "engine/core/Time.h"
#include "game/racing/ResLoader.h"
#include "game/services/GameMessage.h"

using namespace racingtest;
using Ferno::Harrowdale::BaseCharacterMovingX;
using Harrowdale::GameMessage;
using Harrowdale::TaskMessage;

namespace {

// The racer is spawned here but not initialised, so a test can first set its start point, brake,
// motorcycle or rider. Initialize reads these, and setting them afterwards would come too late for
// that run.
struct Race {
    vessa::testing::World world;
    vessa::SplineComputer* track = nullptr;
    TestRacer* racer = nullptr;

    // Long enough that the tests do not reach the end of the route: speeding up from 0 to 100 in
    // ten seconds covers about 500 units.
    explicit Race(float trackLength = 5000.f) {
        track = &StraightTrack(world, trackLength);
        racer = &SpawnRacer(world);
    }
    void Init() { racer->Initialize(track); }
    // Steps until `done` holds; returns the frames it took (-1 when it never held).
    template <class F> int FramesUntil(F&& done, int maxFrames = 2000) {
        // The condition is tested before the first step, so 0 means it already held. The default
        // limit is about 33 seconds of frames.
        for (int i = 0; i <= maxFrames; ++i) {
            if (done()) return i;
            world.Step();
        }
        return -1;
    }
};

}  // namespace

TEST(RacerMotion, InitializePlacesTheRacerAtItsStartPoint) {
    Race race(1000.f);
    // z becomes the place along the route, 100 / 1000 = 0.1, while x and y become the follower's
    // sideways and vertical offset.
    race.racer->bornPosition = {1.5f, 0.25f, 100.f};
    race.Init();
    race.racer->Initialize(race.track);  // a second initialisation keeps one end-of-route binding
    auto* follower = race.racer->ActiveFollower();
    EXPECT_NEAR(race.racer->totalRouteLength, 1000.0, 1e-3);
    EXPECT_NEAR(follower->GetPercent(), 0.1, 1e-9);
    EXPECT_FLOAT_EQ(follower->motion.offset.x, 1.5f);
    EXPECT_FLOAT_EQ(follower->motion.offset.y, 0.25f);
    // With two bindings, reaching the end of the route would be handled twice.
    EXPECT_EQ(follower->endReachedListenerCount(), 1u);
    // -1 stands for no place yet, until a ranking hands one out.
    EXPECT_EQ(race.racer->currentRank, -1);
    // The road's edges. Steering stops a little inside them, at 4.5.
    EXPECT_FLOAT_EQ(race.racer->leftBorder, -5.f);
    EXPECT_FLOAT_EQ(race.racer->rightBorder, 5.f);
    EXPECT_EQ(race.racer->CurrentSpeed(), 0.f);
    EXPECT_TRUE(race.racer->baseCharacterMovingX->IsOn);
}

TEST(RacerMotion, AcceleratesToExactlyTheTopSpeedAndStops) {
    Race race;
    race.Init();
    race.racer->LaunchVeicle();
    float highest = 0;
    int frames = race.FramesUntil([&] {
        // Recorded inside the condition so that a single frame above the top speed would be
        // noticed too.
        highest = std::max(highest, race.racer->CurrentSpeed());
        return race.racer->CurrentSpeed() >= 100.f;
    });
    // 100 / 10 = 10 s of frames at 1/60 s, the last step clamped onto the top speed.
    EXPECT_NEAR(frames, 600, 2);
    // Exact comparison works because the last step is clamped to the top speed itself and not
    // merely brought near it.
    EXPECT_EQ(race.racer->CurrentSpeed(), 100.f);
    EXPECT_EQ(race.racer->ActiveFollower()->followSpeed, 100.f);
    race.world.Step(30);
    EXPECT_EQ(race.racer->CurrentSpeed(), 100.f);
    EXPECT_LE(highest, 100.f);
    // The routine has to end by itself at the top speed. One left running would go on writing the
    // speed beside later changes.
    EXPECT_FALSE(race.racer->IsRoutineRunning(race.racer->accelerateCoroutine));
}

TEST(RacerMotion, BrakesToZeroAndResumesOnlyWhileTheThrottleIsHeld) {
    Race race;
    race.Init();
    race.racer->SetFollowSpeed(100, true, true, true);
    // The argument is the speed to brake down to.
    race.racer->StartDecelerateCoroutine(0);
    int frames = race.FramesUntil([&] { return race.racer->CurrentSpeed() <= 0.f; });
    EXPECT_NEAR(frames, 75, 2);  // 100 / 80 = 1.25 s
    race.world.Step(10);
    EXPECT_EQ(race.racer->CurrentSpeed(), 0.f);  // released: stays stopped

    // The throttle flag decides what follows once the target is reached: without it the racer
    // keeps the target speed, with it acceleration starts again.
    race.racer->isTouching = true;
    race.racer->SetFollowSpeed(50, true, true, true);
    race.racer->StartDecelerateCoroutine(40);
    race.FramesUntil([&] { return race.racer->CurrentSpeed() <= 40.f; });
    // Five frames at 10 units per second squared add about 0.8, enough to tell the two cases
    // apart.
    race.world.Step(5);
    EXPECT_GT(race.racer->CurrentSpeed(), 40.f);  // held: accelerating again
}

TEST(RacerMotion, BrakingWithoutBrakeForceHoldsTheSpeed) {
    Race race;
    // Set before Init, like the other tuning values.
    race.racer->brake = 0;  // as a computer rider
    race.Init();
    race.racer->SetFollowSpeed(70, true, true, true);
    race.racer->StartDecelerateCoroutine(0);
    race.world.Step(60);
    EXPECT_EQ(race.racer->CurrentSpeed(), 70.f);
    // With nothing taken off per frame the target 0 is never reached, so the routine does not
    // finish by itself. It runs until another speed change stops it.
    EXPECT_TRUE(race.racer->IsRoutineRunning(race.racer->decelerateCoroutine));
    race.racer->SetFollowSpeed(30, true, true, true);  // another change stops it
    EXPECT_FALSE(race.racer->IsRoutineRunning(race.racer->decelerateCoroutine));
}

TEST(RacerMotion, SpeedIsClampedToZeroAndTheTopSpeed) {
    Race race;
    race.Init();
    race.racer->SetFollowSpeed(250, true, true, true);
    EXPECT_EQ(race.racer->CurrentSpeed(), 100.f);
    race.racer->SetFollowSpeed(-5, true, true, true);
    EXPECT_EQ(race.racer->CurrentSpeed(), 0.f);
}

TEST(RacerMotion, SteeringSensitivityFollowsHandling) {
    vessa::testing::World world;
    auto& steering = world.Spawn("s").AddComponent<BaseCharacterMovingX>();
    struct Case {
        int handling;
        float sensitivity;
    };
    // Sensitivity is 10 + handling / 50, with handling held between 0 and 1000: 500 gives 20, 2000
    // counts as 1000 and gives 30, and -300 counts as 0 and gives 10.
    for (Case c : {Case{0, 10}, Case{500, 20}, Case{1000, 30}, Case{2000, 30}, Case{-300, 10}}) {
        // Neither a lean nor a follower is needed to work out the sensitivity.
        steering.Initialize(nullptr, nullptr, c.handling);
        EXPECT_FLOAT_EQ(steering.AxiSensitive(), c.sensitivity) << c.handling;
        EXPECT_FLOAT_EQ(steering.originSensitive, c.sensitivity) << c.handling;
    }
}

TEST(RacerMotion, SteeringIsClampedAndLeansTheBody) {
    vessa::testing::World world;
    vessa::Figment& body = world.Spawn("body");
    auto& lean = body.AddComponent<Project_Assets::Scripts::Vehicle::VehicleLean>();
    auto& follower = world.Spawn("f").AddComponent<vessa::SplineFollower>();
    auto& steering = world.Spawn("s").AddComponent<BaseCharacterMovingX>();
    steering.Initialize(&lean, &follower, 500);  // sensitivity 20
    // Moves are ignored until steering is switched on.
    steering.SwitchOn();

    // The sideways step is axis times sensitivity, 0.1 × 20 = 2. The target and the follower's
    // offset change in the same call, without a frame in between.
    steering.TryMove(0.1f);  // 2 units to the right
    EXPECT_FLOAT_EQ(steering.TargetX, 2.f);
    EXPECT_FLOAT_EQ(follower.motion.offset.x, 2.f);
    EXPECT_FLOAT_EQ(lean.LeanAngle, -30.f);    // -300 per unit of axis, clamped to 30
    EXPECT_FLOAT_EQ(lean.RotateAngle, 5.f);    // +300 per unit, clamped to 5

    // 5 × 20 would be 100 units, and the target stops at 4.5, half a unit inside the road's edge.
    // The swipe to the left below is held at -4.5 in the same way.
    steering.TryMove(5.f);  // a swipe far past the road
    EXPECT_FLOAT_EQ(steering.TargetX, 4.5f);
    EXPECT_FLOAT_EQ(follower.motion.offset.x, 4.5f);
    steering.TryMove(-50.f);
    EXPECT_FLOAT_EQ(steering.TargetX, -4.5f);

    steering.SwitchOff();
    steering.TryMove(0.1f);  // not accepted while off
    EXPECT_FLOAT_EQ(steering.TargetX, -4.5f);

    // Half a second at 40 degrees per second takes off 20, so the lean comes back exactly to
    // upright.
    lean.SetAngle(20.f);
    lean.SetRotateAngle(0.f);
    world.Step(30);  // half a second at 40 degrees per second
    EXPECT_NEAR(lean.LeanAngle, 0.f, 1e-3);
    // A quarter of a second takes off 10, leaving 20: the return is at a steady rate and not a
    // share of what is left.
    lean.SetAngle(30.f);
    world.Step(15);
    EXPECT_NEAR(lean.LeanAngle, 20.f, 1e-3);
}

TEST(RacerMotion, HandlingOfTheMotorcycleSetsTheSensitivity) {
    Race race;
    UseShippedContent();
    auto moto = vessa::Assets::LoadNow<VehicleDetailsSO>(MotoAddress(1));
    // The racer receives a plain pointer, so the local handle has to stay in scope for the test.
    // It is set before Init because that is where the vehicle is built.
    race.racer->moto = moto.get();
    race.Init();
    ASSERT_TRUE(race.racer->activeVehicle);
    // Motorcycle 1: handling 200 at level 0.
    EXPECT_FLOAT_EQ(race.racer->baseCharacterMovingX->AxiSensitive(), 14.f);
    // Steering must lean the body that was just built, otherwise the racer would move sideways
    // while the visible motorcycle stayed upright.
    EXPECT_EQ(race.racer->baseCharacterMovingX->vehicleLean.get(), race.racer->activeVehicle->vehicleLean.get());
}

TEST(RacerMotion, BeltAndNitroRestoreTheTopSpeedFromBeforeTheFirstBoost) {
    Race race;
    UseShippedContent();
    auto moto = vessa::Assets::LoadNow<VehicleDetailsSO>(MotoAddress(1));  // boost 20
    race.racer->moto = moto.get();
    race.Init();
    Listen<GameMessage::GameStatistics> stats;
    // Below the top speed on purpose: the belt then shows that it lifts the speed straight to the
    // new top, not just by the boost.
    race.racer->SetFollowSpeed(80, true, true, true);

    race.racer->StartAcceleratePropBuffCoroutine();  // belt: 3 s
    EXPECT_TRUE(race.racer->isAccelerateBuffVaild);
    // The motorcycle's boost of 20 is added to the top speed of 100.
    EXPECT_FLOAT_EQ(race.racer->CurrentMaxSpeed(), 120.f);
    EXPECT_FLOAT_EQ(race.racer->CurrentSpeed(), 120.f);
    ASSERT_EQ(stats.got.size(), 1u);
    EXPECT_TRUE(stats.got[0].isAccelerateBuffVaild);
    EXPECT_TRUE(race.racer->activeVehicle->sprintVFX->activeSelf());

    race.world.Step(30);
    // Half a second into the belt's three. The nitro adds its 20 to the raised 120 and takes the
    // belt's place, so only one of the two flags is set at a time.
    race.racer->StartNitrogenBuffCoroutine(1.f);  // nitro over the belt raises it again
    EXPECT_TRUE(race.racer->isNitrogenAccelerateing);
    EXPECT_FALSE(race.racer->isAccelerateBuffVaild);
    EXPECT_FLOAT_EQ(race.racer->CurrentMaxSpeed(), 140.f);
    EXPECT_FLOAT_EQ(race.racer->CurrentSpeed(), 140.f);

    race.racer->StartAcceleratePropBuffCoroutine();  // a belt during a nitro does nothing
    EXPECT_FLOAT_EQ(race.racer->CurrentMaxSpeed(), 140.f);
    race.racer->SetFollowSpeed(10, true, true, true);  // every speed change is ignored during a nitro
    race.racer->StartDecelerateCoroutine(0);
    race.world.Step(10);
    EXPECT_FLOAT_EQ(race.racer->CurrentSpeed(), 140.f);

    // 10 + 60 = 70 frames have now passed, beyond the nitro's 60.
    race.world.Step(60);  // the nitro's second ends
    EXPECT_FALSE(race.racer->isNitrogenAccelerateing);
    // Back to 100, not 120. The value to restore is remembered at the first boost only; had the
    // nitro remembered the top speed it found, the belt's 20 would stay on for good.
    EXPECT_FLOAT_EQ(race.racer->CurrentMaxSpeed(), 100.f);
    EXPECT_FLOAT_EQ(race.racer->CurrentSpeed(), 100.f);
    EXPECT_FALSE(race.racer->activeVehicle->sprintVFX->activeSelf());
    // Goes well past the 180 frames after which the belt would have ended had it not been
    // replaced.
    race.world.Step(200);  // the replaced belt never ends a second time
    EXPECT_FLOAT_EQ(race.racer->CurrentMaxSpeed(), 100.f);
}

TEST(RacerMotion, BeltBoostLastsItsDuration) {
    Race race;
    UseShippedContent();
    auto moto = vessa::Assets::LoadNow<VehicleDetailsSO>(MotoAddress(2));  // boost 22
    race.racer->moto = moto.get();
    race.Init();
    race.racer->StartAcceleratePropBuffCoroutine();
    EXPECT_FLOAT_EQ(race.racer->CurrentMaxSpeed(), 122.f);
    // Three seconds are 180 frames, so the boost is checked one frame before that and again one
    // frame after.
    race.world.Step(179);
    EXPECT_TRUE(race.racer->isAccelerateBuffVaild);
    race.world.Step(2);
    EXPECT_FALSE(race.racer->isAccelerateBuffVaild);
    EXPECT_FLOAT_EQ(race.racer->CurrentMaxSpeed(), 100.f);
    // The racer's own speed comes down together with the top speed and does not stay at 122.
    EXPECT_FLOAT_EQ(race.racer->CurrentSpeed(), 100.f);
}

TEST(RacerMotion, RampClimbsTheRampHeightThenFallsAndLands) {
    Race race;
    race.Init();
    Listen<TaskMessage::MotorAirborne> airborne;
    race.racer->SetFollowSpeed(100, true, true, true);
    race.racer->StartSlopMoveCoroutine();
    // Default ramp: 15 degrees, 2 units: climb time 7.7274 / 96.59 s.
    const double a = 15.f * 0.01745329238474369f;
    // At 100 units a second, cos 15° leaves 96.59 of forward speed on the ramp.
    const double forward = std::cos(a) * 100.0;
    // A rise of 2 units at 15° takes 2 / tan 15° = 7.464 units of ground, and at 96.59 a second
    // that is 0.0773 s.
    const double climb = 2.0 / std::tan(a) / forward;
    EXPECT_NEAR(climb, 0.0773, 1e-4);
    EXPECT_NEAR(race.racer->physicsForwardSlopeMoveSpeed, forward, 1e-4);
    // The rise needed to gain 2 units in that time, about 25.9 units a second.
    EXPECT_NEAR(race.racer->upSlopMoveSpeed, 2.0 / climb, 1e-3);
    race.world.Step(10);
    ASSERT_EQ(airborne.got.size(), 1u);
    // 0.0773 × 60 = 4.64, so the climb runs for 5 whole frames, or 0.0833 s.
    const double steps = std::floor(climb * 60.0) + 1;  // frames whose elapsed time was within the climb
    EXPECT_NEAR(airborne.got[0].duration, steps / 60.0, 1e-4);
    const float top = race.racer->ActiveFollower()->motion.offset.y;
    // Five frames at 25.9 units a second give about 2.16, slightly more than the ramp's 2 units.
    // The fall below starts from this real height.
    EXPECT_NEAR(top, steps / 60.0 * 2.0 / climb, 1e-3);  // the ramp height, reached by whole frames
    EXPECT_LT(race.racer->CurrentSpeed(), forward);       // 10 % a second lost on the ramp

    race.racer->StartSlopDownCoroutine();
    float before = race.racer->CurrentSpeed();
    // The second airborne message marks the landing, so waiting for it times the fall.
    int frames = race.FramesUntil([&] { return airborne.got.size() == 2; }, 600);
    ASSERT_GT(frames, 0);
    // Falling 9.18 units per second squared: about sqrt(2 h / 9.18) seconds.
    EXPECT_NEAR(airborne.got[1].duration, std::sqrt(2.0 * top / 9.18), 2.0 / 60.0);
    EXPECT_LE(race.racer->ActiveFollower()->motion.offset.y, 0.f);
    EXPECT_LT(race.racer->CurrentSpeed(), before * 0.97f + 1e-3f);  // the landing takes 3 %
}

TEST(RacerMotion, RampAtStandstillOrWithAFlatAngleDoesNotClimbForever) {
    {
        Race race;
        race.Init();
        Listen<TaskMessage::MotorAirborne> airborne;
        // The forward speed would be 0, and dividing the ramp's length by it gives a climb time
        // without end. The routine has to give up before lifting the racer or reporting it
        // airborne.
        race.racer->StartSlopMoveCoroutine();  // speed 0 at the ramp's foot
        race.world.Step(5);
        EXPECT_FALSE(race.racer->IsRoutineRunning(race.racer->slopMoveCoroutine));
        EXPECT_EQ(race.racer->ActiveFollower()->motion.offset.y, 0.f);
        EXPECT_TRUE(airborne.got.empty());
    }
    {
        Race race;
        // A tuning whose ramps are flat.
        std::string dir = race.world.dataDir();
        // With an angle of 0 the tangent is 0, so the ramp's length is what grows without limit,
        // whatever the speed.
        std::ofstream(dir + "/Flat.asset.json") << R"({"type": "GlobalConfigSO", "isDev": false, "slopeAngle": 0})";
        std::ofstream(dir + "/catalog.json")
            << R"({"addresses": {"Test/Flat.asset": {"file": "Flat.asset.json", "kind": "data"}}, "resources": {}})";
        vessa::Assets::UseCatalog(dir + "/catalog.json");
        auto& loader = race.world.Spawn("ResLoader").AddComponent<Project_Assets::Scripts::Global::ResLoader>();
        loader.globalConfig.Set("Test/Flat.asset");
        // Stops the test if the flat tuning is not the one in use; with the default 15 degrees the
        // checks below would say nothing about flat ramps.
        ASSERT_EQ(Project_Assets::Scripts::Global::ResLoader::Config().slopeAngle, 0.f);
        race.Init();
        race.racer->SetFollowSpeed(80, true, true, true);
        race.racer->StartSlopMoveCoroutine();
        race.world.Step(5);
        EXPECT_FALSE(race.racer->IsRoutineRunning(race.racer->slopMoveCoroutine));
        EXPECT_EQ(race.racer->ActiveFollower()->motion.offset.y, 0.f);
        // A ramp that is not climbed must not cost any speed either.
        EXPECT_EQ(race.racer->CurrentSpeed(), 80.f);
        vessa::Assets::UseCatalog("");
    }
}

TEST(RacerMotion, LandingDuringANitroKeepsTheFollowerSpeed) {
    Race race;
    race.Init();
    race.racer->StartNitrogenBuffCoroutine(5.f);  // no motorcycle: no boost, top speed held
    EXPECT_FLOAT_EQ(race.racer->CurrentSpeed(), 100.f);
    // The landing takes its 3 % from the racer's own speed, 100 to 97, but the follower keeps 100
    // because its speed is held during a nitro. For that time the two values are meant to differ.
    race.racer->FallToGround();
    EXPECT_FLOAT_EQ(race.racer->CurrentSpeed(), 97.f);
    EXPECT_FLOAT_EQ(race.racer->ActiveFollower()->followSpeed, 100.f);
}

TEST(RacerMotion, BuildsItsMotorcycleAndRiderAndClearsThem) {
    Race race;
    UseShippedContent();
    auto moto = vessa::Assets::LoadNow<VehicleDetailsSO>(MotoAddress(4));
    auto rider = vessa::Assets::LoadNow<Ferno::Harrowdale::CharacterDetailsSO>(RiderAddress(2));
    race.racer->moto = moto.get();
    race.racer->rider = rider.get();
    race.Init();
    ASSERT_TRUE(race.racer->activeVehicle);
    ASSERT_TRUE(race.racer->activeCharater);
    Vehicle* vehicle = race.racer->activeVehicle.get();
    Character* character = race.racer->activeCharater.get();
    // The vehicle hangs under the racer and the rider under the vehicle's holder, so moving the
    // racer carries both along.
    EXPECT_EQ(vehicle->transform().parent(), &race.racer->transform());
    EXPECT_EQ(character->transform().parent(), vehicle->GetCharacterHolder());
    EXPECT_EQ(character->charstate, CharacterState::ForwardDrive);
    EXPECT_EQ(vehicle->VehicleID(), 4);

    race.racer->LaunchVeicle();
    EXPECT_EQ(vehicle->vehicleState, VehicleState::ForwardDrive);
    EXPECT_TRUE(vehicle->vehicleLean->IsOn);
    race.world.Step(30);
    // The wheels are given the racer's speed while it accelerates, so they have to match it
    // exactly after any frame.
    for (const auto& wheel : vehicle->Wheesls()) EXPECT_EQ(wheel->speed, race.racer->CurrentSpeed());
    race.racer->CloseCharacterControl();
    EXPECT_FALSE(race.racer->baseCharacterMovingX->IsOn);
    EXPECT_FALSE(vehicle->vehicleLean->IsOn);

    // From here on `vehicle` and `character` point at objects that have been replaced and must not
    // be used again.
    race.Init();  // a rebuild replaces both
    // One frame passes before counting, so that removed objects are gone from the search. The same
    // is done after clearing.
    race.world.Step();
    EXPECT_NE(race.racer->activeVehicle.get(), nullptr);
    EXPECT_EQ(vessa::FindObjectsOfType<Vehicle>().size(), 1u);
    EXPECT_EQ(vessa::FindObjectsOfType<Character>().size(), 1u);
    race.racer->ClearCharacterAndVehicle();
    race.world.Step();
    EXPECT_TRUE(vessa::FindObjectsOfType<Vehicle>().empty());
    EXPECT_TRUE(vessa::FindObjectsOfType<Character>().empty());
}
