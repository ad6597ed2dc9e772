/*
 * Turns a steering axis into a clamped sideways offset on the spline follower and a matching tilt
 * of the vehicle. Initialize supplies both targets and the sensitivity, and SwitchOn must come
 * before TryMove has an effect. Update keeps easing the tilt back to zero, so it lasts only while
 * steering outpaces the recovery.
 */
#include "game/racing/racers/BaseCharacterMovingX.h"
#include "engine/core/ComponentRegistration.h"

#include "engine/core/RefJson.h"
#include "engine/core/Time.h"
#include "engine/spline/SplineFollower.h"
#include "game/racing/racers/Setting.h"
#include "game/racing/racers/VehicleLean.h"

namespace Ferno::Harrowdale {

void BaseCharacterMovingX::Initialize(Project_Assets::Scripts::Vehicle::VehicleLean* lean,
                                      vessa::SplineFollower* follower, int handling) {
    vehicleLean = lean;
    activeFollower = follower;
    // Handling is read in thousandths: 500 lands halfway between the range's x and y.
    originSensitive = vessa::Mathf::Lerp(Setting::Sensitive_Range.x, Setting::Sensitive_Range.y,
                                         static_cast<float>(handling) / 1000.f);
    _axisSensitive = originSensitive;
}

void BaseCharacterMovingX::SwitchOn() {
    IsOn = true;
    // Picks up the follower's present offset, so the first steer continues from there instead of
    // jumping to an old target.
    if (auto* f = activeFollower.get()) TargetX = f->motion.offset.x;
}

void BaseCharacterMovingX::TryMove(float axis) {
    if (IsOn) Move(axis);
}

void BaseCharacterMovingX::Move(float axis) {
    TargetX = vessa::Mathf::Clamp(TargetX + _axisSensitive * axis, -Setting::Moving_Range, Setting::Moving_Range);
    // While off, a direct call still shifts TargetX and the lean, but the follower stays put.
    if (IsOn)
        if (auto* f = activeFollower.get()) f->motion.offset = {TargetX, f->motion.offset.y};
    ModifyLeanAngle(axis * -ANGLE_FACTOR, axis * ROTATEANGLE_FACTOR);
}

void BaseCharacterMovingX::ModifyLeanAngle(float angle, float rotateAngle) {
    auto* lean = vehicleLean.get();
    if (!lean) return;
    lean->ModifyAngle(angle);
    lean->ModifyRotateAngle(rotateAngle);
}

void BaseCharacterMovingX::RecoveryLeanLogic() {
    auto* lean = vehicleLean.get();
    if (!lean) return;
    float step = LeanRecoverySpeed * vessa::Time::deltaTime();
    // MoveTowards stops at zero, so a long frame cannot swing the lean to the other side.
    lean->SetAngle(vessa::Mathf::MoveTowards(lean->LeanAngle, 0.f, step));
    lean->SetRotateAngle(vessa::Mathf::MoveTowards(lean->RotateAngle, 0.f, step));
}

void BaseCharacterMovingX::Update() {
    if (vehicleLean) RecoveryLeanLogic();
}

}  // namespace Ferno::Harrowdale

VESSA_COMPONENT(Ferno::Harrowdale::BaseCharacterMovingX, "Ferno.Harrowdale.BaseCharacterMovingX",
                (LerpSpeed, LeanRecoverySpeed))
