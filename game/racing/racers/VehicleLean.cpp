/*
 * Eases the object's local roll and yaw toward stored targets, leaving pitch as it was read. The
 * setters only clamp and store, so targets may change while the lean is switched off; Update moves
 * the rotation only when both flags are on.
 */
#include "game/racing/racers/VehicleLean.h"
#include "engine/core/ComponentRegistration.h"

#include "engine/core/Figment.h"
#include "engine/core/Time.h"

namespace Project_Assets::Scripts::Vehicle {

namespace {
float AngleTo180(float angle) {
    // fmod gives an angle already below a turn back as it is (the Euler angles read are).
    if (!(std::fabs(angle) < 360.f)) angle = std::fmod(angle, 360.f);
    // Brings angles into the range around zero, so 350 becomes -10 and easing to 0 covers 10
    // degrees, not 350.
    if (angle > 180.f) angle -= 360.f;
    if (angle < -180.f) angle += 360.f;
    return angle;
}
}  // namespace

void VehicleLean::SetAngle(float angle) { LeanAngle = vessa::Mathf::Clamp(angle, -ANGLE_MAX, ANGLE_MAX); }

void VehicleLean::SetRotateAngle(float angle) {
    RotateAngle = vessa::Mathf::Clamp(angle, -ROTATEANGLE_MAX, ROTATEANGLE_MAX);
}

void VehicleLean::Update() {
    if (!IsActiveRoll || !IsOn) return;
    // The share of the remaining way covered this frame: 0.02 s at speed 20 gives 0.4. From 0.05 s
    // on it stays at 1, so a long frame can't overshoot.
    float t = vessa::Mathf::Clamp01(vessa::Time::deltaTime() * LerpSpeed);
    vessa::Transform& tr = transform();
    // As localEulerAngles() and SetLocalEulerAngles(), through the kept results.
    const vessa::Vector3 angles = anglesOf_(tr.localRotation(), [](const vessa::Quaternion& q) { return vessa::EulerAngles(q); });
    float z = AngleTo180(angles.z);
    float z2 = vessa::Mathf::LerpUnclamped(z, LeanAngle, t);
    float y = AngleTo180(angles.y);
    float y2 = vessa::Mathf::LerpUnclamped(y, RotateAngle, t);
    // Only the change is added to the angles as read. With a roll of 350, a target of 0 and t of
    // 0.4, -10 eases to -6 and 354 is written.
    const vessa::Vector3 target{angles.x, angles.y + (y2 - y), angles.z + (z2 - z)};
    tr.SetLocalRotation(rotationOf_(target, [](const vessa::Vector3& e) { return vessa::Euler(e); }));
}

}  // namespace Project_Assets::Scripts::Vehicle

VESSA_COMPONENT(Project_Assets::Scripts::Vehicle::VehicleLean, "Project_Assets.Scripts.Vehicle.VehicleLean",
                (RotateAngle, LeanAngle, LerpSpeed, IsOn, IsActiveRoll))
