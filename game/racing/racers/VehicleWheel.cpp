#include "game/racing/racers/VehicleWheel.h"
#include "engine/core/ComponentRegistration.h"

#include "engine/core/Figment.h"
#include "engine/core/Time.h"

void VehicleWheel::Update() {
    float degrees = speed / SPEED_FACTOR * 360.f * vessa::Time::deltaTime();
    if (degrees == 0.f) return;
    transform().RotateAround(transform().position(), transform().right(), degrees);
}

VESSA_COMPONENT(VehicleWheel, "VehicleWheel", (speed))
