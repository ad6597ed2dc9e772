#include "game/screens/TweenInt.h"

#include <string>

#include "game/services/StringExtension.h"

namespace Harrowdale {

void TweenInt::ResetValue(int32_t value) {
    ClearTween();
    Value = value;
    Write();
}

void TweenInt::ClearTween() {
    Tween.Kill();
    Tween = {};
}

vessa::Tween TweenInt::TweenTo(int32_t endValue, float duration) {
    ClearTween();
    Tween = vessa::Tweens::To([this] { return static_cast<int>(Value); },
                              [this](int v) {
                                  Value = v;
                                  Write();
                              },
                              endValue, duration);
    if (Text) Tween.SetTarget(Text.get());
    return Tween;
}

void TweenInt::Write() {
    if (!Text) return;
    Text->SetText(CurrencyStyle ? IntExtension::ToCurrencyString(Value) : std::to_string(Value));
}

}  // namespace Harrowdale
