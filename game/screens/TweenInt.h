#pragma once
// A shown integer on a label, tweened; plain decimal or with "," between groups of three digits.
// At most one tween runs; starting a new one kills the old one without completing it.
#include <cstdint>

#include "engine/anim/Tween.h"
#include "engine/canvas/Inkline.h"

namespace Harrowdale {

class TweenInt {
public:
    vessa::Ref<vessa::Inkline> Text;
    int32_t Value = 0;
    bool CurrencyStyle = false;  // "," between groups of three digits
    vessa::Tween Tween;

    TweenInt(vessa::Inkline* text, bool currencyStyle) : Text(text), CurrencyStyle(currencyStyle) {}
    ~TweenInt() { ClearTween(); }
    TweenInt(const TweenInt&) = delete;
    TweenInt& operator=(const TweenInt&) = delete;

    void ResetValue(int32_t value);
    void ClearTween();
    vessa::Tween TweenTo(int32_t endValue, float duration);

private:
    void Write();
};

}  // namespace Harrowdale
