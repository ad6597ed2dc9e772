#pragma once
// A racer's sideways steering: a target offset within -4.5..4.5, applied to the spline follower
// at once, with the motorcycle's lean following the steering and recovering when it stops.
#include "engine/core/Component.h"

namespace vessa {
class SplineFollower;
}
namespace Project_Assets::Scripts::Vehicle {
class VehicleLean;
}

namespace Ferno::Harrowdale {

class BaseCharacterMovingX : public vessa::Behaviour {
public:
    static constexpr float ANGLE_FACTOR = 300;
    static constexpr float ROTATEANGLE_FACTOR = 300;
    static constexpr bool IS_LERP = false;

    float LerpSpeed = 40;
    float TargetX = 0;  // the sideways offset aimed at
    bool IsOn = false;  // steering accepted
    float LeanRecoverySpeed = 40;  // degrees per second back toward upright
    vessa::Ref<Project_Assets::Scripts::Vehicle::VehicleLean> vehicleLean;
    vessa::Ref<vessa::SplineFollower> activeFollower;
    float _axisSensitive = 0;
    float originSensitive = 0;  // computed from the handling at initialisation

    float AxiSensitive() const { return _axisSensitive; }
    void SetAxiSensitive(float v) { _axisSensitive = v; }

    // Sensitivity 10 at handling 0 rising to 30 at 1000 and above.
    void Initialize(Project_Assets::Scripts::Vehicle::VehicleLean* lean, vessa::SplineFollower* follower, int handling);
    void SwitchOn();
    void SwitchOff() { IsOn = false; }
    void TryMove(float axis);
    void Move(float axis);
    void ModifyLeanAngle(float angle, float rotateAngle);
    void RecoveryLeanLogic();
    void RecoverAxisSensitive() { _axisSensitive = originSensitive; }

    void Update() override;
};

}  // namespace Ferno::Harrowdale
