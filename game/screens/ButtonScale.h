#pragma once
// A button that grows a little while pressed and shrinks back on the next press or on release
// (highlight); authored with no tint, sprite or animation transition.
#include "engine/anim/Ease.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/RectTransform.h"

namespace Harrowdale {

class ButtonScale : public vessa::Button {
public:
    float scaleRate = 1.1f;

    void Awake() override;
    // Ignores presses for two frames (one press sends a state change per frame).
    void ForbidEvent();

protected:
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    template <class> friend struct vessa::reflect::Fields;
    float _startScaleX = 1, _startScaleY = 1, _startScaleZ = 1;
    bool _isPress = false;
    bool _forbidEventFlag = false;
    vessa::Ref<vessa::RectTransform> _rectTransform;

    void ScaleTo(float rate, vessa::Ease ease);
};

}  // namespace Harrowdale
