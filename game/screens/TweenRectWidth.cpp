/*
 * Sets a rect transform's width at once through ResetValue or gradually through TweenTo, both
 * killing the earlier tween first so that it does not overwrite the new value.
 */
#include "game/screens/TweenRectWidth.h"

namespace Harrowdale {

void TweenRectWidth::ResetValue(float value) {
    ClearTween();
    Value = value;
    SetWidth(value);
}

void TweenRectWidth::ClearTween() {
    Tween.Kill();
    Tween = {};
}

vessa::Tween TweenRectWidth::TweenTo(float endValue, float duration) {
    ClearTween();
    Tween = vessa::Tweens::To([this] { return Value; },
                              [this](float v) {
                                  Value = v;
                                  SetWidth(v);
                              },
                              endValue, duration);
    if (rectTransfrom) Tween.SetTarget(rectTransfrom.get());
    return Tween;
}

void TweenRectWidth::SetWidth(float witdth) {
    if (!rectTransfrom) return;
    // The current height is read back so that only the width changes: {100, 40} set to 250 becomes
    // {250, 40}.
    rectTransfrom->SetSizeDelta({witdth, rectTransfrom->sizeDelta().y});
}

}  // namespace Harrowdale
