// Rider and bike presentation: animation choice, lean limits, side-hit recovery, wheels, and the
// small screen helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/racing/RacingTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/FrameTiming.h"
#include "game/racing/data/AllCharacterDetailsSO.h"
#include "game/racing/racers/Character.h"
#include "game/racing/DynamicResolutionUtilis.h"
#include "game/racing/input/FingerAction.h"
#include "game/racing/input/InputHandler.h"
#include "game/racing/RotaLocalZ.h"
#include "game/racing/racers/Setting.h"
#include "game/racing/racers/Vehicle.h"

using namespace racingtest;
using Project_Assets::Scripts::Vehicle::VehicleLean;

namespace {

// A rider built from the shipped rider 1 template.
Character& SpawnRider(vessa::testing::World&) {
    // Loads by address, so the shipped content has to be selected before this is called.
    auto details = vessa::Assets::LoadNow<Ferno::Harrowdale::CharacterDetailsSO>(RiderAddress(1));
    vessa::Figment* rider = vessa::Instantiate(*details->characterPrefab.get());
    Character* c = rider->GetComponent<Character>();
    c->Initialie(false);
    return *c;
}

// A third of a second, enough for the opening transitions to finish. Turns and overtakes depend on
// the animator's current state, so checks made earlier would give other results.
void Settle(vessa::testing::World& world) { world.Step(20); }

// A shipped rider, settled into its forward drive.
Character& SettledRider(vessa::testing::World& world) {
    UseShippedContent();
    Character& rider = SpawnRider(world);
    Settle(world);
    return rider;
}

}  // namespace

TEST(RiderAnimation, SmallSteeringIsIgnoredAndTurnsAreNotRepeated) {
    vessa::testing::World world;
    Character& rider = SettledRider(world);
    vessa::Animator& anim = *rider.animator;
    EXPECT_EQ(rider.charstate, CharacterState::ForwardDrive);
    EXPECT_TRUE(anim.GetBool(Setting::Bool_NoDead));

    // The dead zone ends somewhere between 0.005 and 0.02. The sign gives the side, negative for
    // left.
    rider.DealCharacterTurnAnimator(0.005f);
    EXPECT_FALSE(anim.IsTriggerSet(Setting::Trigger_TurnL));
    EXPECT_FALSE(anim.IsTriggerSet(Setting::Trigger_TurnR));

    rider.DealCharacterTurnAnimator(-0.02f);
    EXPECT_TRUE(anim.IsTriggerSet(Setting::Trigger_TurnL));
    world.Step(2);  // the turn starts (a transition)
    rider.DealCharacterTurnAnimator(-0.02f);  // during the transition it is set again
    EXPECT_TRUE(anim.IsTriggerSet(Setting::Trigger_TurnL));
    // Cleared by hand, so that a trigger found set after the next call can only come from that
    // call.
    anim.ResetTrigger(Setting::Trigger_TurnL);
    world.Step(8);
    // A repeated turn is dropped only once the animator is really in the turn state, so the next
    // check means nothing without this.
    ASSERT_TRUE(rider.IsInState(Setting::ANIM_TURN_L_01));
    rider.DealCharacterTurnAnimator(-0.5f);  // settled in the left turn: nothing
    EXPECT_FALSE(anim.IsTriggerSet(Setting::Trigger_TurnL));
    rider.DealCharacterTurnAnimator(0.5f);  // a right turn resets and sets its trigger
    EXPECT_TRUE(anim.IsTriggerSet(Setting::Trigger_TurnR));
    // Turning is a matter for the animator alone and leaves the rider's own state as it was.
    EXPECT_EQ(rider.charstate, CharacterState::ForwardDrive);
}

