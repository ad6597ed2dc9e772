/*
 * Runs the player's own racer on top of BaseCharacterController, adding input, HUD messages,
 * sounds, cameras and speed lines around the base steps. Initialize chooses the motorcycle and
 * rider details that InitalizeVehicle and InitializeCharacter build from, OpenCharacterControl
 * attaches the input, and LaunchGo starts the periodic routines. A few flags join the parts:
 * touches leave the speed alone during a boost and only record isTouching, which the end of the
 * prop boost and the landing read to choose the next speed. A crash detaches cameras and steering
 * animations, and ResurrectRevive attaches them again.
 */
#include "game/racing/racers/MainCharacterController.h"
#include "engine/core/ComponentRegistration.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/RefJson.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/VirtualCamera.h"
#include "engine/spline/SplineFollower.h"
#include "framework/event/EventKit.h"
#include "game/racing/input/InputEvents.h"
#include "game/racing/racers/AICharacterController.h"
#include "game/racing/data/AllCharacterDetailsSO.h"
#include "game/racing/data/AllMotoDetailsSO.h"
#include "game/racing/input/InputHandler.h"
#include "game/racing/LevelManager.h"
#include "game/racing/ResLoader.h"
#include "game/racing/racers/BaseCharacterMovingX.h"
#include "game/racing/racers/Character.h"
#include "game/racing/racers/LogText.h"
#include "game/racing/racers/Setting.h"
#include "game/racing/racers/SpeedLines.h"
#include "game/racing/racers/Vehicle.h"
#include "game/screens/UIMessage.h"
#include "game/services/App.h"
#include "game/services/ArchiveKit.h"
#include "game/services/AttributeKit.h"
#include "game/services/Blackboard.h"
#include "game/services/GameMessage.h"
#include "game/services/Sounds.h"
#include "game/services/TrackEventManager.h"
#include "sdk/core/OstraSdk.h"

using Ferno::Harrowdale::BaseCharacterController;
using Harrowdale::GameMessage;
using Harrowdale::SoundName;
using Harrowdale::TaskMessage;
using Harrowdale::UIMessage;
using Project_Assets::Scripts::Global::LevelState;
using Project_Assets::Scripts::Global::ResLoader;
using namespace General_Framework::InputModule::Events;

namespace {
using Ferno::Harrowdale::LogText::Bool;
using Ferno::Harrowdale::LogText::Num;

// Without a manager the state is None, so the loops that wait on Gaming end instead of failing.
LevelState StateNow() {
    LevelManager* manager = LevelManager::Instance();
    return manager ? manager->CurrentLevelState() : LevelState::None;
}

Harrowdale::Sounds& Sfx() { return Harrowdale::Sounds::Instance(); }
void Vibrate(const char* milliseconds) { Ostra::OstraSdk::Instance()->PhoneVibrate(milliseconds); }

// The first motorcycle or rider of the blackboard's lists with that id; nullptr when none.
const VehicleDetailsSO* GetMoto(int32_t id) {
    Harrowdale::Blackboard* board = Harrowdale::App::Blackboard();
    // A missing blackboard, a list of another type and an unknown id all end in nullptr, which
    // Initialize answers with its fallback.
    auto* list = board ? dynamic_cast<AllMotoDetailsSO*>(board->motoDetails.get()) : nullptr;
    return list ? list->Find(id) : nullptr;
}
const Ferno::Harrowdale::CharacterDetailsSO* GetCharacter(int32_t id) {
    Harrowdale::Blackboard* board = Harrowdale::App::Blackboard();
    auto* list = board ? dynamic_cast<AllCharacterDetailsSO*>(board->characterDetails.get()) : nullptr;
    return list ? list->Find(id) : nullptr;
}

}  // namespace

void MainCharacterController::Start() {
    isSelf = true;
    BrindleEvent::EventOperation copy = EventOperation;
    copy.Register(*this);
}

// The input handlers and event proxies capture this, so both sets are let go before the racer
// disappears.
void MainCharacterController::OnDestroy() {
    UnsubscribeInput();
    EventOperation.Release();
}

