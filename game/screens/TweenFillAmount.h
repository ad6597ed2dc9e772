#pragma once
// An image's fill amount, tweened.
// At most one tween runs; starting a new one kills the old one without completing it.
#include "engine/anim/Tween.h"
#include "engine/canvas/Image.h"

namespace Harrowdale {

class TweenFillAmount {
public:
    vessa::Ref<vessa::Image> Img;
    float Value = 0;
    vessa::Tween Tween;

    explicit TweenFillAmount(vessa::Image* img) : Img(img) {}
    ~TweenFillAmount() { ClearTween(); }
    TweenFillAmount(const TweenFillAmount&) = delete;
    TweenFillAmount& operator=(const TweenFillAmount&) = delete;

    void ResetValue(float value);
    void ClearTween();
    vessa::Tween TweenTo(float endValue, float duration);

private:
    void Write();
};

}  // namespace Harrowdale
