/*
 * Carries a racer along a spline: the follower advances it, and the follower's motion offset holds
 * its sideways place and height. Initialize builds it, LaunchVeicle starts the climb, and routines
 * for climb, braking, boosts and ramps then share currentSpeed and currentMaxSpeed through
 * SetFollowSpeed. While the level is in its Gaming state, a box query per frame and the trigger
 * callbacks turn contacts into bumps, boosts or crashes. A crash hands the body to physics until
 * the revive returns it to the spline; the finish stops the routines, leaves the spline and runs
 * the racer to its podium place.
 */
#include "game/racing/racers/BaseCharacterController.h"
#include "engine/core/ComponentRegistration.h"

#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/core/Debug.h"
#include "engine/core/Figment.h"
#include "engine/core/RefJson.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineFollower.h"
#include "framework/event/EventKit.h"
#include "game/racing/racers/BaseCharacterMovingX.h"
#include "game/racing/racers/Character.h"
#include "game/racing/racers/LogText.h"
#include "game/racing/racers/Vehicle.h"
#include "game/racing/racers/VehicleLean.h"
#include "game/racing/racers/VehicleWheel.h"
#include "game/racing/track/ImpactRestore.h"
#include "game/racing/LevelManager.h"
#include "game/racing/ResLoader.h"
#include "game/services/App.h"
#include "game/services/Blackboard.h"
#include "game/services/AttributeKit.h"
#include "game/services/GameMessage.h"
#include "game/services/Sounds.h"
#include "sdk/core/OstraSdk.h"

