/*
 * Turns the wheel in place each frame by an angle taken from its speed, and skips the work when
 * that angle is zero.
 */
#include "game/racing/racers/VehicleWheel.h"
#include "engine/core/ComponentRegistration.h"

#include "engine/core/Figment.h"
#include "engine/core/Time.h"

void VehicleWheel::Update() {
    // Speed 10 gives 5 turns a second, which is 36 degrees in a frame of 0.02 s.
    float degrees = speed / SPEED_FACTOR * 360.f * vessa::Time::deltaTime();
    if (degrees == 0.f) return;
    vessa::Transform& t = transform();
    t.RotateAround(t.position(), t.right(), halfAngle_(degrees, vessa::HalfAngleOf));
}

VESSA_COMPONENT(VehicleWheel, "VehicleWheel", (speed))
