/*
 * Turns the button's selection states into short scale tweens. Awake records the resting scale
 * that ScaleTo multiplies; a press toggles between enlarged and resting size, and highlight or
 * selection returns to rest. A two-frame lock keeps repeated Pressed states from toggling back at
 * once.
 */
#include "game/screens/ButtonScale.h"

#include "engine/anim/Tween.h"
#include "engine/core/ComponentRegistration.h"
#include "framework/utils/TimerManager.h"

namespace Harrowdale {

void ButtonScale::Awake() {
    vessa::Button::Awake();
    _rectTransform = &vessa::RectTransform::Ensure(figment());
    vessa::Vector3 s = transform().localScale();
    _startScaleX = s.x;
    _startScaleY = s.y;
    _startScaleZ = s.z;
}

void ButtonScale::ForbidEvent() {
    _forbidEventFlag = true;
    vessa::Ref<ButtonScale> self(this);
    BrindleUtils::TimerManager::Instance().WaitFrameToDo(2, [self] {
        if (self) self->_forbidEventFlag = false;
    });
}

void ButtonScale::ScaleTo(float rate, vessa::Ease ease) {
    // Based on the recorded scale, not the current one, so presses do not compound: a resting 2 at
    // rate 1.1 aims for 2.2 however often it runs.
    vessa::Vector3 target{_startScaleX * rate, _startScaleY * rate, _startScaleZ * rate};
    vessa::Tweens::Scale(transform(), target, 0.05f).SetEase(ease).SetTarget(&transform());
}

void ButtonScale::DoStateTransition(SelectionState state, bool instant) {
    vessa::Button::DoStateTransition(state, instant);
    // With a built-in transition chosen, the base class's response stands alone.
    if (!figment().activeInHierarchy() || transition != Transition::None) return;
    switch (state) {
    case SelectionState::Highlighted:
    case SelectionState::Selected:
        // Kill finds the running tween by the target that ScaleTo sets. Two live tweens would both
        // write the scale.
        vessa::Tweens::Kill(&transform());
        ScaleTo(1.f, vessa::Ease::OutCirc);
        _isPress = false;
        break;
    case SelectionState::Pressed:
        if (_forbidEventFlag) break;
        ForbidEvent();
        vessa::Tweens::Kill(&transform());
        if (_isPress) {
            _isPress = false;
            ScaleTo(1.f, vessa::Ease::OutCirc);
        } else {
            _isPress = true;
            ScaleTo(scaleRate, vessa::Ease::InCirc);
        }
        break;
    default:
        break;
    }
}

}  // namespace Harrowdale

VESSA_COMPONENT_BASE(Harrowdale::ButtonScale, vessa::Selectable, "Harrowdale.ButtonScale", (scaleRate))
