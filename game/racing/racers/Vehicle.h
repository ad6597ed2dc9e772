#pragma once
// The motorcycle body of a racer: drive animation, lean, wheels, sprint effect, and the wobble
// after a side hit with its recovery three seconds later.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "framework/common/Delegate.h"
#include "game/racing/racers/CharacterState.h"

namespace vessa {
class Animator;
class Rigidbody;
}  // namespace vessa
namespace Project_Assets::Scripts::Vehicle {
class VehicleLean;
}
class VehicleDetailsSO;
class VehicleWheel;

class Vehicle : public vessa::Behaviour {
public:
    // Set in the template.
    vessa::Ref<vessa::Transform> characterHolder;  // the rider sits under it
    vessa::Ref<vessa::Transform> modelRoot;
    vessa::Ref<vessa::Figment> sprintVFX;
    float horizontalSpeed = 0;
    float horizontalMoveSensitivity = 0;
    float leftBorder = 0;
    float rightBorder = 0;
    vessa::Vector3 targetPosition{0, 0, 0};

    // Found at creation.
    vessa::Ref<vessa::Rigidbody> rb;
    vessa::Ref<Project_Assets::Scripts::Vehicle::VehicleLean> vehicleLean;
    vessa::Ref<vessa::Animator> vehicleAnimator;
    // Collected when the body is built.
    std::vector<vessa::Ref<VehicleWheel>> wheels;

    VehicleState vehicleState = VehicleState::None;
    const VehicleDetailsSO* vehicleDetails = nullptr;
    int32_t vehicleId = 0;
    bool isAi = false;
    bool inImpact = false;  // set by OnBeHit, which also wakes the Update that counts to the recovery
    float recoverTimer = 3;  // seconds from a side hit to the recovery
    float recoverTimeCounter = 0;
    Brindle::Event<> OnRecover;  // called at each recovery, in subscription order

    int32_t VehicleID() const { return vehicleId; }
    const std::vector<vessa::Ref<VehicleWheel>>& Wheesls() const { return wheels; }
    vessa::Transform* ModelRoot() const { return modelRoot.get(); }

    void Awake() override;
    void Update() override;

    void InitializeVehicle(const VehicleDetailsSO& details, bool isAi);
    void SetWheels();
    void ShowSprintVFX(bool isShow);
    void LaunchVehicle();
    void SetVehicleDriveAnimator();
    void AddVehicleInputSubscription();
    void CancelVehicleInputSubscription();
    // A side hit: the body wobbles under an impulse torque until it recovers (ignored while wobbling).
    void OnBeHit(const vessa::Vector3& direction, float ratio);
    void DestroyVehicle();
    vessa::Transform* GetCharacterHolder() const { return characterHolder.get(); }

private:
    void Recover();
    void SetLean(bool on);
};
