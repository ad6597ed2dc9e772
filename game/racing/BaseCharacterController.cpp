/*
 * Moves a racer along a spline and manages its speed, boosts, ramp jumps and the vehicle and rider
 * it carries. Initialize resets the state, places the racer and builds both objects; LaunchVeicle
 * then starts the acceleration. Speed changes run as routines that step currentSpeed through
 * SetFollowSpeed, which clamps it to currentMaxSpeed and passes it to the follower and the wheels.
 * Boosts raise currentMaxSpeed for a time and restore it from accelerateBeforMaxSpeed. Ramps
 * change the follower's vertical offset while it keeps advancing along the route.
 */
#include "game/racing/BaseCharacterController.h"

#include <charconv>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/core/Debug.h"
#include "engine/core/RefJson.h"
#include "engine/core/Time.h"
#include "framework/event/EventKit.h"
#include "game/racing/ResLoader.h"
#include "game/services/AttributeKit.h"
#include "game/services/GameMessage.h"
#include "game/services/Sounds.h"

namespace Ferno::Harrowdale {

using ::Harrowdale::GameMessage;
using ::Harrowdale::SoundName;
using ::Harrowdale::TaskMessage;
using Project_Assets::Scripts::Global::ResLoader;

namespace {
// Numbers in log lines as the shortest text that reads back to the same value.
std::string Num(double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so the end comes from r.ptr.
    return std::string(buf, r.ptr);
}
// A separate overload keeps floats short: widened to double, 0.1f would print as
// 0.10000000149011612.
std::string Num(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
const char* Bool(bool b) { return b ? "True" : "False"; }
}  // namespace

// Any of these may be missing on the object, which is why the methods below test them before use.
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

// Computer riders publish nothing. The message carries all three flags, so a caller also states
// the ones it did not change.
void BaseCharacterController::PublishStatistics(bool accidented, bool accelerateBuff, bool endReach) const {
    if (isAi) return;
    GameMessage::GameStatistics stats;
    stats.isAccidented = accidented;
    stats.isAccelerateBuffVaild = accelerateBuff;
    stats.isEndReach = endReach;
    BrindleEvent::EventKit::Publish(stats);
}

// Can run again for a new race, and the order matters: the route length is needed for the start
// position, and old objects and routines have to go before new ones are made.
void BaseCharacterController::Initialize(vessa::SplineComputer* curvex) {
    activeCurvex = curvex;
    isTouching = false;
    currentShieldState = ShieldState::None;
    isNitrogenAccelerateing = false;
    isAccelerateBuffVaild = false;
    deathPercent = 0;
    currentSpeed = 0;
    // Measured before the start position is asked for, which divides by it; without a route it is
    // 0.
    totalRouteLength = curvex ? curvex->CalculateLength(0.0, 1.0) : 0.0;
    transform().SetPosition(GetStartBornPositionOnSpline());
    float roadWidth = ResLoader::Config().roadWidth;
    leftBorder = -0.5f * roadWidth;
    rightBorder = 0.5f * roadWidth;
    isAccidented = isReviving = isEndReach = false;
    currentRank = lastRank = -1;
    isLocatedLeftBorder = isLocatedRightBorder = false;
    PublishStatistics(false, false, false);
    SetCurvexRider();
    // Has to precede the two calls below, because it stops this component's routines and would
    // otherwise end the ones that build the vehicle and rider.
    ClearCharacterAndVehicle();
    // The vehicle comes before the rider, who is seated on the vehicle's holder.
    InitalizeVehicle();
    InitializeCharacter();
    SetFollowSpeed(currentSpeed, true, true, true);
    if (BaseCharacterMovingX* steering = baseCharacterMovingX.get()) {
        // Read in the same call that started the vehicle's creation, so that work has to be done
        // before its routine first waits. Without a vehicle, steering gets no lean and a handling
        // of 0.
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
    // Registered once, however often Initialize runs; a second listener would report the end of
    // the route twice. It holds a Ref and tests it, so a call that arrives after the racer is gone
    // does nothing.
    if (!endReachedListener_) {
        vessa::Ref<BaseCharacterController> self(this);
        endReachedListener_ = follower->AddEndReachedListener([self](double endDis) {
            if (BaseCharacterController* racer = self.get()) racer->ActiveFollowerOnEndReached(endDis);
        });
    }
}

vessa::Vector3 BaseCharacterController::GetStartBornPositionOnSpline() const {
    const vessa::SplineComputer* spline = activeCurvex.get();
    if (!spline) {
        vessa::Debug::LogError("不存在路线");
        return vessa::Vec3::zero;
    }
    // bornPosition.z is a distance along the route: 30 on a route of 1500 gives 0.02. The x and y
    // parts are offsets added to the point found there.
    double percent = totalRouteLength > 0 ? bornPosition.z / totalRouteLength : 0.0;
    return spline->EvaluatePosition(percent) + vessa::Vector3{bornPosition.x, bornPosition.y, 0.f};
}

double BaseCharacterController::GetStartBornPerentOnSpline() const {
    vessa::Debug::Log("bornPosition.z  " + Num(bornPosition.z) + "  totalRouteLength  " + Num(totalRouteLength) + "  " +
                      name());
    // A route of no length keeps every racer at its start.
    return totalRouteLength > 0 ? bornPosition.z / totalRouteLength : 0.0;
}

// The objects are destroyed while the references still lead to them, then the references are
// dropped. Stopping the routines also ends any boost, ramp or sound routine in progress.
void BaseCharacterController::ClearCharacterAndVehicle() {
    if (Vehicle* vehicle = activeVehicle.get()) vehicle->DestroyVehicle();
    activeVehicle.Reset();
    if (Character* rider = activeCharater.get()) rider->DestroyCharacter();
    activeCharater.Reset();
    StopAllRoutines();
}

// The work happens before the co_await, so activeVehicle is set as soon as the routine has run its
// first part. With null details no vehicle is made and activeVehicle stays empty.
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
        // Created under the racer first and moved to the vehicle's holder if there is one; without
        // a vehicle or holder the rider stays under the racer.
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

// Central setter for speed. The first two flags say which speed routines to stop; a routine
// calling from its own loop passes false for itself so that it does not stop itself. With a
// maximum of 40, a request for 55 sets 40.
void BaseCharacterController::SetFollowSpeed(float speed, bool isStopAccelerateCoroutine,
                                             bool isStopdecelerateCoroutine, bool nitrogenAffect) {
    // During nitrogen a call with nitrogenAffect is dropped entirely: the speed stays and no
    // routine is stopped.
    if (isNitrogenAccelerateing && nitrogenAffect) return;
    if (isStopAccelerateCoroutine && accelerateCoroutine) StopRoutine(accelerateCoroutine);
    if (isStopdecelerateCoroutine && decelerateCoroutine) StopRoutine(decelerateCoroutine);
    // The inner max keeps the upper limit from falling below the lower one if currentMaxSpeed is
    // negative.
    speed = vessa::Mathf::Clamp(speed, 0.f, std::max(0.f, currentMaxSpeed));
    if (vessa::SplineFollower* follower = activeFollower.get()) follower->SetFollowSpeed(speed);
    currentSpeed = speed;
    if (Vehicle* vehicle = activeVehicle.get())
        for (auto& wheel : vehicle->wheels)
            if (VehicleWheel* w = wheel.get()) w->SetSpeed(speed);
}

void BaseCharacterController::SetFollowSpeeToMaxSpeed() { SetFollowSpeed(currentMaxSpeed, true, true, true); }

// Changes the limit alone. A racer already above a lowered limit keeps its speed until the next
// SetFollowSpeed clamps it.
void BaseCharacterController::ModifyMaxCurrentMaxSpeed(float maxSpeed) {
    currentMaxSpeed = maxSpeed;
    vessa::Debug::Log("修改最大速度  " + std::string(Bool(isAi)) + "  " + std::to_string(VehicleIdOrZero()) + " " +
                      Num(maxSpeed) + " ");
}

// Restores the limits recorded at setup; currentSpeed is left as it is.
void BaseCharacterController::RecoverOriginMaxSpeedAndAcceleration() {
    currentMaxSpeed = originMaxSpeed;
    currentAcceleration = originAcceleration;
}

void BaseCharacterController::StartAccelerateCoroutine() {
    // The old routine is stopped first, as two running together would add the acceleration twice
    // per frame.
    if (accelerateCoroutine) StopRoutine(accelerateCoroutine);
    accelerateCoroutine = StartRoutine(Accelerate());
}

vessa::Routine BaseCharacterController::Accelerate() {
    vessa::Debug::Log("开始加速----" + name() + "  currentSpeed  " + Num(currentSpeed) + "  currentMaxSpeed  " +
                      Num(currentMaxSpeed) + " ");
    // At an acceleration of 10 and a frame of 0.02 the speed rises by 0.2. The last step is
    // clamped to the maximum, so the loop ends exactly there. The limit is read again each frame,
    // so raising it midway extends the climb. During nitrogen SetFollowSpeed ignores the call, and
    // the loop just waits.
    while (currentSpeed < currentMaxSpeed) {
        SetFollowSpeed(currentSpeed + currentAcceleration * vessa::Time::deltaTime(), false, true, true);
        co_await vessa::WaitForEndOfFrame{};
    }
}

void BaseCharacterController::StartDecelerateCoroutine(float targetSpeed) {
    if (decelerateCoroutine) StopRoutine(decelerateCoroutine);
    decelerateCoroutine = StartRoutine(Decelerate(targetSpeed));
}

vessa::Routine BaseCharacterController::Decelerate(float targetSpeed) {
    vessa::Debug::Log("减速---------------" + Num(targetSpeed) + "  isNitrogenAccelerateing " +
                      Bool(isNitrogenAccelerateing));
    // The last step may end below the target: from 10.1 towards 10, a step of 0.4 gives 9.7. The
    // clamp stops it at 0.
    while (currentSpeed > targetSpeed) {
        SetFollowSpeed(currentSpeed - brakeSpeed * vessa::Time::deltaTime(), true, false, true);
        co_await vessa::WaitForEndOfFrame{};
    }
    vessa::Debug::Log("减速到----" + Num(currentSpeed));
    // If the touch is still held when braking ends, the racer picks up speed again.
    if (isTouching) StartAccelerateCoroutine();
}

void BaseCharacterController::StartPlayerAccelerateSoundCoroutine() {
    if (playerAccelerateSoundCoroutine) StopRoutine(playerAccelerateSoundCoroutine);
    playerAccelerateSoundCoroutine = StartRoutine(PlayerAccelerateSound());
}

vessa::Routine BaseCharacterController::PlayerAccelerateSound() {
    ::Harrowdale::Sounds::Instance().PlayNormalSound(SoundName::moto_01, false);
    // Waits for the length of the first sound, so the second follows it instead of overlapping.
    co_await vessa::WaitForSeconds(::Harrowdale::Sounds::Instance().GetSoundLength(SoundName::moto_01));
    ::Harrowdale::Sounds::Instance().PlayNormalSound(SoundName::moto_02, true);
}

void BaseCharacterController::StartPlayerDecelerateSound() {
    // Stops the pending sequence first; otherwise moto_02 could still start over the slowdown
    // sound.
    if (playerAccelerateSoundCoroutine) StopRoutine(playerAccelerateSoundCoroutine);
    ::Harrowdale::Sounds::Instance().PlayNormalSound(SoundName::slowdown, false);
}

void BaseCharacterController::StartAcceleratePropBuffCoroutine() {
    // Nitrogen takes precedence: a boost pad hit while it runs neither restarts nor shortens it.
    if (isNitrogenAccelerateing) return;
    PublishStatistics(false, true, false);
    // The limit is saved just when no boost is active. Saving it during one would record the
    // raised value, and the racer would keep the boost after the end.
    if (!isAccelerateBuffVaild && !isNitrogenAccelerateing) accelerateBeforMaxSpeed = currentMaxSpeed;
    if (acceleratePropBuffCoroutine) {
        isAccelerateBuffVaild = isNitrogenAccelerateing = false;
        StopRoutine(acceleratePropBuffCoroutine);
    }
    isAccelerateBuffVaild = true;
    vessa::Debug::Log("赛车 " + name() + "  开始触发加速带加速  isAccelerateBuffVaild  " + Bool(isAccelerateBuffVaild));
    acceleratePropBuffCoroutine = StartRoutine(AcceleratePropBuff(ResLoader::Config().acceleratePropDuration));
}

void BaseCharacterController::StartNitrogenBuffCoroutine(float buffTime) {
    if (!isAccelerateBuffVaild && !isNitrogenAccelerateing) accelerateBeforMaxSpeed = currentMaxSpeed;
    if (acceleratePropBuffCoroutine) {
        // Cleared so that the new routine's jump to top speed is not dropped by the nitrogen check
        // in SetFollowSpeed.
        isAccelerateBuffVaild = isNitrogenAccelerateing = false;
        StopRoutine(acceleratePropBuffCoroutine);
    }
    acceleratePropBuffCoroutine = StartRoutine(AcceleratePropBuff(buffTime));
    // Set after the routine has started, since its first part calls SetFollowSpeed, which this
    // flag would block. From here on, ordinary speed changes are ignored until the boost ends.
    isNitrogenAccelerateing = true;
}

// Shared by boost pads and nitrogen, which differ in duration and flag. The speed jumps straight
// to the raised limit: a limit of 40 with a boost of 10 puts the racer at 50 at once. Without a
// vehicle the boost is 0, and the racer jumps to its present limit.
vessa::Routine BaseCharacterController::AcceleratePropBuff(float duration) {
    const float boost = activeVehicle ? ::Harrowdale::AttributeKit::GetAccelerationNitrogen(activeVehicle->vehicleId) : 0.f;
    ModifyMaxCurrentMaxSpeed(currentMaxSpeed + boost);
    SetFollowSpeeToMaxSpeed();
    if (Vehicle* vehicle = activeVehicle.get()) vehicle->ShowSprintVFX(true);
    if (Character* rider = activeCharater.get()) rider->DealCharacterNitrogenSpritAnimator();
    vessa::Debug::Log("赛车 " + name() + "  等待加速带buff结束  buffDuration  " + Num(duration));
    co_await vessa::WaitForSeconds(duration);
    EndAcceleratePropBuff();
}

void BaseCharacterController::EndAcceleratePropBuff() {
    PublishStatistics(isAccidented, false, isEndReach);
    // Has to come before SetFollowSpeed below, which would ignore the call while the nitrogen flag
    // is set.
    isAccelerateBuffVaild = isNitrogenAccelerateing = false;
    vessa::Debug::Log("赛车 " + name() + "  加速带buff结束  isAccelerateBuffVaild  " + Bool(isAccelerateBuffVaild));
    ModifyMaxCurrentMaxSpeed(accelerateBeforMaxSpeed);
    // The racer leaves at the restored limit, not at its earlier speed: entering at 25 with a
    // limit of 40, it leaves at 40.
    SetFollowSpeed(currentMaxSpeed, true, true, true);
    if (Vehicle* vehicle = activeVehicle.get()) vehicle->ShowSprintVFX(false);
}

void BaseCharacterController::StartSlopMoveCoroutine() {
    if (slopMoveCoroutine) StopRoutine(slopMoveCoroutine);
    slopMoveCoroutine = StartRoutine(SlopMove());
}

// Works out the climb from the ramp's angle and height and the racer's speed. At 30 degrees,
// height 5 and speed 20, the forward part is 17.32 and the ramp's length 8.66, so the climb takes
// 0.5 seconds at an upward speed of 10.
vessa::Routine BaseCharacterController::SlopMove() {
    const GlobalConfigSO& tuning = ResLoader::Config();
    const float a = tuning.slopeAngle * 0.01745329238474369f;
    physicsForwardSlopeMoveSpeed = std::cos(a) * currentSpeed;
    physicsUpSlopMoveSpeed = std::sin(a) * currentSpeed;
    const double slopLength = tuning.slopeHight / std::tan(a);
    const double slopMoveDur = slopLength / physicsForwardSlopeMoveSpeed;
    // A flat or vertical ramp, or a racer standing at the ramp's foot, gives no finite climb time:
    // such a racer does not climb (the climb would never end).
    if (!(a > 0.f && a < vessa::Mathf::PI / 2) || !(physicsForwardSlopeMoveSpeed > 0) || !std::isfinite(slopMoveDur) ||
        !(slopMoveDur > 0)) {
        vessa::Debug::LogWarning("ramp climb skipped: angle " + Num(tuning.slopeAngle) + ", speed " + Num(currentSpeed));
        // Cleared so that the speed of an earlier climb does not remain.
        upSlopMoveSpeed = 0;
        co_return;
    }
    upSlopMoveSpeed = tuning.slopeHight / slopMoveDur;
    vessa::Debug::Log("slopLengh " + Num(slopLength) + "  forwardSlopeMoveSpeed " + Num(physicsForwardSlopeMoveSpeed) +
                      "  slopMoveDur  " + Num(slopMoveDur) + "   upSlopMoveSpeed  " + Num(upSlopMoveSpeed) + " ");
    // The follower advances along the route rather than up the ramp, so it gets just the forward
    // part of the speed. This call also stops the acceleration and braking routines.
    SetFollowSpeed(static_cast<float>(physicsForwardSlopeMoveSpeed), true, true, true);
    if (Vehicle* vehicle = activeVehicle.get()) vehicle->transform().SetLocalRotation(vessa::Euler(-tuning.slopeAngle, 0, 0));
    if (Character* rider = activeCharater.get()) rider->Animator_Jump(1);
    double t = 0;
    // Steps are whole frames, so the climb can run slightly past its time: for 0.5 seconds in
    // frames of 0.2 it takes three steps, 0.6 in all. SlopDown ends by height rather than time, so
    // it does not depend on the exact height reached.
    while (t <= slopMoveDur) {
        const float dt = vessa::Time::deltaTime();
        t += dt;
        ActiveFollowerHeightMove(static_cast<float>(dt * upSlopMoveSpeed));
        // Loses about a tenth of the speed per second in the air: 20 becomes 19.96 after a frame
        // of 0.02. The false flags leave the speed routines alone.
        SetFollowSpeed(currentSpeed * (1.f - 0.1f * dt), false, false, true);
        co_await vessa::WaitForNextFrame{};
    }
    if (!isAi) BrindleEvent::EventKit::Publish(TaskMessage::MotorAirborne{static_cast<float>(t)});
}

void BaseCharacterController::StartSlopDownCoroutine() {
    if (slopDownCoroutine) StopRoutine(slopDownCoroutine);
    slopDownCoroutine = StartRoutine(SlopDown());
}

// Falls from whatever height the racer has, gaining downward speed each frame: at frames of 0.02,
// v is 0.1836 after the first and the drop is 0.003672. A racer already at height 0 or below goes
// straight to FallToGround.
vessa::Routine BaseCharacterController::SlopDown() {
    double v = 0;
    vessa::Debug::Log("downSlopMoveSpeed " + Num(v) + "   upSlopMoveSpeed   " + Num(upSlopMoveSpeed) +
                      "  physicsUpSlopMoveSpeed   " + Num(physicsUpSlopMoveSpeed) + "  ");
    double t = 0;
    // The follower is tested again each frame, because it may disappear while the routine waits.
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

// Levels the vehicle after the climb's tilt and takes 3 percent of the speed: 20 becomes 19.4.
void BaseCharacterController::FallToGround() {
    if (Vehicle* vehicle = activeVehicle.get()) vehicle->transform().SetLocalRotation(vessa::Identity());
    currentSpeed = currentSpeed * 0.97f;
    SetFollowSpeed(currentSpeed, true, true, true);
}

// Adds to the present height, so callers pass a change: positive in the climb, negative in the
// fall.
void BaseCharacterController::ActiveFollowerHeightMove(float moveVal) {
    vessa::SplineFollower* follower = activeFollower.get();
    if (!follower) return;
    follower->motion.offset.y += moveVal;
    if (!isAi)
        vessa::Debug::Log("moveVal " + Num(moveVal) + "  activeFollower.motion.offset.y   " + Num(follower->motion.offset.y));
}

// Turns the share of the route covered into a distance: 0.25 of 1500 is 375.
double BaseCharacterController::GetSplineDistance() const {
    return activeFollower ? activeFollower->GetPercent() * totalRouteLength : 0.0;
}

// Returns the racer to road height and keeps its sideways offset. The last step of a fall can
// leave the height just below 0.
void BaseCharacterController::ResetFollowerOffsetY() {
    if (vessa::SplineFollower* f = activeFollower.get()) f->motion.offset.y = 0;
}

void BaseCharacterController::ResetFollowerOffset() {
    if (vessa::SplineFollower* f = activeFollower.get()) f->motion.offset = {0, 0};
}

void BaseCharacterController::SetVehicleRotate(const vessa::Quaternion& targetRotation) {
    Vehicle* vehicle = activeVehicle.get();
    if (!vehicle) return;
    vessa::Transform& body = vehicle->transform();
    // Each call covers a fraction of the remaining turn equal to the frame time, about 2 percent
    // at 0.02, so the vehicle eases towards the target over repeated calls.
    body.SetLocalRotation(vessa::Slerp(body.localRotation(), targetRotation, vessa::Time::deltaTime()));
}

void BaseCharacterController::OpenCharacterControl() {
    if (BaseCharacterMovingX* steering = baseCharacterMovingX.get()) steering->SwitchOn();
}

// Switches off steering and lean; the follower keeps its speed, so the racer goes on along the
// route.
void BaseCharacterController::CloseCharacterControl() {
    if (BaseCharacterMovingX* steering = baseCharacterMovingX.get()) steering->IsOn = false;
    if (Vehicle* vehicle = activeVehicle.get())
        if (auto* lean = vehicle->vehicleLean.get()) lean->SwitchOff();
}

}  // namespace Ferno::Harrowdale

VESSA_COMPONENT(Ferno::Harrowdale::BaseCharacterController, "Ferno.Harrowdale.BaseCharacterController",
                (shieldObj, bornPosition, explosionForce, explosionRadius, upwardsModifier))