TEST(RiderAnimation, ATurnAskedForAgainClearsWhatWasSetSinceAndSetsItsTriggerAgain) {
    vessa::testing::World world;
    Character& rider = SettledRider(world);
    vessa::Animator& anim = *rider.animator;
    // A new turn has to leave none of these set except its own. A jump or crash trigger left over
    // would otherwise play after the turn.
    const int cleared[] = {Setting::Trigger_Dead,   Setting::Trigger_DriveStart, Setting::Trigger_DriveStart2,
                           Setting::Trigger_Finish, Setting::Trigger_Hello,      Setting::Trigger_Jump,
                           Setting::Trigger_TurnL,  Setting::Trigger_TurnR,      Setting::Trigger_Show,
                           Setting::TriggerDriving};
    // `between` runs between two requests for the same left turn and disturbs the triggers in one
    // way.
    struct Case {
        const char* what;
        void (*between)(vessa::Animator&);
    };
    const Case cases[] = {
        {"nothing", [](vessa::Animator&) {}},
        {"the turn's trigger consumed", [](vessa::Animator& a) { a.ResetTrigger(Setting::Trigger_TurnL); }},
        {"a jump set", [](vessa::Animator& a) { a.SetTrigger(Setting::Trigger_Jump); }},
        {"the other turn set", [](vessa::Animator& a) { a.SetTrigger(Setting::Trigger_TurnR); }},
        {"driving set", [](vessa::Animator& a) { a.SetTrigger(Setting::TriggerDriving); }},
        {"a crash set", [](vessa::Animator& a) { a.SetTrigger(Setting::Trigger_Dead); }},
    };
    // The cases share one rider and no frame passes, so the animator never reaches the turn state
    // and the second request is not dropped as a repeat. The first request of a case also clears
    // what the previous case left set.
    for (const Case& c : cases) {
        rider.DealCharacterTurnAnimator(-0.02f);
        ASSERT_FALSE(rider.IsInState(Setting::ANIM_TURN_L_01));
        c.between(anim);
        rider.DealCharacterTurnAnimator(-0.02f);
        for (int id : cleared)
            EXPECT_EQ(anim.IsTriggerSet(id), id == Setting::Trigger_TurnL) << c.what << ", trigger " << id;
    }
}

TEST(RiderAnimation, OvertakeOnTheLeftTwiceSetsTheJumpOnce) {
    vessa::testing::World world;
    Character& rider = SettledRider(world);
    vessa::Animator& anim = *rider.animator;
    rider.DealCharacterOvertakeAnimator(0.f);
    EXPECT_FALSE(anim.IsTriggerSet(Setting::Trigger_Jump));
    // The sign picks the side, and for the left Jump_ID selects animation 4.
    rider.DealCharacterOvertakeAnimator(-1.2f);
    EXPECT_TRUE(anim.IsTriggerSet(Setting::Trigger_Jump));
    EXPECT_EQ(anim.GetInteger(Setting::Jump_ID), 4);
    world.Step(10);
    ASSERT_TRUE(rider.IsInState(Setting::ANIM_Overtake_L));
    // Still on the left, only by a different amount. The animation already playing is what counts,
    // so the jump is not set again.
    rider.DealCharacterOvertakeAnimator(-0.8f);
    EXPECT_FALSE(anim.IsTriggerSet(Setting::Trigger_Jump));

    rider.Animator_Backward();  // no state test
    EXPECT_EQ(anim.GetInteger(Setting::Jump_ID), 6);
    rider.Animator_Dead();
    EXPECT_FALSE(anim.GetBool(Setting::Bool_NoDead));
    EXPECT_TRUE(anim.IsTriggerSet(Setting::Trigger_Dead));
    // A crash must not leave a jump waiting that would play over it.
    EXPECT_FALSE(anim.IsTriggerSet(Setting::Trigger_Jump));
}