void MainCharacterController::Update() { BaseCharacterController::Update(); }

std::vector<BrindleEvent::ProxyPtr> MainCharacterController::eventProxies() {
    using BrindleEvent::Proxy;
    // The manager and the level id are looked up when the message arrives, not when the proxies
    // are made, so the rebuild uses the level that is current then.
    auto rebuild = [] {
        if (LevelManager* manager = LevelManager::Instance())
            manager->InitializeLevel(Harrowdale::ArchiveKit::currentLevelId());
    };
    return {
        Proxy<UIMessage::ComfirmSelectMotor>([rebuild](const auto&) { rebuild(); }),
        Proxy<UIMessage::ComfirmSelectDriver>([rebuild](const auto&) { rebuild(); }),
        Proxy<GameMessage::OpenShield>([this](const auto&) {
            ActiveShield();
            ActiveShieldVaildState();
        }),
    };
}

// ---- building and launching ----

void MainCharacterController::Initialize(vessa::SplineComputer* curvex) {
    const CurrentCharacterDetailsSO* fallback = currentCharacterDetails.get();
    activeVehicleDetails = GetMoto(Harrowdale::ArchiveKit::motor());
    activeCharacterDetails = GetCharacter(Harrowdale::ArchiveKit::driver());
    // Motorcycle and rider fall back separately: a saved motor that is found stays in use even
    // when the saved driver is not, and only the driver then comes from currentCharacterDetails.
    if (!activeVehicleDetails && fallback) activeVehicleDetails = fallback->vehicleDetails.get();
    if (!activeCharacterDetails && fallback) activeCharacterDetails = fallback->characterDetails.get();
    isAi = false;
    if (fallback) bornPosition = fallback->bornPosition;
    // These two values scale the axis input in OnInputAxisMove; without details they keep what
    // they held before.
    if (activeVehicleDetails) {
        horizontalSpeed = activeVehicleDetails->horizontalMoveSpeed;
        horizontalMoveSensitivity = activeVehicleDetails->horizontalMoveSensitivity;
    }
    BaseCharacterController::Initialize(curvex);
    ShowSpeedLines(false);
    // The chase camera starts at priority 10 and the win camera at 0; ActiveFollowerOnEndReached
    // later turns this round.
    SetVirtualCmCameraFollowAndLookAt(&transform(), characterVirtualCamera.get(), 10);
    SetVirtualCmCameraFollowAndLookAt(&transform(), winVirtualCamera.get(), 0);
    // The shield is switched off both as an object and on the blackboard, so a rebuilt level does
    // not carry over the shield state of the last run.
    if (vessa::Transform* shield = shieldObj.get()) shield->figment().SetActive(false);
    if (Harrowdale::Blackboard* board = Harrowdale::App::Blackboard()) board->currenShieldState = ShieldState::Closed;
    vessa::Debug::Log("初始化完成------------");
}

void MainCharacterController::InitalizeVehicle() {
    const VehicleDetailsSO* asset = activeVehicleDetails;
    // Without details no motorcycle is generated and the speeds stay as they were.
    if (!asset) return;
    const int32_t top = Harrowdale::AttributeKit::GetMaxSpeed(asset->vehicleId);
    const int32_t acc = Harrowdale::AttributeKit::GetAcceleration(asset->vehicleId);
    const bool isDev = ResLoader::Config().isDev;
    // An attribute of 0 means there is none, so the asset's speed is used; a development
    // configuration uses the asset in any case. With an asset speed of 90, a top of 120 gives 120,
    // a top of 0 gives 90, and isDev gives 90 for both. All three maximum speeds start out equal.
    originMaxSpeed = currentMaxSpeed = accelerateBeforMaxSpeed =
        (top == 0 || isDev) ? asset->vehicleMaxSpeed : static_cast<float>(top);
    // The same rule as for the top speed, with the test written the other way round.
    originAcceleration = currentAcceleration =
        (acc != 0 && !isDev) ? static_cast<float>(acc) : asset->vehicleAcceleration;
    brakeSpeed = asset->brakeSpeed;
    vehicleMaxGroundFriction = asset->maxGroundFriction;
    StartRoutine(GeneratVehicle(asset));
}

