#pragma once
// A racer riding the track spline: its placement on the route, the motorcycle and rider it
// builds, its speed (rising, braking, capped), sideways steering, belt and nitro boosts and ramp
// jumps. The player's racer and the computer riders derive from it.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/racing/racers/ShieldState.h"
#include "game/racing/data/VehicleDetailsSO.h"

namespace vessa {
class BoxCollider;
class Collider;
class Rigidbody;
class SplineComputer;
class SplineFollower;
}  // namespace vessa
class Character;
class Vehicle;

namespace Ferno::Harrowdale {

class BaseCharacterMovingX;
class CharacterDetailsSO;

class BaseCharacterController : public vessa::Behaviour {
public:
    bool isAi = false;  // set by the subclass before the base initialisation
    vessa::Ref<BaseCharacterMovingX> baseCharacterMovingX;
    vessa::Ref<Character> activeCharater;
    vessa::Ref<Vehicle> activeVehicle;
    vessa::Ref<vessa::Transform> shieldObj;  // set in the scene
    vessa::Ref<vessa::SplineComputer> activeCurvex;
    vessa::Ref<vessa::SplineFollower> activeFollower;
    vessa::Ref<vessa::Rigidbody> rb;
    vessa::Ref<vessa::BoxCollider> boxCollider;
    // x the sideways offset, y the height offset, z the distance along the route.
    vessa::Vector3 bornPosition{0, 0, 0};
    float leftBorder = 0, rightBorder = 0;
    int32_t currentRank = -1, lastRank = -1;  // 1 is the leader; -1 before the first ranking
    float currentSpeed = 0;
    float originMaxSpeed = 0;
    float originAcceleration = 0;
    float currentMaxSpeed = 0;           // raised by boosts, changed by the race's balancing
    float accelerateBeforMaxSpeed = 0;   // the top speed before the first of overlapping boosts
    float currentAcceleration = 0;
    float brakeSpeed = 0;                // player only; computer riders keep 0
    float shildVaildTimeCounter = 0;
    double totalRouteLength = 0;
    double currentDistance = 0;
    double physicsForwardSlopeMoveSpeed = 0;  // forward speed while climbing a ramp
    double upSlopMoveSpeed = 0;               // rising speed while climbing a ramp
    double physicsUpSlopMoveSpeed = 0;
    bool isSelf = false;
    bool isTouching = false;  // the throttle is held
    ShieldState currentShieldState = ShieldState::None;
    bool isAccidented = false;
    bool isReviving = false;
    bool isAccelerateBuffVaild = false;     // a belt boost runs
    bool isEndReach = false;
    bool isNitrogenAccelerateing = false;   // a nitro boost runs
    bool isLocatedLeftBorder = false, isLocatedRightBorder = false;
    vessa::RoutineHandle accelerateCoroutine, decelerateCoroutine, acceleratePropBuffCoroutine, slopMoveCoroutine,
        slopDownCoroutine, activeShieldVaildCoroutine, resurrectReviveCoroutine, playerAccelerateSoundCoroutine;
    double deathPercent = 0;
    bool InImpact_ = false;
    bool isInSlop = false;
    vessa::Vector3 _motoCheckBoxSize{1.2f, 1.8f, 3.0f};
    std::array<vessa::Collider*, 10> _aroundColliders{};
    int32_t _checkedCount = 0;
    float explosionForce = 0.01f, explosionRadius = 0.2f, upwardsModifier = 0.5f;
    vessa::Ref<vessa::Figment> explosionOrigin;

    float CurrentSpeed() const { return currentSpeed; }
    float OriginMaxSpeed() const { return originMaxSpeed; }
    float CurrentMaxSpeed() const { return currentMaxSpeed; }
    float CurrentAcceleration() const { return currentAcceleration; }
    vessa::SplineFollower* ActiveFollower() const { return activeFollower.get(); }
    bool InImpact() const { return InImpact_; }
    void SetInImpact(bool v) { InImpact_ = v; }
    int32_t CurrentRank() const { return currentRank; }
    void SetCurrentRank(int32_t v) { currentRank = v; }

    void Awake() override;