TEST(RiderAnimation, ThePlayersRiderTurnsWithTheSwipe) {
    vessa::testing::World world;
    UseShippedContent();
    LevelManager& level = SpawnLevelManager(world);
    level.SwitchLevelState(LevelManager::LevelState::Gaming);
    vessa::Figment& f = world.Spawn("InputHandler");
    f.AddComponent<General_Framework::InputModule::Events::InputTouchBeginEvent>();
    f.AddComponent<General_Framework::InputModule::Events::InputTouchMoveEvent>();
    f.AddComponent<General_Framework::InputModule::Events::InputTouchReleaseEvent>();
    f.AddComponent<General_Framework::InputModule::Events::InputAxisMoveEvent>();
    f.AddComponent<InputHandler>();
    Character& rider = SpawnRider(world);
    Settle(world);
    rider.LaunchCharacter();
    rider.LaunchCharacter();  // subscribing twice adds nothing

    vessa::Input::PressFinger(1, {500, 500});
    world.Step();
    // A share of about 0.09, far more than the 0.02 that already starts a turn.
    vessa::Input::MoveFinger(1, {400, 500});  // 100 of 1080 pixels to the left
    world.Step(10);
    EXPECT_TRUE(rider.IsInState(Setting::ANIM_TURN_L_01));
    // Gives the left turn time to finish, so that a right turn would be able to show if the swipe
    // were still heard.
    world.Step(30);  // back to driving
    rider.CancelCharacterInputSubscription();
    // 300 pixels to the right, enough to turn the rider if it were still subscribed.
    vessa::Input::MoveFinger(1, {700, 500});  // no longer listened to
    world.Step(10);
    EXPECT_FALSE(rider.IsInState(Setting::ANIM_TURN_R_01));
    // The finger is still pressed and input is shared by the whole program, so without this the
    // next test would start with a touch.
    vessa::Input::Reset();
}

TEST(RiderAnimation, StartDistanceComesFromTheFirstListedMotorcycle) {
    vessa::testing::World world;
    UseShippedContent();
    Character& rider = SpawnRider(world);
    // No motorcycle is spawned here, so the distance has to come from the listed data.
    EXPECT_FLOAT_EQ(rider.GetDriveStartDistance(), 30.f);
}

TEST(BikePresentation, LeanTargetsAreClamped) {
    vessa::testing::World world;
    auto& lean = world.Spawn("body").AddComponent<VehicleLean>();
    lean.SetAngle(45);
    EXPECT_EQ(lean.LeanAngle, 30.f);
    lean.SetAngle(-45);
    EXPECT_EQ(lean.LeanAngle, -30.f);
    lean.SetRotateAngle(-1);
    // Modify adds to the current target before the limit applies: -1 - 8 = -9 is held at -5. In
    // the same way -30 + 70 = 40 is held at 30 below.
    lean.ModifyRotateAngle(-8);
    EXPECT_EQ(lean.RotateAngle, -5.f);
    lean.ModifyAngle(70);
    EXPECT_EQ(lean.LeanAngle, 30.f);
}

TEST(BikePresentation, LeanSmoothsTheBodyTowardItsTargetsWhileOn) {
    vessa::testing::World world;
    auto& lean = world.Spawn("body").AddComponent<VehicleLean>();
    lean.SetAngle(20);
    lean.SetRotateAngle(4);
    world.Step(10);
    EXPECT_EQ(lean.transform().localRotation(), vessa::Identity());  // off until launch
    lean.SwitchOn();
    // No steering is present to bring the targets back to 0, so they stay at 20 and 4. The body
    // closes in on them gradually, hence two seconds and a small margin.
    world.Step(120);
    vessa::Vector3 e = lean.transform().localEulerAngles();
    // The lean turns the body around z and the rotate angle around y.
    EXPECT_NEAR(e.z, 20.f, 0.05f);
    EXPECT_NEAR(e.y, 4.f, 0.05f);
}

