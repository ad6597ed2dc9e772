#pragma once
// Smooths the motorcycle body's roll and yaw toward their targets while switched on.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Project_Assets::Scripts::Vehicle {

class VehicleLean : public vessa::Behaviour {
public:
    static constexpr float ROTATEANGLE_MAX = 5;  // degrees of yaw either way
    static constexpr float ANGLE_MAX = 30;       // degrees of roll either way

    float RotateAngle = 0;  // target yaw
    float LeanAngle = 0;    // target roll
    float LerpSpeed = 20;
    bool IsOn = false;
    bool IsActiveRoll = true;

    void SetAngle(float angle);
    void SetRotateAngle(float angle);
    void ModifyAngle(float modifyAngle) { SetAngle(LeanAngle + modifyAngle); }
    void ModifyRotateAngle(float modifyAngle) { SetRotateAngle(RotateAngle + modifyAngle); }
    void SwitchOn() { IsOn = true; }
    void SwitchOff() { IsOn = false; }

    void Update() override;

private:
    // Euler angles of the rotation last read and the rotation of the angles last written: both
    // stay once the lean has settled on its target.
    vessa::LastCall<vessa::Quaternion, vessa::Vector3> anglesOf_;
    vessa::LastCall<vessa::Vector3, vessa::Quaternion> rotationOf_;
};

}  // namespace Project_Assets::Scripts::Vehicle