void MainCharacterController::InitializeCharacter() { StartRoutine(GenerateCharcter(activeCharacterDetails)); }

void MainCharacterController::LaunchGo() {
    // The throttle counts as held from the start, before any touch, so a landing before the first
    // release keeps most of the speed instead of braking to 0.
    isTouching = true;
    LaunchVeicle();
    StartUpdateRouteDistanceCoroutine();
    PublishStatistics(false, false, false);
}

// The obstacle loop tests for the Gaming state before its first message, so the level must be in
// that state by the time the loop begins.
void MainCharacterController::LaunchVeicle() {
    BaseCharacterController::LaunchVeicle();
    StartSendCreateObstacleCoroutine();
    StartPlayerAccelerateSoundCoroutine();
}

double MainCharacterController::GetCurrentDistancePercent() const {
    // Without a follower the racer reads as standing at the start of the route.
    return activeFollower ? activeFollower->GetPercent() : 0.0;
}

// ---- throttle and steering ----

void MainCharacterController::OpenCharacterControl() {
    BaseCharacterController::OpenCharacterControl();
    InputHandler* input = InputHandler::Instance();
    if (!input) return;
    // Subscribed once: opening control again adds no second handler.
    if (!beginToken_ && input->inputTouchBeginEvent) {
        // The event is remembered with its token, because UnsubscribeInput must remove the handler
        // from the very object it was added to.
        beginSource_ = input->inputTouchBeginEvent;
        beginToken_ = beginSource_->OnInputTouchBegin.Add(
            [this](TouchBegin& s, const InputTouchBeginEventArgs& a) { OnInputTouchBegin(s, a); });
    }
    if (!moveToken_ && input->inputTouchMoveEvent) {
        moveSource_ = input->inputTouchMoveEvent;
        moveToken_ = moveSource_->OnInputTouchMove.Add(
            [this](TouchMove& s, const InputTouchMoveEventArgs& a) { OnInputTouchMove(s, a); });
    }
    if (!releaseToken_ && input->inputTouchReleaseEvent) {
        releaseSource_ = input->inputTouchReleaseEvent;
        releaseToken_ = releaseSource_->OnInputTouchRelease.Add(
            [this](TouchRelease& s, const InputTouchReleaseEventArgs& a) { OnInputTouchRelease(s, a); });
    }
    if (!axisToken_ && input->inputAxisMoveEvent) {
        axisSource_ = input->inputAxisMoveEvent;
        axisToken_ = axisSource_->OnInputAxisMove.Add(
            [this](AxisMove& s, const InputAxisMoveEventArgs& a) { OnInputAxisMove(s, a); });
    }
}

void MainCharacterController::CloseCharacterControl() {
    BaseCharacterController::CloseCharacterControl();
    UnsubscribeInput();
}

void MainCharacterController::UnsubscribeInput() {
    if (beginToken_ && beginSource_) beginSource_->OnInputTouchBegin.Remove(beginToken_);
    if (moveToken_ && moveSource_) moveSource_->OnInputTouchMove.Remove(moveToken_);
    if (releaseToken_ && releaseSource_) releaseSource_->OnInputTouchRelease.Remove(releaseToken_);
    if (axisToken_ && axisSource_) axisSource_->OnInputAxisMove.Remove(axisToken_);
    // Zeroed tokens let OnDestroy follow CloseCharacterControl without removing anything twice,
    // and let OpenCharacterControl subscribe again.
    beginToken_ = moveToken_ = releaseToken_ = axisToken_ = 0;
}

void MainCharacterController::OnInputTouchBegin(TouchBegin&, const InputTouchBeginEventArgs&) {
    isTouching = true;
    vessa::Debug::Log([&] { return std::string("InputTouchBeginEvent_OnInputTouchBegin---------") + Bool(isTouching); });
    // During either boost the touch is only recorded in isTouching, so that it does not start a
    // competing acceleration.
    if (!isAccelerateBuffVaild && !isNitrogenAccelerateing) StartAccelerateCoroutine();
}