TEST(BikePresentation, SideHitRecoversAfterThreeSecondsOfRacing) {
    vessa::testing::World world;
    UseShippedContent();
    LevelManager& level = SpawnLevelManager(world);
    level.SwitchLevelState(LevelManager::LevelState::Gaming);
    auto moto = vessa::Assets::LoadNow<VehicleDetailsSO>(MotoAddress(3));
    vessa::Figment& holder = world.Spawn("racer");
    Vehicle* vehicle = moto->GetVehicle(&holder.transform())->figment().GetComponent<Vehicle>();
    ASSERT_NE(vehicle, nullptr);
    vehicle->InitializeVehicle(*moto, false);
    vehicle->LaunchVehicle();
    int recovered = 0;
    vehicle->OnRecover.Add([&] { ++recovered; });

    // A hit hands the body to physics: it stops being kinematic, and the lean is switched off so
    // that the two do not both turn it.
    vehicle->OnBeHit({0, 0.4f, 0}, 0.4f);
    EXPECT_TRUE(vehicle->inImpact);
    EXPECT_FALSE(vehicle->rb->isKinematic);
    EXPECT_FALSE(vehicle->vehicleLean->IsOn);
    vehicle->OnBeHit({0, 1, 0}, 1);  // a second hit while wobbling is ignored

    // One second of the countdown is used up before the pause.
    world.Step(60);
    level.SwitchLevelState(LevelManager::LevelState::WaitStart);  // the countdown pauses
    // Ten seconds, far more than the countdown needs, yet none of them count outside Gaming.
    world.Step(600);
    EXPECT_TRUE(vehicle->inImpact);
    level.SwitchLevelState(LevelManager::LevelState::Gaming);
    // 60 + 114 = 174 frames of racing, still short of the 180 that make three seconds.
    world.Step(114);  // 2.9 s counted
    EXPECT_TRUE(vehicle->inImpact);
    EXPECT_EQ(recovered, 0);
    // Now 186 frames. Recovery has to undo what the hit changed and call its listeners once.
    world.Step(12);
    EXPECT_FALSE(vehicle->inImpact);
    EXPECT_EQ(recovered, 1);
    EXPECT_TRUE(vehicle->rb->isKinematic);
    EXPECT_TRUE(vehicle->vehicleLean->IsOn);
    // Physics may have pushed the body away from its racer, so recovery puts it back exactly at
    // the origin of its parent.
    EXPECT_EQ(vehicle->transform().localPosition(), vessa::Vec3::zero);
}

TEST(BikePresentation, MotorcycleBodyCarriesModelWheelsHolderAndEffect) {
    vessa::testing::World world;
    UseShippedContent();
    for (int id = 1; id <= 8; ++id) {
        SCOPED_TRACE(id);
        auto moto = vessa::Assets::LoadNow<VehicleDetailsSO>(MotoAddress(id));
        vessa::Figment& racer = world.Spawn("racer");
        vessa::Transform* body = moto->GetVehicle(&racer.transform());
        ASSERT_EQ(body->parent(), &racer.transform());
        // Found through the body and not by a search, because the motorcycles of earlier rounds
        // are still in the world.
        Vehicle* vehicle = body->figment().GetComponent<Vehicle>();
        // The parts are already there before InitializeVehicle, so they come with the body that
        // GetVehicle builds.
        EXPECT_EQ(vehicle->Wheesls().size(), 2u);
        EXPECT_NE(vehicle->GetCharacterHolder(), nullptr);
        EXPECT_NE(vehicle->ModelRoot(), nullptr);
        EXPECT_EQ(vehicle->ModelRoot()->childCount(), 1);
        vehicle->InitializeVehicle(*moto, true);
        EXPECT_EQ(vehicle->VehicleID(), id);
        ASSERT_TRUE(vehicle->sprintVFX);
        // The effect starts hidden and appears only when asked for.
        EXPECT_FALSE(vehicle->sprintVFX->activeSelf());
        vehicle->ShowSprintVFX(true);
        EXPECT_TRUE(vehicle->sprintVFX->activeSelf());
        vehicle->LaunchVehicle();
        EXPECT_EQ(vehicle->vehicleState, VehicleState::ForwardDrive);
        EXPECT_TRUE(vehicle->vehicleAnimator->IsTriggerSet(Setting::Moto_Forward));
    }
}

TEST(BikePresentation, AWheelAtSpeedTwoTurnsOnceASecond) {
    vessa::testing::World world;
    auto& wheel = world.Spawn("wheel").AddComponent<VehicleWheel>();
    wheel.SetSpeed(2);
    world.Step(15);  // a quarter of a second
    // Speed 2 is 360 degrees a second, so one unit of speed is half a turn and 15 frames give 90
    // degrees.
    EXPECT_NEAR(vessa::Angle(wheel.transform().rotation(), vessa::Identity()), 90.f, 0.1f);
    vessa::Vector3 axis = glm::axis(wheel.transform().rotation());
    // Only the axis is checked, the wheel's x. The absolute value leaves the direction of the turn
    // open.
    EXPECT_NEAR(std::fabs(axis.x), 1.f, 1e-3f);
}