    // Order by route percent, higher first.
    virtual int CompareTo(const BaseCharacterController& other) const;
    virtual void Initialize(vessa::SplineComputer* curvex);
    virtual void LaunchVeicle();
    virtual void ClearCharacterAndVehicle();
    virtual void InitalizeVehicle() {}
    virtual void InitializeCharacter() {}
    virtual void CollisionAccidented();
    virtual void ResurrectRevive();
    virtual void StartAccelerateCoroutine();
    virtual void StartPlayerAccelerateSoundCoroutine();
    virtual void StartPlayerDecelerateSound();
    virtual void StartDecelerateCoroutine(float targetSpeed);
    virtual void CloseShield();
    virtual void StartAcceleratePropBuffCoroutine();
    virtual void StartNitrogenBuffCoroutine(float buffTime);
    virtual void EndAcceleratePropBuff();
    virtual void ApplyDetection();
    virtual void DealHitPlayer(vessa::Collider&) {}
    virtual void DealHitAiCar(vessa::Collider&) {}
    virtual void FallToGround();
    virtual void SetFollowSpeed(float speed, bool isStopAccelerateCoroutine, bool isStopdecelerateCoroutine,
                                bool nitrogenAffect);
    virtual void ActiveFollowerOnEndReached(double endDis);
    virtual void OnReachWinOrFail();
    virtual void OpenCharacterControl();
    virtual void CloseCharacterControl();
    virtual void UpdateCurrentRank(int32_t rankValue);

    // Contacts while riding: the box check once a frame, trigger enter and exit.
    void Update() override;
    void OnTriggerEnter(vessa::Collider& other) override;
    void OnTriggerExit(vessa::Collider& other) override;
    void RayDetection();
    void ExplodeCanHitTrap(vessa::Rigidbody* rb, const vessa::Vector3& explosionPosition);
    void OnCollisionObstacle();
    // A side bump with `characterController`; `offSetHorital` is its x in this racer's space.
    void OnMindCollisonWithOtherCar(BaseCharacterController& characterController, float offSetHorital);
    void ImpactVehicle(const vessa::Vector3& dir, float ratio);
    void StartResurrectReviveCoroutine();
    void SetPhysicalValid();
    void SetCurvexRiderValid();
    void SetCurvexRiderEndReach();
    void ActiveShield();
    void ActiveShieldVaildState();
    float CalculateOffsetOvertake() const;
    void MoveToPodiumByRank(int32_t rank);
    vessa::Routine MoveToPodiumByRankCoroutine(float moveTime, float moveX);

    vessa::Routine GeneratVehicle(const VehicleDetailsSO* vehicleDetails);
    vessa::Routine GenerateCharcter(const CharacterDetailsSO* characterDetails);
    void SetFollowSpeeToMaxSpeed();
    void ModifyMaxCurrentMaxSpeed(float maxSpeed);
    void ModifyMaxCurrentAcceleration(float acceleration) { currentAcceleration = acceleration; }
    void RecoverOriginMaxSpeedAndAcceleration();
    void StartSlopMoveCoroutine();
    void StartSlopDownCoroutine();
    void ActiveFollowerHeightMove(float moveVal);
    double GetSplineDistance() const;
    vessa::Vector3 GetStartBornPositionOnSpline() const;
    double GetStartBornPerentOnSpline() const;
    void ResetFollowerOffsetY();
    void ResetFollowerOffset();
    void SetVehicleRotate(const vessa::Quaternion& targetRotation);

protected:
    void SetCurvexRider();
    void PublishStatistics(bool accidented, bool accelerateBuff, bool endReach) const;
    int32_t VehicleIdOrZero() const;
    vessa::Routine Accelerate();
    vessa::Routine Decelerate(float targetSpeed);
    vessa::Routine AcceleratePropBuff(float duration);
    vessa::Routine SlopMove();
    vessa::Routine SlopDown();
    vessa::Routine PlayerAccelerateSound();

    vessa::Routine ResurrectReviveRoutine();
    // Ends a running belt or nitro boost at once: its top speed back, its effect off.
    void EndBuffAtOnce();
    // The blackboard's shield mirror (player only; skipped while no blackboard is registered).
    void MirrorShieldState(ShieldState state) const;

    int endReachedListener_ = 0;  // the follower's end-of-route binding, made once
    // The motorcycle body whose recovery restores the steering after a side bump, and the
    // token of that one handler (a bump lasting many frames registers it once).
    vessa::Ref<Vehicle> bumpRecoverVehicle_;
    int bumpRecoverToken_ = 0;
};

}  // namespace Ferno::Harrowdale