namespace Ferno::Harrowdale {

using ::Harrowdale::GameMessage;
using ::Harrowdale::SoundName;
using ::Harrowdale::TaskMessage;
using Project_Assets::Scripts::Global::ResLoader;

namespace {
using LogText::Bool;
using LogText::Num;

using Project_Assets::Scripts::Global::LevelState;

bool IsGaming() {
    LevelManager* manager = LevelManager::Instance();
    return manager && manager->CurrentLevelState() == LevelState::Gaming;
}

// Layer indices of the track's contact objects, looked up once.
struct ContactLayers {
    int accelerate = vessa::LayerMask::NameToLayer("Accelerate");
    int slope = vessa::LayerMask::NameToLayer("Slope");
    int aiCar = vessa::LayerMask::NameToLayer("AICar");
    int mainCharacter = vessa::LayerMask::NameToLayer("MainCharacter");
};
const ContactLayers& Layers() {
    static const ContactLayers layers;
    return layers;
}

// The breakable piece a trigger belongs to: on the collider's object or above it.
::Harrowdale::ImpactRestore* BreakableOf(vessa::Collider& collider) {
    return collider.figment().GetComponentInParent<::Harrowdale::ImpactRestore>(true);
}
}  // namespace

void BaseCharacterController::Awake() {
    rb = GetComponent<vessa::Rigidbody>();
    boxCollider = GetComponent<vessa::BoxCollider>();
    activeFollower = GetComponent<vessa::SplineFollower>();
    baseCharacterMovingX = GetComponent<BaseCharacterMovingX>();
}

int BaseCharacterController::CompareTo(const BaseCharacterController& other) const {
    double mine = activeFollower ? activeFollower->GetPercent() : 0.0;
    double theirs = other.activeFollower ? other.activeFollower->GetPercent() : 0.0;
    return theirs < mine ? -1 : (theirs > mine ? 1 : 0);
}

int32_t BaseCharacterController::VehicleIdOrZero() const { return activeVehicle ? activeVehicle->vehicleId : 0; }

void BaseCharacterController::PublishStatistics(bool accidented, bool accelerateBuff, bool endReach) const {
    if (isAi) return;
    GameMessage::GameStatistics stats;
    stats.isAccidented = accidented;
    stats.isAccelerateBuffVaild = accelerateBuff;
    stats.isEndReach = endReach;
    BrindleEvent::EventKit::Publish(stats);
}

// Sets a racer up for a race, and can be called again for the next one. The order matters: the
// route length comes before the start point divided by it, old routines end before new ones start,
// and steering comes late because it takes the new vehicle's lean and handling.
void BaseCharacterController::Initialize(vessa::SplineComputer* curvex) {
    activeCurvex = curvex;
    isTouching = false;
    currentShieldState = ShieldState::None;
    isNitrogenAccelerateing = false;
    isAccelerateBuffVaild = false;
    deathPercent = 0;
    currentSpeed = 0;
    totalRouteLength = curvex ? curvex->CalculateLength(0.0, 1.0) : 0.0;
    transform().SetPosition(GetStartBornPositionOnSpline());
    float roadWidth = ResLoader::Config().roadWidth;
    leftBorder = -0.5f * roadWidth;
    rightBorder = 0.5f * roadWidth;
    isAccidented = isReviving = isEndReach = false;
    // -1 stands for no place yet, so the first ranking plays no overtaking animation.
    currentRank = lastRank = -1;
    isLocatedLeftBorder = isLocatedRightBorder = false;
    PublishStatistics(false, false, false);
    SetCurvexRider();
    // Has to precede the two builders: it stops the racer's routines, and vehicle and rider are
    // built inside routines.
    ClearCharacterAndVehicle();
    InitalizeVehicle();
    InitializeCharacter();
    SetFollowSpeed(currentSpeed, true, true, true);
    if (BaseCharacterMovingX* steering = baseCharacterMovingX.get()) {
        Vehicle* vehicle = activeVehicle.get();
        steering->Initialize(vehicle ? vehicle->vehicleLean.get() : nullptr, activeFollower.get(),
                             vehicle ? ::Harrowdale::AttributeKit::GetHandling(vehicle->vehicleId) : 0);
    }
    OpenCharacterControl();
}

void BaseCharacterController::SetCurvexRider() {
    vessa::SplineFollower* follower = activeFollower.get();
    if (!follower) return;
    follower->SetSpline(activeCurvex.get());
    follower->follow = true;
    follower->SetPercent(GetStartBornPerentOnSpline());
    follower->motion.offset = {bornPosition.x, bornPosition.y};
    follower->updateMethod = vessa::SplineFollower::UpdateMethod::Update;
    // Initialize may run again with the same follower, so the listener is added once; a second one
    // would run the finish twice. It reaches the racer through a Ref and does nothing when that
    // gives null.
    if (!endReachedListener_) {
        vessa::Ref<BaseCharacterController> self(this);
        endReachedListener_ = follower->AddEndReachedListener([self](double endDis) {
            if (BaseCharacterController* racer = self.get()) racer->ActiveFollowerOnEndReached(endDis);
        });
    }
}

// bornPosition.z is a distance along the route, x and y an offset from it: z = 25 on a route of
// 500 gives the fraction 0.05. The offset is added along the world axes here, while SetCurvexRider
// hands it to the follower as its motion offset.
vessa::Vector3 BaseCharacterController::GetStartBornPositionOnSpline() const {
    const vessa::SplineComputer* spline = activeCurvex.get();
    if (!spline) {
        vessa::Debug::LogError("不存在路线");
        return vessa::Vec3::zero;
    }
    double percent = totalRouteLength > 0 ? bornPosition.z / totalRouteLength : 0.0;
    return spline->EvaluatePosition(percent) + vessa::Vector3{bornPosition.x, bornPosition.y, 0.f};
}

double BaseCharacterController::GetStartBornPerentOnSpline() const {
    vessa::Debug::Log([&] { return "bornPosition.z  " + Num(bornPosition.z) + "  totalRouteLength  " + Num(totalRouteLength) + "  " +
                      name(); });
    // A route of no length keeps every racer at its start.
    return totalRouteLength > 0 ? bornPosition.z / totalRouteLength : 0.0;
}

void BaseCharacterController::ClearCharacterAndVehicle() {
    if (Vehicle* vehicle = activeVehicle.get()) vehicle->DestroyVehicle();
    activeVehicle.Reset();
    if (Character* rider = activeCharater.get()) rider->DestroyCharacter();
    activeCharater.Reset();
    StopAllRoutines();
}

// Everything happens ahead of the only wait, because Initialize reads activeVehicle right after
// starting this; work moved behind the wait would come too late for the steering and the rider's
// seat.
vessa::Routine BaseCharacterController::GeneratVehicle(const VehicleDetailsSO* vehicleDetails) {
    if (vehicleDetails) {
        vessa::Transform* body = vehicleDetails->GetVehicle(&transform());
        activeVehicle = body->figment().GetComponent<Vehicle>();
        activeVehicle->InitializeVehicle(*vehicleDetails, isAi);
    }
    co_await vessa::WaitForNextFrame{};
}

vessa::Routine BaseCharacterController::GenerateCharcter(const CharacterDetailsSO* characterDetails) {
    const vessa::Template* prefab = characterDetails ? characterDetails->characterPrefab.get() : nullptr;
    if (prefab) {
        vessa::Figment* made = vessa::Instantiate(*prefab, &transform(), false);
        if (vessa::Transform* holder = activeVehicle ? activeVehicle->GetCharacterHolder() : nullptr)
            made->transform().SetParent(holder, false);
        activeCharater = made->GetComponent<Character>();
        if (Character* rider = activeCharater.get()) rider->Initialie(isAi);
        else vessa::Debug::LogError("rider template \"" + prefab->address() + "\" carries no Character");
    }
    co_await vessa::WaitForNextFrame{};
}

void BaseCharacterController::LaunchVeicle() {
    if (Character* rider = activeCharater.get()) rider->LaunchCharacter();
    if (Vehicle* vehicle = activeVehicle.get()) vehicle->LaunchVehicle();
    StartAccelerateCoroutine();
}

// Updates follower, currentSpeed and wheels together. The first two flags stop the climb and the
// braking; a routine passes false for its own, so as not to stop itself. With nitrogenAffect true
// the whole call is dropped during a nitrogen boost, so the routines are not stopped either.
void BaseCharacterController::SetFollowSpeed(float speed, bool isStopAccelerateCoroutine,
                                             bool isStopdecelerateCoroutine, bool nitrogenAffect) {
    if (isNitrogenAccelerateing && nitrogenAffect) return;
    if (isStopAccelerateCoroutine && accelerateCoroutine) StopRoutine(accelerateCoroutine);
    if (isStopdecelerateCoroutine && decelerateCoroutine) StopRoutine(decelerateCoroutine);
    // With a limit of 50 a request for 60 gives 50 and one for -3 gives 0; a limit below 0 counts
    // as 0. Raise the limit first when the speed is to go above it.
    speed = vessa::Mathf::Clamp(speed, 0.f, std::max(0.f, currentMaxSpeed));
    if (vessa::SplineFollower* follower = activeFollower.get()) follower->SetFollowSpeed(speed);
    currentSpeed = speed;
    if (Vehicle* vehicle = activeVehicle.get())
        for (auto& wheel : vehicle->wheels)
            if (VehicleWheel* w = wheel.get()) w->SetSpeed(speed);
}

void BaseCharacterController::SetFollowSpeeToMaxSpeed() { SetFollowSpeed(currentMaxSpeed, true, true, true); }

void BaseCharacterController::ModifyMaxCurrentMaxSpeed(float maxSpeed) {
    currentMaxSpeed = maxSpeed;
    vessa::Debug::Log([&] { return "修改最大速度  " + std::string(Bool(isAi)) + "  " + std::to_string(VehicleIdOrZero()) + " " +
                      Num(maxSpeed) + " "; });
}

void BaseCharacterController::RecoverOriginMaxSpeedAndAcceleration() {
    currentMaxSpeed = originMaxSpeed;
    currentAcceleration = originAcceleration;
}

void BaseCharacterController::StartAccelerateCoroutine() {
    if (accelerateCoroutine) StopRoutine(accelerateCoroutine);
    accelerateCoroutine = StartRoutine(Accelerate());
}

// Each frame adds acceleration times frame time: from 10 with 5 and 0.02 s the speed becomes 10.1.
// The clamp in SetFollowSpeed makes the last step land exactly on the limit, which ends the loop;
// a racer already at its limit runs no step.
vessa::Routine BaseCharacterController::Accelerate() {
    vessa::Debug::Log([&] { return "开始加速----" + name() + "  currentSpeed  " + Num(currentSpeed) + "  currentMaxSpeed  " +
                      Num(currentMaxSpeed) + " "; });
    while (currentSpeed < currentMaxSpeed) {
        SetFollowSpeed(currentSpeed + currentAcceleration * vessa::Time::deltaTime(), false, true, true);
        co_await vessa::WaitForEndOfFrame{};
    }
}

void BaseCharacterController::StartDecelerateCoroutine(float targetSpeed) {
    if (decelerateCoroutine) StopRoutine(decelerateCoroutine);
    decelerateCoroutine = StartRoutine(Decelerate(targetSpeed));
}

// Brakes step by step and may end a little below the target: from 45.1 toward 45 with a brake of
// 20 and a 0.02 s frame the speed becomes 44.7. Each step also stops a running climb, so the two
// do not work against each other.
vessa::Routine BaseCharacterController::Decelerate(float targetSpeed) {
    vessa::Debug::Log([&] { return "减速---------------" + Num(targetSpeed) + "  isNitrogenAccelerateing " +
                      Bool(isNitrogenAccelerateing); });
    while (currentSpeed > targetSpeed) {
        SetFollowSpeed(currentSpeed - brakeSpeed * vessa::Time::deltaTime(), true, false, true);
        co_await vessa::WaitForEndOfFrame{};
    }
    vessa::Debug::Log([&] { return "减速到----" + Num(currentSpeed); });
    // The braking stopped the climb, so it is started again here if isTouching is set.
    if (isTouching) StartAccelerateCoroutine();
}

void BaseCharacterController::StartPlayerAccelerateSoundCoroutine() {
    if (playerAccelerateSoundCoroutine) StopRoutine(playerAccelerateSoundCoroutine);
    playerAccelerateSoundCoroutine = StartRoutine(PlayerAccelerateSound());
}

vessa::Routine BaseCharacterController::PlayerAccelerateSound() {
    ::Harrowdale::Sounds::Instance().PlayNormalSound(SoundName::moto_01, false);
    co_await vessa::WaitForSeconds(::Harrowdale::Sounds::Instance().GetSoundLength(SoundName::moto_01));
    ::Harrowdale::Sounds::Instance().PlayNormalSound(SoundName::moto_02, true);
}

void BaseCharacterController::StartPlayerDecelerateSound() {
    // Otherwise a pending moto_02 would start over the slowdown sound.
    if (playerAccelerateSoundCoroutine) StopRoutine(playerAccelerateSoundCoroutine);
    ::Harrowdale::Sounds::Instance().PlayNormalSound(SoundName::slowdown, false);
}

// A pad does nothing during a nitrogen boost, while StartNitrogenBuffCoroutine replaces a pad's
// boost. Both share one routine handle, so at most one boost is waiting to end.
void BaseCharacterController::StartAcceleratePropBuffCoroutine() {
    if (isNitrogenAccelerateing) return;
    PublishStatistics(false, true, false);
    // Saves the limit only when no boost is on. With a limit of 40 raised to 50, saving during the
    // boost would make 50 the value to return to, and the racer would stay faster for good.
    if (!isAccelerateBuffVaild && !isNitrogenAccelerateing) accelerateBeforMaxSpeed = currentMaxSpeed;
    if (acceleratePropBuffCoroutine) {
        isAccelerateBuffVaild = isNitrogenAccelerateing = false;
        StopRoutine(acceleratePropBuffCoroutine);
    }
    isAccelerateBuffVaild = true;
    vessa::Debug::Log([&] { return "赛车 " + name() + "  开始触发加速带加速  isAccelerateBuffVaild  " + Bool(isAccelerateBuffVaild); });
    acceleratePropBuffCoroutine = StartRoutine(AcceleratePropBuff(ResLoader::Config().acceleratePropDuration));
}

void BaseCharacterController::StartNitrogenBuffCoroutine(float buffTime) {
    if (!isAccelerateBuffVaild && !isNitrogenAccelerateing) accelerateBeforMaxSpeed = currentMaxSpeed;
    if (acceleratePropBuffCoroutine) {
        isAccelerateBuffVaild = isNitrogenAccelerateing = false;
        StopRoutine(acceleratePropBuffCoroutine);
    }
    acceleratePropBuffCoroutine = StartRoutine(AcceleratePropBuff(buffTime));
    // Set after the start because SetFollowSpeed drops calls while this is on: the routine's own
    // jump to the raised limit would be lost.
    isNitrogenAccelerateing = true;
}

// Common to pad and nitrogen boost. The limit goes up before the speed, which is clamped to it;
// without a vehicle the gain is 0 but the boost still runs its time.
vessa::Routine BaseCharacterController::AcceleratePropBuff(float duration) {
    const float boost = activeVehicle ? ::Harrowdale::AttributeKit::GetAccelerationNitrogen(activeVehicle->vehicleId) : 0.f;
    ModifyMaxCurrentMaxSpeed(currentMaxSpeed + boost);
    SetFollowSpeeToMaxSpeed();
    if (Vehicle* vehicle = activeVehicle.get()) vehicle->ShowSprintVFX(true);
    if (Character* rider = activeCharater.get()) rider->DealCharacterNitrogenSpritAnimator();
    vessa::Debug::Log([&] { return "赛车 " + name() + "  等待加速带buff结束  buffDuration  " + Num(duration); });
    co_await vessa::WaitForSeconds(duration);
    EndAcceleratePropBuff();
}

// The flags are cleared before SetFollowSpeed, which would otherwise drop the call after a
// nitrogen boost. The speed ends at the saved limit, not at the speed before the boost: entered at
// 30 with a limit of 40, the racer leaves at 40.
void BaseCharacterController::EndAcceleratePropBuff() {
    PublishStatistics(isAccidented, false, isEndReach);
    isAccelerateBuffVaild = isNitrogenAccelerateing = false;
    vessa::Debug::Log([&] { return "赛车 " + name() + "  加速带buff结束  isAccelerateBuffVaild  " + Bool(isAccelerateBuffVaild); });
    ModifyMaxCurrentMaxSpeed(accelerateBeforMaxSpeed);
    SetFollowSpeed(currentMaxSpeed, true, true, true);
    if (Vehicle* vehicle = activeVehicle.get()) vehicle->ShowSprintVFX(false);
}

void BaseCharacterController::StartSlopMoveCoroutine() {
    if (slopMoveCoroutine) StopRoutine(slopMoveCoroutine);
    slopMoveCoroutine = StartRoutine(SlopMove());
}

// Splits the speed by the ramp angle and lifts the racer at an even rate. At 30 degrees, height 5
// and speed 20 the forward part is 17.32 and the ramp 8.66 long, so the climb takes 0.5 s and
// upSlopMoveSpeed is 5 / 0.5 = 10.
vessa::Routine BaseCharacterController::SlopMove() {
    const GlobalConfigSO& tuning = ResLoader::Config();
    const float a = tuning.slopeAngle * vessa::Mathf::Deg2Rad;
    physicsForwardSlopeMoveSpeed = std::cos(a) * currentSpeed;
    physicsUpSlopMoveSpeed = std::sin(a) * currentSpeed;
    const double slopLength = tuning.slopeHight / std::tan(a);
    const double slopMoveDur = slopLength / physicsForwardSlopeMoveSpeed;
    // A flat or vertical ramp, or a racer standing at the ramp's foot, gives no finite climb time:
    // such a racer does not climb (the climb would never end).
    if (!(a > 0.f && a < vessa::Mathf::PI / 2) || !(physicsForwardSlopeMoveSpeed > 0) || !std::isfinite(slopMoveDur) ||
        !(slopMoveDur > 0)) {
        vessa::Debug::LogWarning("ramp climb skipped: angle " + Num(tuning.slopeAngle) + ", speed " + Num(currentSpeed));
        upSlopMoveSpeed = 0;
        co_return;
    }
    upSlopMoveSpeed = tuning.slopeHight / slopMoveDur;
    vessa::Debug::Log([&] { return "slopLengh " + Num(slopLength) + "  forwardSlopeMoveSpeed " + Num(physicsForwardSlopeMoveSpeed) +
                      "  slopMoveDur  " + Num(slopMoveDur) + "   upSlopMoveSpeed  " + Num(upSlopMoveSpeed) + " "; });
    // The follower gets only the forward part, since the height is added through the offset; a
    // running climb or braking is stopped so that it does not alter this speed.
    SetFollowSpeed(static_cast<float>(physicsForwardSlopeMoveSpeed), true, true, true);
    if (Vehicle* vehicle = activeVehicle.get()) vehicle->transform().SetLocalRotation(vessa::Euler(-tuning.slopeAngle, 0, 0));
    if (Character* rider = activeCharater.get()) rider->Animator_Jump(1);
    double t = 0;
    while (t <= slopMoveDur) {
        const float dt = vessa::Time::deltaTime();
        t += dt;
        ActiveFollowerHeightMove(static_cast<float>(dt * upSlopMoveSpeed));
        SetFollowSpeed(currentSpeed * (1.f - 0.1f * dt), false, false, true);
        co_await vessa::WaitForNextFrame{};
    }
    // Reports the time spent climbing; SlopDown sends a message of its own for the fall, so one
    // ramp can give the player two.
    if (!isAi) BrindleEvent::EventKit::Publish(TaskMessage::MotorAirborne{static_cast<float>(t)});
}

void BaseCharacterController::StartSlopDownCoroutine() {
    if (slopDownCoroutine) StopRoutine(slopDownCoroutine);
    slopDownCoroutine = StartRoutine(SlopDown());
}

// A fall from rest: the fall speed grows by 9.18 per second and is applied in the same frame. With
// 0.1 s frames the first step is 0.0918, the second 0.1836. A racer at height 0 or without a
// follower skips the loop and lands at once.
vessa::Routine BaseCharacterController::SlopDown() {
    double v = 0;
    vessa::Debug::Log([&] { return "downSlopMoveSpeed " + Num(v) + "   upSlopMoveSpeed   " + Num(upSlopMoveSpeed) +
                      "  physicsUpSlopMoveSpeed   " + Num(physicsUpSlopMoveSpeed) + "  "; });
    double t = 0;
    while (activeFollower && activeFollower->motion.offset.y > 0) {
        const float dt = vessa::Time::deltaTime();
        t += dt;
        v += dt * 9.18;
        ActiveFollowerHeightMove(static_cast<float>(-(dt * v)));
        SetFollowSpeed(currentSpeed * (1.f - 0.1f * dt), false, false, true);
        co_await vessa::WaitForNextFrame{};
    }
    if (!isAi) BrindleEvent::EventKit::Publish(TaskMessage::MotorAirborne{static_cast<float>(t)});
    FallToGround();
}

// Levels the vehicle tilted by the ramp and takes 3 percent of the speed: 20 becomes 19.4.
// SetFollowSpeed then carries the new value to follower and wheels and stops climb and braking.
void BaseCharacterController::FallToGround() {
    if (Vehicle* vehicle = activeVehicle.get()) vehicle->transform().SetLocalRotation(vessa::Identity());
    currentSpeed = currentSpeed * 0.97f;
    SetFollowSpeed(currentSpeed, true, true, true);
}

void BaseCharacterController::ActiveFollowerHeightMove(float moveVal) {
    vessa::SplineFollower* follower = activeFollower.get();
    if (!follower) return;
    follower->motion.offset.y += moveVal;
    if (!isAi)
        vessa::Debug::Log([&] { return "moveVal " + Num(moveVal) + "  activeFollower.motion.offset.y   " + Num(follower->motion.offset.y); });
}

double BaseCharacterController::GetSplineDistance() const {
    return activeFollower ? activeFollower->GetPercent() * totalRouteLength : 0.0;
}

void BaseCharacterController::ResetFollowerOffsetY() {
    if (vessa::SplineFollower* f = activeFollower.get()) f->motion.offset.y = 0;
}

void BaseCharacterController::ResetFollowerOffset() {
    if (vessa::SplineFollower* f = activeFollower.get()) f->motion.offset = {0, 0};
}

// The frame time serves as the share of the remaining angle: a 0.02 s frame turns 2 percent of it,
// so one call turns only slightly and repeated calls come near the target ever more slowly.
void BaseCharacterController::SetVehicleRotate(const vessa::Quaternion& targetRotation) {
    Vehicle* vehicle = activeVehicle.get();
    if (!vehicle) return;
    vessa::Transform& body = vehicle->transform();
    body.SetLocalRotation(vessa::Slerp(body.localRotation(), targetRotation, vessa::Time::deltaTime()));
}

void BaseCharacterController::OpenCharacterControl() {
    if (BaseCharacterMovingX* steering = baseCharacterMovingX.get()) steering->SwitchOn();
}

// Bumps and drifts test IsOn before they steer, so clearing it keeps a crashed or finished racer
// from being shifted.
void BaseCharacterController::CloseCharacterControl() {
    if (BaseCharacterMovingX* steering = baseCharacterMovingX.get()) steering->IsOn = false;
    if (Vehicle* vehicle = activeVehicle.get())
        if (auto* lean = vehicle->vehicleLean.get()) lean->SwitchOff();
}

// ---- contacts ----

void BaseCharacterController::Update() {
    if (IsGaming() && !InImpact_) RayDetection();
}

void BaseCharacterController::RayDetection() {
    if (isAccidented || isReviving) return;
    _aroundColliders.fill(nullptr);
    // Only the objects a contact acts on: the road and the racer's own box are not tested at all.
    const vessa::Transform& self = transform();
    const vessa::ColliderFilter contacts = [&self](const vessa::Collider& c) {
        if (&c.transform() == &self) return false;
        const vessa::Figment& object = c.figment();
        return object.CompareTag("BigTrap") || object.CompareTag("AICar") || object.CompareTag("Player") ||
               object.CompareTag("CanHitTrap");
    };
    _checkedCount = vessa::Physics::OverlapBoxNonAlloc(self.position(), _motoCheckBoxSize, _aroundColliders,
                                                       self.rotation(), vessa::LayerMask::Everything,
                                                       vessa::QueryTriggerInteraction::UseGlobal, contacts);
    ApplyDetection();
}

void BaseCharacterController::ApplyDetection() {
    for (int32_t i = 0; i < _checkedCount; ++i) {
        vessa::Collider* other = _aroundColliders[static_cast<size_t>(i)];
        if (!other || &other->transform() == &transform()) continue;
        // A crashed racer checks nothing more: one crash is one crash.
        if (isAccidented) break;
        const vessa::Figment& object = other->figment();
        if (object.CompareTag("BigTrap")) {
            // Only an Activing shield takes the hit. The trap's collider is switched off as well,
            // since the next frame's query would find it again and crash the racer whose shield is
            // now closed.
            if (currentShieldState == ShieldState::Activing) {
                other->SetEnabled(false);
                CloseShield();
            } else {
                CollisionAccidented();
            }
        } else if (object.CompareTag("AICar")) {
            DealHitAiCar(*other);
        } else if (object.CompareTag("Player")) {
            DealHitPlayer(*other);
        } else if (object.CompareTag("CanHitTrap")) {
            vessa::Rigidbody* trapBody = other->attachedRigidbody();
            // Frees all pieces directly under the same parent, not just the one touched, before
            // the blast; a piece still frozen by its constraints would not move.
            if (vessa::Transform* group = other->transform().parent())
                for (int c = 0; c < group->childCount(); ++c)
                    if (auto* piece = group->GetChild(c)->figment().GetComponent<vessa::Rigidbody>())
                        piece->constraints = vessa::RigidbodyConstraints::None;
            ExplodeCanHitTrap(trapBody, other->ClosestPoint(transform().position()));
        }
    }
}

void BaseCharacterController::ExplodeCanHitTrap(vessa::Rigidbody*, const vessa::Vector3& explosionPosition) {
    for (vessa::Collider* hit : vessa::Physics::OverlapSphere(explosionPosition, explosionRadius))
        if (vessa::Rigidbody* body = hit->attachedRigidbody())
            body->AddExplosionForce(explosionForce, explosionPosition, explosionRadius, upwardsModifier,
                                    vessa::ForceMode::Impulse);
}

void BaseCharacterController::OnTriggerEnter(vessa::Collider& other) {
    if (!IsGaming() || isAccidented || isReviving) return;
    const int layer = other.figment().layer();
    if (layer == Layers().accelerate && !isAccelerateBuffVaild) {
        StartAcceleratePropBuffCoroutine();
    } else if (other.figment().CompareTag("Impact")) {
        if (auto* piece = BreakableOf(other)) piece->Explode(vessa::Normalized(transform().forward()));
        if (!isAi) {
            ::Harrowdale::Sounds::Instance().Play(vessa::Random::Range(0, 2) == 0 ? SoundName::collision_1
                                                                                 : SoundName::collision_2);
            Ostra::OstraSdk::Instance()->PhoneVibrate("200");
        }
        StartDecelerateCoroutine(currentSpeed * 0.9f);
    }
    if (layer == Layers().slope) {
        isInSlop = true;
        StartSlopMoveCoroutine();
    }
}

void BaseCharacterController::OnTriggerExit(vessa::Collider& other) {
    if (!IsGaming() || isAccidented) return;
    if (auto* piece = BreakableOf(other)) piece->Explode(vessa::Normalized(transform().forward()));
    const int layer = other.figment().layer();
    if (layer == Layers().slope) {
        isInSlop = false;
        StartSlopDownCoroutine();
    }
    if (layer == Layers().aiCar || layer == Layers().mainCharacter) {
        vessa::Debug::Log([&] { return "碰撞可碰撞物  AICar  " + other.figment().name(); });
        // A bump stops the climb through SetFollowSpeed, so it resumes once the two part. For the
        // player that needs isTouching.
        if (isAi || isTouching) StartAccelerateCoroutine();
    }
}

void BaseCharacterController::OnMindCollisonWithOtherCar(BaseCharacterController& other, float offSetHorital) {
    if (BaseCharacterMovingX* theirs = other.baseCharacterMovingX.get(); theirs && theirs->IsOn) {
        // Shifts their target by exactly the offset; a steering without sensitivity is not moved
        // (dividing by it would put NaN into the follower's offset).
        if (theirs->AxiSensitive() > 0) theirs->Move(offSetHorital / theirs->AxiSensitive());
    }
    const vessa::Vector3 push = vessa::Vec3::up * offSetHorital;
    if (Vehicle* body = other.activeVehicle.get()) body->OnBeHit(push, offSetHorital);
    if (Vehicle* body = activeVehicle.get()) body->OnBeHit(push, offSetHorital);
    if (BaseCharacterMovingX* mine = baseCharacterMovingX.get()) {
        // Halved by the bump, but never below half its own value: a bump lasting many frames
        // must not wear the steering down to nothing.
        mine->SetAxiSensitive(std::max(mine->AxiSensitive() * 0.5f, mine->originSensitive * 0.5f));
    }
    // One recovery listener per vehicle: a repeated bump with the same body adds none, and a new
    // body first takes the old one's listener off. On recovery the steering regains its
    // sensitivity and the climb starts again.
    if (Vehicle* body = activeVehicle.get(); body && bumpRecoverVehicle_.get() != body) {
        if (Vehicle* old = bumpRecoverVehicle_.get()) old->OnRecover.Remove(bumpRecoverToken_);
        vessa::Ref<BaseCharacterController> self(this);
        bumpRecoverToken_ = body->OnRecover.Add([self] {
            BaseCharacterController* racer = self.get();
            if (!racer) return;
            if (BaseCharacterMovingX* steering = racer->baseCharacterMovingX.get()) steering->RecoverAxisSensitive();
            racer->StartAccelerateCoroutine();
        });
        bumpRecoverVehicle_ = body;
    }
    // Taken before either speed changes. 30 and 20 give 25 for both, each still clamped to its own
    // limit; averaging again after the first call would use the altered value.
    const float s = (currentSpeed + other.currentSpeed) * 0.5f;
    other.SetFollowSpeed(s, true, true, true);
    SetFollowSpeed(s, true, true, true);
}

// A shield in WaitActive does not protect; only Activing does.
void BaseCharacterController::OnCollisionObstacle() {
    if (currentShieldState == ShieldState::Activing) CloseShield();
    else CollisionAccidented();
}

// ---- crash and revive ----

void BaseCharacterController::CollisionAccidented() {
    // Already down: the crash has been reported, counted and felt once.
    if (isAccidented) return;
    if (!isAi) {
        vessa::Debug::Log("zzz");
        PublishStatistics(true, false, false);
    }
    isAccidented = true;
    // Both are read before EndBuffAtOnce lowers the limit and ImpactVehicle zeroes the speed, so
    // the impact reflects the speed at the crash: 30 of 40 gives 0.75.
    const float v = currentSpeed;
    const float m = currentMaxSpeed;
    CloseCharacterControl();
    vessa::Debug::Log([&] { return "isAccelerateBuffVaild  " + std::string(Bool(isAccelerateBuffVaild)) +
                      "  isNitrogenAccelerateing  " + Bool(isNitrogenAccelerateing); });
    // Must come before ImpactVehicle: with the nitrogen flag still on, its SetFollowSpeed(0) would
    // be dropped and the racer would keep its speed.
    EndBuffAtOnce();
    ImpactVehicle(transform().forward(), m > 0 ? v / m : 0.f);
}

// Ends a boost without touching the speed or publishing anything. It does not stop the boost's
// waiting routine, so its callers pair it with StopAllRoutines; otherwise the routine would end
// the boost a second time.
void BaseCharacterController::EndBuffAtOnce() {
    if (isAccelerateBuffVaild || isNitrogenAccelerateing) {
        ModifyMaxCurrentMaxSpeed(accelerateBeforMaxSpeed);
        if (Vehicle* vehicle = activeVehicle.get()) vehicle->ShowSprintVFX(false);
    }
    isAccelerateBuffVaild = isNitrogenAccelerateing = false;
}

// Hands a crashed racer to physics and schedules its revive. The routines stop before the revive
// is started, as the other way round it would be stopped too, and the body is released before the
// force, which a frozen one would not answer.
void BaseCharacterController::ImpactVehicle(const vessa::Vector3& dir, float ratio) {
    if (InImpact_) return;
    InImpact_ = true;
    StopAllRoutines();
    SetPhysicalValid();
    deathPercent = activeFollower ? activeFollower->GetPercent() : 0.0;
    if (Character* rider = activeCharater.get()) {
        rider->transform().SetParent(nullptr, true);
        rider->Animator_Dead();
    }
    if (vessa::Rigidbody* body = rb.get()) {
        // At a ratio of 0.75 the push is 87.5 and the spin 20. The spin is 0 at half speed and
        // turns the other way below it.
        body->AddForce(dir * vessa::Mathf::LerpUnclamped(50.f, 100.f, ratio), vessa::ForceMode::Impulse);
        body->AddTorque(transform().up() * vessa::Mathf::LerpUnclamped(-40.f, 40.f, ratio), vessa::ForceMode::Impulse);
    }
    SetFollowSpeed(0, true, true, true);
    StartResurrectReviveCoroutine();
}

void BaseCharacterController::StartResurrectReviveCoroutine() {
    if (resurrectReviveCoroutine) StopRoutine(resurrectReviveCoroutine);
    resurrectReviveCoroutine = StartRoutine(ResurrectReviveRoutine());
}

// The revive is virtual, so a computer rider relaunches here, while the base leaves the racer
// standing at speed 0. The box is checked one frame later and switched on if it was off.
vessa::Routine BaseCharacterController::ResurrectReviveRoutine() {
    co_await vessa::WaitForSeconds(ResLoader::Config().waitForSecondsTobeResurrected);
    ResurrectRevive();
    co_await vessa::WaitForNextFrame{};
    if (vessa::BoxCollider* box = boxCollider.get(); box && !box->enabled()) box->SetEnabled(true);
}

void BaseCharacterController::ResurrectRevive() {
    PublishStatistics(false, false, false);
    const int k = vessa::Random::Range(-40, 40);
    // The return point lies this far behind the crash, varied at random. With 120 on a route of
    // 2000 a crash at 0.5 returns at 0.44; one at 0.02 would give -0.04 and is clamped to the
    // start.
    const float back = ResLoader::Config().beforehandResurrectedDistance + static_cast<float>(k);
    float p = static_cast<float>(deathPercent);
    if (totalRouteLength > 0) p = static_cast<float>(deathPercent) - back / static_cast<float>(totalRouteLength);
    p = vessa::Mathf::Clamp(p, 0.f, 1.f);
    if (vessa::SplineFollower* follower = activeFollower.get()) follower->SetPercent(p);
    // Cleared before SetFollowSpeed, which a nitrogen flag would block; with InImpact_ off the
    // contact query runs again.
    InImpact_ = isAccidented = isNitrogenAccelerateing = isAccelerateBuffVaild = false;
    SetCurvexRiderValid();
    if (Character* rider = activeCharater.get())
        rider->Revive(activeVehicle ? activeVehicle->GetCharacterHolder() : &transform());
    SetFollowSpeed(0, true, true, true);
    OpenCharacterControl();
}

// The follower is switched off too, as it would keep pulling the body back to the spline while
// physics throws it.
void BaseCharacterController::SetPhysicalValid() {
    if (vessa::Rigidbody* body = rb.get()) {
        body->isKinematic = false;
        body->useGravity = true;
        body->constraints = vessa::RigidbodyConstraints::None;
    }
    if (vessa::BoxCollider* box = boxCollider.get()) box->isTrigger = false;
    if (vessa::SplineFollower* follower = activeFollower.get()) follower->follow = false;
}

// Undoes SetPhysicalValid. The velocities are zeroed so that nothing of the tumble is left, and
// the box becomes a trigger again because pads, ramps and breakables are noticed through trigger
// callbacks.
void BaseCharacterController::SetCurvexRiderValid() {
    if (vessa::Rigidbody* body = rb.get()) {
        body->isKinematic = false;
        body->useGravity = false;
        body->constraints = vessa::RigidbodyConstraints::FreezeAll;
        body->SetVelocity(vessa::Vec3::zero);
        body->SetAngularVelocity(vessa::Vec3::zero);
    }
    if (vessa::BoxCollider* box = boxCollider.get()) box->isTrigger = true;
    if (vessa::SplineFollower* follower = activeFollower.get()) {
        follower->follow = true;
        // A crash in mid-jump stops the ramp routines and leaves height in the offset, so it is
        // cleared before the follower is rebuilt.
        ResetFollowerOffsetY();
        follower->RebuildImmediate();
    }
}

void BaseCharacterController::SetCurvexRiderEndReach() {
    if (vessa::Rigidbody* body = rb.get()) {
        body->isKinematic = true;
        body->useGravity = false;
        body->constraints = vessa::RigidbodyConstraints::FreezeAll;
    }
    if (vessa::BoxCollider* box = boxCollider.get()) box->isTrigger = false;
    if (vessa::SplineFollower* follower = activeFollower.get()) follower->follow = false;
    // Repeats the current speed to clamp it: 60 from a boost becomes 50 once the limit is back at
    // 50.
    SetFollowSpeed(currentSpeed, true, true, true);
}

// ---- shield ----

void BaseCharacterController::MirrorShieldState(ShieldState state) const {
    if (isAi) return;
    // No blackboard registered (a racer outside the game world): nothing to mirror.
    if (::Harrowdale::Blackboard* board = ::Harrowdale::App::Blackboard()) board->currenShieldState = state;
}

// First step of two: the object is shown and the state is WaitActive, which does not stop a hit
// yet; ActiveShieldVaildState makes it count. A shield already shown or counting is left as it is.
void BaseCharacterController::ActiveShield() {
    if (currentShieldState == ShieldState::Activing) return;
    vessa::Transform* shield = shieldObj.get();
    if (!shield || shield->figment().activeSelf()) return;
    currentShieldState = ShieldState::WaitActive;
    shield->figment().SetActive(true);
}

void BaseCharacterController::ActiveShieldVaildState() {
    currentShieldState = ShieldState::Activing;
    MirrorShieldState(ShieldState::Activing);
}

void BaseCharacterController::CloseShield() {
    if (currentShieldState != ShieldState::Activing) return;
    vessa::Transform* shield = shieldObj.get();
    if (!shield || !shield->figment().activeSelf()) return;
    shield->figment().SetActive(false);
    currentShieldState = ShieldState::Closed;
    MirrorShieldState(ShieldState::Closed);
    PublishStatistics(false, false, false);
}

// ---- place ----

void BaseCharacterController::UpdateCurrentRank(int32_t rankValue) {
    // lastRank is left alone as well, so a change during a crash or nitrogen boost is judged at
    // the first update after it.
    if (rankValue == lastRank || isAccidented || isNitrogenAccelerateing) return;
    // Set before the overtake offset is worked out, which looks up the racer at currentRank + 1.
    currentRank = rankValue;
    if (lastRank != -1) {
        if (rankValue < lastRank) {
            const float relative = CalculateOffsetOvertake();
            vessa::Debug::Log([&] { return "超越------" + Num(relative) + "   " + name(); });
            if (Character* rider = activeCharater.get()) rider->DealCharacterOvertakeAnimator(relative);
        } else if (rankValue > lastRank) {
            if (Character* rider = activeCharater.get()) rider->Animator_Backward();
        }
    }
    lastRank = currentRank;
}

// Compares with the racer now one place behind, the one just passed when a single place was
// gained. Offsets 1.5 and -0.5 give 2, and a missing or crashed racer gives 0.
float BaseCharacterController::CalculateOffsetOvertake() const {
    LevelManager* manager = LevelManager::Instance();
    const BaseCharacterController* behind = manager ? manager->GetCharacterControllerByRank(currentRank + 1) : nullptr;
    if (!behind || behind->isAccidented) return 0.f;
    const float mine = activeFollower ? activeFollower->motion.offset.x : 0.f;
    const float theirs = behind->activeFollower ? behind->activeFollower->motion.offset.x : 0.f;
    return mine - theirs;
}

// ---- finish ----

void BaseCharacterController::ActiveFollowerOnEndReached(double endDis) {
    vessa::Debug::Log([&] { return "到达终点 " + Num(endDis); });
    // First, so that a boost, braking or ramp routine cannot act after the finish; the podium run
    // is started later and is not affected.
    StopAllRoutines();
    // A boost cut off by the finish ends here, so the racer leaves the line at its own top speed
    // and its place is no longer frozen.
    EndBuffAtOnce();
    if (BaseCharacterMovingX* steering = baseCharacterMovingX.get()) steering->RecoveryLeanLogic();
    SetCurvexRiderEndReach();
    LevelManager* manager = LevelManager::Instance();
    const int rank = manager ? manager->GetRank(this) : -1;
    // The place paid and shown is the one of the last ranking, the one the podium run uses.
    if (rank > 0) currentRank = rank;
    MoveToPodiumByRank(rank);
    CloseCharacterControl();
}

// Better places run longer and so farther at the fixed speed: of 8 racers, rank 1 runs 1.05 s and
// rank 8 runs 0.45 s. Odd ranks head for -1.5 across the road, even ones for 1.5.
void BaseCharacterController::MoveToPodiumByRank(int32_t rank) {
    LevelManager* manager = LevelManager::Instance();
    const int n = manager ? static_cast<int>(manager->allBaseCharacterControllerArray.size()) : 0;
    const float moveTime = (std::ceil(static_cast<float>(n - rank) * 0.5f) + 1.f) * 0.15f + 0.3f;
    const float moveX = static_cast<float>(rank % 2) * -3.f + 1.5f;
    StartRoutine(MoveToPodiumByRankCoroutine(moveTime, moveX));
}

vessa::Routine BaseCharacterController::MoveToPodiumByRankCoroutine(float moveTime, float moveX) {
    constexpr float speed = 120.f;
    float elapsed = 0;
    while (elapsed < moveTime) {
        const float dt = vessa::Time::deltaTime();
        elapsed += dt;
        const float offsetX = activeFollower ? activeFollower->motion.offset.x : 0.f;
        // The follower no longer moves the racer, so its offset stays fixed and the sideways gap
        // is spread evenly over the time: from 0.5 to -1.5 it is -2 in all.
        transform().Translate(dt * (transform().forward() * speed + transform().right() * (moveX - offsetX) / moveTime),
                              false);
        co_await vessa::WaitForNextFrame{};
    }
    vessa::Debug::Log("胜利");
    // Called only after the run, so isEndReach stays false until the racer has reached its place.
    OnReachWinOrFail();
}

void BaseCharacterController::OnReachWinOrFail() {
    isEndReach = true;
    vessa::Debug::Log("到达终点:  ");
}

}  // namespace Ferno::Harrowdale

VESSA_COMPONENT(Ferno::Harrowdale::BaseCharacterController, "Ferno.Harrowdale.BaseCharacterController",
                (shieldObj, bornPosition, explosionForce, explosionRadius, upwardsModifier))