TEST(ScreenHelpers, RotaLocalZSpinsOnlyWhileOn) {
    vessa::testing::World world;
    auto& spin = world.Spawn("spinner").AddComponent<Harrowdale::RotaLocalZ>();
    world.Step(10);
    EXPECT_EQ(spin.transform().localRotation(), vessa::Identity());
    spin.Open();
    world.Step(30);  // half a second at -180 degrees per second
    EXPECT_NEAR(vessa::Angle(spin.transform().localRotation(), vessa::Identity()), 90.f, 0.1f);
    // The angle above has no sign, so the negative z axis is what shows the direction of the spin.
    EXPECT_LT(glm::axis(spin.transform().localRotation()).z, 0.f);
    // Closing this way both stops the spin and puts the rotation back, where stopping alone would
    // leave it at a quarter turn.
    spin.CloseWithResetZero();
    EXPECT_FALSE(spin.IsOn);
    EXPECT_NEAR(vessa::Angle(spin.transform().localRotation(), vessa::Identity()), 0.f, 1e-3f);
}

TEST(ScreenHelpers, FingerSlidesBetweenItsBoundaries) {
    vessa::testing::World world;
    vessa::Figment& f = world.Spawn("finger");
    // The x of 7 is there to be overwritten at the start, while y has to survive.
    f.transform().SetPosition({7, 2, 0});
    auto& finger = f.AddComponent<FingerAction>();
    finger.boundary = 0.05f;
    // Distance per frame, not per second: the first step already moves the full 0.01.
    finger.speed = 0.01f;
    world.Step();  // start puts it at x 0, then the first step left
    EXPECT_NEAR(f.transform().position().x, -0.01f, 1e-5f);
    EXPECT_FLOAT_EQ(f.transform().position().y, 2.f);
    float lowest = 0, highest = 0;
    // From -0.01 it takes 5 steps to the left end and 12 more to the right, so 40 steps visit
    // both.
    for (int i = 0; i < 40; ++i) {
        world.Step();
        lowest = std::min(lowest, f.transform().position().x);
        highest = std::max(highest, f.transform().position().x);
    }
    // The turn comes only after the boundary has been passed, so the finger reaches one step
    // beyond 0.05 on both sides.
    EXPECT_NEAR(lowest, -0.06f, 1e-4f);
    EXPECT_NEAR(highest, 0.06f, 1e-4f);
}

TEST(ScreenHelpers, RenderScaleDropsOnSlowGraphicsFrames) {
    struct Case {
        double gpuMs;
        bool resized;
    };
    // The limit lies between the two: 40 ms is still accepted, 45 ms is not.
    for (Case c : {Case{45, true}, Case{40, false}}) {
        SCOPED_TRACE(c.gpuMs);
        vessa::testing::World world;
        // Both managers are shared state, so the scale and timings of the previous case would
        // otherwise carry over. They are reset at the end as well, for the tests that follow.
        vessa::FrameTimingManager::Reset();
        vessa::ScalableBufferManager::Reset();
        // The first timing stays at 5 in both cases, so only the graphics time can cause the
        // difference.
        vessa::FrameTimingManager::SetMeasuredTimings(5, c.gpuMs);
        auto& scaler = world.Spawn("route").AddComponent<DynamicResolutionUtilis>();
        for (int route = 1; route <= 3; ++route) {
            // Called once per route with a frame after it, so the loop counter stands for routes
            // and not for time.
            scaler.CheckIsDetermineResolution();
            world.Step();
        }
        EXPECT_EQ(vessa::ScalableBufferManager::resizeCount(), 0);  // timings are fetched from the third route on
        for (int route = 4; route <= 6; ++route) {
            scaler.CheckIsDetermineResolution();
            world.Step();
        }
        if (c.resized) {
            // The two directions are scaled separately, and the height gives up far more than the
            // width.
            EXPECT_FLOAT_EQ(vessa::ScalableBufferManager::widthScaleFactor(), 0.9f);
            EXPECT_FLOAT_EQ(vessa::ScalableBufferManager::heightScaleFactor(), 0.5f);
        } else {
            // Fast frames must not lead to a resize at all, not even one to full scale.
            EXPECT_EQ(vessa::ScalableBufferManager::resizeCount(), 0);
            EXPECT_FLOAT_EQ(vessa::ScalableBufferManager::heightScaleFactor(), 1.f);
        }
        vessa::FrameTimingManager::Reset();
        vessa::ScalableBufferManager::Reset();
    }
}
