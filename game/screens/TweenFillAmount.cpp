/*
 * Drives an image's fill amount from Value, set at once by ResetValue or over time by TweenTo;
 * both first kill the running tween, so it does not overwrite the new value.
 */
#include "game/screens/TweenFillAmount.h"

namespace Harrowdale {

void TweenFillAmount::ResetValue(float value) {
    ClearTween();
    Value = value;
    Write();
}

void TweenFillAmount::ClearTween() {
    Tween.Kill();
    Tween = {};
}

vessa::Tween TweenFillAmount::TweenTo(float endValue, float duration) {
    ClearTween();
    Tween = vessa::Tweens::To([this] { return Value; },
                              [this](float v) {
                                  Value = v;
                                  Write();
                              },
                              endValue, duration);
    if (Img) Tween.SetTarget(Img.get());
    return Tween;
}

void TweenFillAmount::Write() {
    // Without an image Value still changes; only the drawing is skipped.
    if (Img) Img->SetFillAmount(Value);
}

}  // namespace Harrowdale
