#pragma once
// A rect transform's width, tweened.
// At most one tween runs; starting a new one kills the old one without completing it.
#include "engine/anim/Tween.h"
#include "engine/canvas/RectTransform.h"

namespace Harrowdale {

class TweenRectWidth {
public:
    vessa::Ref<vessa::RectTransform> rectTransfrom;
    float Value = 0;
    vessa::Tween Tween;

    explicit TweenRectWidth(vessa::RectTransform* rect) : rectTransfrom(rect) {}
    ~TweenRectWidth() { ClearTween(); }
    TweenRectWidth(const TweenRectWidth&) = delete;
    TweenRectWidth& operator=(const TweenRectWidth&) = delete;

    void ResetValue(float value);
    void ClearTween();
    vessa::Tween TweenTo(float endValue, float duration);
    // The size delta's width; its height delta stays.
    void SetWidth(float witdth);
};

}  // namespace Harrowdale