void MainCharacterController::OnInputTouchMove(TouchMove&, const InputTouchMoveEventArgs& args) {
    vessa::Debug::Log([&] { return std::string("InputTouchMoveEvent_OnInputTouchMove---------") + Bool(isTouching); });
    if (!args.touchInfo) return;
    const int width = vessa::Screen::width();
    // Keeps the division below from running on a width of zero.
    if (width <= 0) return;
    // The move is measured against the screen width, so the same share of the screen steers
    // equally at each resolution: 54 pixels on a width of 1080 give 0.05.
    const float axis = args.touchInfo->MovePixelsLast().x / static_cast<float>(width);
    if (auto* steering = baseCharacterMovingX.get()) steering->TryMove(axis);
}

void MainCharacterController::OnInputTouchRelease(TouchRelease&, const InputTouchReleaseEventArgs&) {
    isTouching = false;
    vessa::Debug::Log([&] { return std::string("放手  ") + Bool(isNitrogenAccelerateing) + "  " + Bool(isAccelerateBuffVaild) + "  "; });
    // A release during a boost does not slow the racer yet; EndAcceleratePropBuff finds isTouching
    // false and starts the deceleration then.
    if (!isAccelerateBuffVaild && !isNitrogenAccelerateing) StartDecelerateCoroutine(0);
}

void MainCharacterController::OnInputAxisMove(AxisMove&, const InputAxisMoveEventArgs& args) {
    // Axis input moves the follower's offset directly, while touches steer through
    // baseCharacterMovingX. An axis of 0.5 with sensitivity 0.2 and speed 3 shifts the offset by
    // 0.3.
    VehicleHorizontalDrive(args.axisMoveVal * horizontalMoveSensitivity * static_cast<float>(horizontalSpeed));
}

void MainCharacterController::VehicleHorizontalDrive(float value) {
    vessa::SplineFollower* follower = activeFollower.get();
    if (!follower) return;
    // The sum is clamped, not the step: at 3.9 with a right border of 4, a step of 0.3 stops at 4
    // instead of being refused.
    follower->motion.offset.x = vessa::Mathf::Clamp(follower->motion.offset.x + value, leftBorder, rightBorder);
}

void MainCharacterController::HorizontalMove(float inputOffset, float sensitivity, float speed) {
    VehicleHorizontalDrive(inputOffset * sensitivity * speed);
}

void MainCharacterController::StartAccelerateCoroutine() {
    StartPlayerAccelerateSoundCoroutine();
    BaseCharacterController::StartAccelerateCoroutine();
}

void MainCharacterController::StartDecelerateCoroutine(float targetSpeed) {
    // Placed in the override so that a release, the end of a prop boost and a landing all get the
    // same sound.
    StartPlayerDecelerateSound();
    BaseCharacterController::StartDecelerateCoroutine(targetSpeed);
}

// ---- HUD ----

void MainCharacterController::SetFollowSpeed(float speed, bool isStopAccelerateCoroutine,
                                             bool isStopdecelerateCoroutine, bool nitrogenAffect) {
    BaseCharacterController::SetFollowSpeed(speed, isStopAccelerateCoroutine, isStopdecelerateCoroutine, nitrogenAffect);
    // Published after the base call, so the HUD gets the speed as the base has left it.
    PublishSpeed();
}

void MainCharacterController::PublishSpeed() const {
    const float scale = ResLoader::Config().UIShowScaleMultiple;
    UIMessage::RefreshMotoSpeedUI msg;
    // Rounded up, so that a slow crawl does not show as 0: a speed of 10.2 at scale 2 is 20.4 and
    // shows 21. The maximum is rounded the same way, so equal speeds show equal numbers.
    msg.speed = static_cast<int32_t>(std::ceil(currentSpeed * scale));
    msg.maxSpeed = static_cast<int32_t>(std::ceil(currentMaxSpeed * scale));
    BrindleEvent::EventKit::Publish(msg);
}

void MainCharacterController::UpdateCurrentRank(int32_t rankValue) {
    BaseCharacterController::UpdateCurrentRank(rankValue);
    // Sends the stored currentRank, not the argument, so the HUD shows what the base call kept.
    BrindleEvent::EventKit::Publish(UIMessage::RefreshRankUI{currentRank});
}

