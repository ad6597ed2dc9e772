/*
 * Slides the object sideways, turning at each border. The border is tested before the step, so the
 * object can pass it by up to one step.
 */
#include "game/racing/input/FingerAction.h"
#include "engine/core/ComponentRegistration.h"

#include "engine/core/Figment.h"

void FingerAction::Start() {
    imageTransform = &transform();
    vessa::Vector3 p = imageTransform->position();
    imageTransform->SetPosition({0.f, p.y, p.z});
}

void FingerAction::Update() {
    if (!imageTransform) return;
    float x = imageTransform->position().x;
    if (x <= -boundary && moveToLeft) moveToLeft = false;
    else if (x >= boundary) moveToLeft = true;
    // The default 0.01 gives 0.6 units a second at 60 frames.
    imageTransform->Translate((moveToLeft ? vessa::Vec3::left : vessa::Vec3::right) * speed, true);
}

VESSA_COMPONENT(FingerAction, "FingerAction", (boundary, speed, moveToLeft))
