#include "game/racing/racers/VehicleWheel.h"
#include "engine/core/ComponentRegistration.h"

#include "engine/core/Figment.h"
#include "engine/core/Time.h"

void VehicleWheel::Update() {
    float degrees = speed / SPEED_FACTOR * 360.f * vessa::Time::deltaTime();
    if (degrees == 0.f) return;
    // RotateAround(position(), right(), degrees), step for step, with the centre and the world
    // rotation read once: its second reads give the same values (moving the wheel's centre leaves
    // its rotation as it was).
    vessa::Transform& t = transform();
    const vessa::Vector3 centre = t.position();
    const vessa::Quaternion rotation = t.rotation();
    const vessa::Quaternion q = vessa::AngleAxis(halfAngle_(degrees, vessa::HalfAngleOf), vessa::RotateVector(rotation, vessa::Vec3::right));
    t.SetPositionAndRotation(centre + vessa::RotateVector(q, centre - centre), vessa::Multiply(q, rotation));
}

VESSA_COMPONENT(VehicleWheel, "VehicleWheel", (speed))
