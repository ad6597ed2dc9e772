/*
 * Advances the spin while it is on, and can stop it with the rotation zeroed.
 */
#include "game/racing/RotaLocalZ.h"
#include "engine/core/ComponentRegistration.h"

#include "engine/core/Figment.h"
#include "engine/core/Time.h"

namespace Harrowdale {

void RotaLocalZ::CloseWithResetZero() {
    IsOn = false;
    transform().SetLocalEulerAngles(vessa::Vec3::zero);
}

void RotaLocalZ::Update() {
    if (!IsOn) return;
    // At -180, a frame of 0.5 s turns it by -90 degrees.
    transform().Rotate({0.f, 0.f, vessa::Time::deltaTime() * RotaSpeed}, true);
}

}  // namespace Harrowdale

VESSA_COMPONENT(Harrowdale::RotaLocalZ, "Harrowdale.RotaLocalZ", (RotaSpeed, IsOn))
