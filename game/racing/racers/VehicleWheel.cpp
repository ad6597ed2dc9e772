#include "game/racing/racers/VehicleWheel.h"
#include "engine/core/ComponentRegistration.h"

#include "engine/core/Figment.h"
#include "engine/core/Time.h"

void VehicleWheel::Update() {
    float degrees = speed / SPEED_FACTOR * 360.f * vessa::Time::deltaTime();
    if (degrees == 0.f) return;
    // RotateAround(position(), right(), degrees), step for step, with the centre read once (the
    // rotation's second read of it gives the same value).
    vessa::Transform& t = transform();
    const vessa::Vector3 centre = t.position();
    const vessa::Vector3 axis = t.right();
    const vessa::Quaternion q = vessa::AngleAxis(halfAngle_(degrees, vessa::HalfAngleOf), axis);
    t.SetPosition(centre + q * (centre - centre));
    t.SetRotation(q * t.rotation());
}

VESSA_COMPONENT(VehicleWheel, "VehicleWheel", (speed))