void MainCharacterController::StartSendCreateObstacleCoroutine() {
    // Launch and revive both come through here; stopping the earlier routine keeps two loops from
    // asking for obstacles side by side.
    if (sendCreateObstacleCoroutine) StopRoutine(sendCreateObstacleCoroutine);
    sendCreateObstacleCoroutine = StartRoutine(SendCreateObstacle());
}

vessa::Routine MainCharacterController::SendCreateObstacle() {
    // A crash or the finish ends the loop for good, and ResurrectRevive has to start a new one.
    // The first message goes out before the first wait.
    while (StateNow() == LevelState::Gaming && !isAccidented && !isEndReach) {
        const auto distance = static_cast<float>(GetSplineDistance());
        BrindleEvent::EventKit::Publish(GameMessage::CreateObstacle{distance});
        vessa::Debug::Log([&] { return "发送CreateObstacle 消息 " + Num(distance); });
        co_await vessa::WaitForSeconds(CreateObstacleEventFrequency);
    }
}

void MainCharacterController::StartUpdateRouteDistanceCoroutine() {
    // This loop does not look at isAccidented, so it may still be running after a crash; without
    // the stop, a revive would leave two of them.
    if (updateRouteDistanceCoroutine) StopRoutine(updateRouteDistanceCoroutine);
    updateRouteDistanceCoroutine = StartRoutine(UpdateRouteDistance());
}

vessa::Routine MainCharacterController::UpdateRouteDistance() {
    while (StateNow() == LevelState::Gaming) {
        // The starting z is taken off, so progress counts from where the racer was placed: 0.25 of
        // a 2000 route with a start at 20 gives 480, and a progress of 0.24.
        currentDistance = GetCurrentDistancePercent() * totalRouteLength - bornPosition.z;
        UIMessage::RefreshGameProgressUI msg;
        // A route length of 0 reports no progress instead of dividing by zero.
        msg.gameProgress = totalRouteLength > 0 ? static_cast<float>(currentDistance / totalRouteLength) : 0.f;
        BrindleEvent::EventKit::Publish(msg);
        co_await vessa::WaitForSeconds(1.f);
    }
}

// ---- boosts and landing ----

void MainCharacterController::ShowSpeedLines(bool show) {
    if (SpeedLines* lines = speedLines.get()) lines->Show(show);
}

void MainCharacterController::StartAcceleratePropBuffCoroutine() {
    BaseCharacterController::StartAcceleratePropBuffCoroutine();
    ShowSpeedLines(true);
    Sfx().PlayNormalSound(SoundName::moto_02, true);
    // The nitrogen boost has already played this sound when it started, so a prop picked up during
    // it does not play it again.
    if (!isNitrogenAccelerateing) Sfx().Play(SoundName::nitrogen);
}

void MainCharacterController::StartNitrogenBuffCoroutine(float buffTime) {
    BaseCharacterController::StartNitrogenBuffCoroutine(buffTime);
    ShowSpeedLines(true);
    Sfx().Play(SoundName::nitrogen);
    Sfx().PlayNormalSound(SoundName::moto_02, true);
}

void MainCharacterController::EndAcceleratePropBuff() {
    BaseCharacterController::EndAcceleratePropBuff();
    ShowSpeedLines(false);
    // Makes up for a release that OnInputTouchRelease passed over during the boost; with the
    // finger still down no deceleration starts here.
    if (!isTouching) StartDecelerateCoroutine(0);
}

void MainCharacterController::FallToGround() {
    BaseCharacterController::FallToGround();
    // Landing with the throttle held costs 3 percent, so 100 slows towards 97; without it the
    // racer slows towards 0.
    StartDecelerateCoroutine(isTouching ? currentSpeed * 0.97f : 0.f);
}

// ---- contacts, crash, revive ----

void MainCharacterController::DealHitAiCar(vessa::Collider& collider) {
    // The other collider's position in this racer's own space, where x is the sideways distance;
    // only the slow contact below uses it.
    const float x = transform().InverseTransformPoint(collider.transform().position()).x;
    auto* rider = collider.figment().GetComponentInParent<AICharacterController>(true);
    if (!rider) return;
    // The player's speed is tested first. Taking a limit of 100 as an example: a player at 120
    // wrecks the rider; a player at 80 against a rider at 60 is a light contact; a player at 80
    // against a rider at 100 takes the collision. A player at exactly 100 is not above the limit
    // and falls to the later cases.
    if (currentSpeed > Setting::CollionDiedSpeed) {
        // A rider already down is not wrecked, felt or counted again.
        if (rider->isAccidented) return;
        rider->OnCollisionObstacle();
        Vibrate("200");
        BrindleEvent::EventKit::Publish(TaskMessage::MotorCollision{});
        Sfx().Play(SoundName::collision_light);
    } else if (rider->currentSpeed < Setting::CollionDiedSpeed) {
        // Only contacts less than half the check box from the centre count: for a width of 2, an x
        // of 0.9 does and 1.0 does not.
        if (std::fabs(x) < _motoCheckBoxSize.x * 0.5f) OnMindCollisonWithOtherCar(*rider, x);
    } else {
        OnCollisionObstacle();
        // The player is hit in any case, but a rider in either boost is spared.
        if (!rider->isAccelerateBuffVaild && !rider->isNitrogenAccelerateing) rider->OnCollisionObstacle();
    }
}

void MainCharacterController::CollisionAccidented() {
    if (isAccidented) return;  // one crash, one report
    BaseCharacterController::CollisionAccidented();
    Sfx().Play(SoundName::collision_light);
    Vibrate("500");
    // Both cameras let go of the racer, so they no longer follow it through the crash.
    ClearVirtualCmCameraFollowAndLookAt(characterVirtualCamera.get());
    ClearVirtualCmCameraFollowAndLookAt(winVirtualCamera.get());
    // The rider and motorcycle stop reacting to steering until ResurrectRevive subscribes them
    // again.
    if (Character* rider = activeCharater.get()) rider->CancelCharacterInputSubscription();
    if (Vehicle* body = activeVehicle.get()) body->CancelVehicleInputSubscription();
    Sfx().StopNormalSound();
    ShowSpeedLines(false);
    Mossgate::LevelEvent::Send(Mossgate::LevelEvent::ConditionType::die);
}

void MainCharacterController::ResurrectRevive() {
    BaseCharacterController::ResurrectRevive();
    // Only the chase camera is given back its target; the win camera gets one at the finish.
    SetVirtualCmCameraFollowAndLookAt(&transform(), characterVirtualCamera.get(), 10);
    // The crash ended the obstacle loop, and the new one runs only if isAccidented is clear at its
    // first test, so it is started after the base revive.
    StartSendCreateObstacleCoroutine();
    StartUpdateRouteDistanceCoroutine();
    if (Character* rider = activeCharater.get()) rider->AddCharacterInputSubscription();
    if (Vehicle* body = activeVehicle.get()) body->AddVehicleInputSubscription();
    isReviving = true;
    // The racer may be destroyed within the half second before the call runs, so the callback
    // holds a Ref and checks it instead of using a raw this.
    vessa::Ref<MainCharacterController> self(this);
    Invoke([self] {
        if (MainCharacterController* racer = self.get()) racer->ReviveCompetetd();
    }, 0.5f);
}

// ---- finish ----

void MainCharacterController::ActiveFollowerOnEndReached(double endDis) {
    // Sent before the base step, so the statistics do not depend on what that step changes.
    PublishStatistics(false, false, true);
    BaseCharacterController::ActiveFollowerOnEndReached(endDis);
    // The rank is sent again because the base step may have settled it anew.
    BrindleEvent::EventKit::Publish(UIMessage::RefreshRankUI{currentRank});
    ClearVirtualCmCameraFollowAndLookAt(characterVirtualCamera.get());
    // The win camera takes over at 10, after the line above has dropped the chase camera to -1.
    SetVirtualCmCameraFollowAndLookAt(&transform(), winVirtualCamera.get(), 10);
    if (Character* rider = activeCharater.get()) rider->CancelCharacterInputSubscription();
    if (Vehicle* body = activeVehicle.get()) body->CancelVehicleInputSubscription();
    // Leaving Gaming also lets the obstacle and distance loops end at their next test.
    if (LevelManager* manager = LevelManager::Instance()) manager->SwitchLevelState(LevelState::EndSprint);
    Sfx().StopNormalSound();
    // The music is stopped before the settlement sound starts, so the two do not overlap; without
    // a blackboard its name is unknown and it is left alone.
    if (Harrowdale::Blackboard* board = Harrowdale::App::Blackboard()) Sfx().StopSound(board->currentBgm);
    Sfx().Play(SoundName::Settlement);
    ShowSpeedLines(false);
}

void MainCharacterController::OnReachWinOrFail() {
    BaseCharacterController::OnReachWinOrFail();
    if (LevelManager* manager = LevelManager::Instance()) manager->OnLevelWinEnd();
}

// ---- cameras ----

void MainCharacterController::SetVirtualCmCameraFollowAndLookAt(vessa::Transform* target,
                                                                vessa::VirtualCamera* virtualCamera, int priority) {
    // A camera left unset in the scene is skipped, so callers need not check. An empty target is
    // allowed and makes the camera let go.
    if (!virtualCamera) return;
    virtualCamera->SetFollow(target);
    virtualCamera->SetLookAt(target);
    virtualCamera->SetPriority(priority);
}

void MainCharacterController::ClearVirtualCmCameraFollowAndLookAt(vessa::VirtualCamera* virtualCamera) {
    // -1 lies below both priorities given in Initialize, so a cleared camera ranks behind one that
    // is still in use.
    SetVirtualCmCameraFollowAndLookAt(nullptr, virtualCamera, -1);
}

void MainCharacterController::ClearAllVirtualCmCameraFollowAndLookAt() {
    ClearVirtualCmCameraFollowAndLookAt(characterVirtualCamera.get());
    ClearVirtualCmCameraFollowAndLookAt(winVirtualCamera.get());
}

// ---- operations a scene may bind ----

void MainCharacterController::SetActiveCharacterDetails(int32_t id) { activeCharacterDetails = GetCharacter(id); }
// Unlike Initialize there is no fallback: an unknown id leaves nullptr, and InitalizeVehicle then
// does nothing.
void MainCharacterController::SetActiveVehicleDetails(int32_t id) { activeVehicleDetails = GetMoto(id); }

void MainCharacterController::StartInertiaCoroutine() {
    isInAir = true;
    if (Character* rider = activeCharater.get()) rider->transform().SetLocalScale({0.2f, 0.2f, 0.2f});
    // A stopped Inertia does not reach its last line, so isInAir stays true and the new routine
    // climbs on from the current height.
    if (inertiaCoroutine) StopRoutine(inertiaCoroutine);
    inertiaCoroutine = StartRoutine(Inertia());
}

vessa::Routine MainCharacterController::Inertia() {
    vessa::SplineFollower* follower = activeFollower.get();
    if (follower) {
        // Steps are counted in frames, not seconds: 0.2 a frame takes about 50 frames from 0 up to
        // 10 and about 50 more back down.
        while (follower->motion.offset.y < 10) {
            follower->motion.offset.y += 0.2f;
            co_await vessa::WaitForNextFrame{};
        }
        while (follower->motion.offset.y > 0) {
            follower->motion.offset.y -= 0.2f;
            co_await vessa::WaitForNextFrame{};
        }
    }
    // Reached without a follower too, so isInAir does not stay set when there is nothing to lift.
    isInAir = false;
}

VESSA_COMPONENT(MainCharacterController, "MainCharacterController",
                (shieldObj, bornPosition, explosionForce, explosionRadius, upwardsModifier, characterVirtualCamera,
                 winVirtualCamera, currentCharacterDetails, speedLines, CreateObstacleEventFrequency))
VESSA_COMPONENT(CharacterInputControl, "CharacterInputControl", (mainCharacterController))
