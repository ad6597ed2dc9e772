#pragma once
// What the value tweens of the screens share: a value written to its target as it moves, and at
// most one running tween; starting a new one ends the old one without completing it.
#include <cmath>
#include <type_traits>

#include "engine/anim/Tween.h"
#include "engine/core/Object.h"

namespace Harrowdale {

template <class V> class ValueTween {
public:
    V Value{};
    vessa::Tween Tween;

    ValueTween() = default;
    ValueTween(const ValueTween&) = delete;
    ValueTween& operator=(const ValueTween&) = delete;
    virtual ~ValueTween() { ClearTween(); }

    void ResetValue(V value) {
        ClearTween();
        Value = value;
        Write(value);
    }
    void ClearTween() {
        Tween.Kill();
        Tween = {};
    }
    // From the value where it stands to `endValue`, with the tweening library's default ease.
    // One tween is kept and played again for each new end value: a label following a value that
    // changes every frame makes no new tween (and allocates nothing) per frame.
    vessa::Tween TweenTo(V endValue, float duration) {
        _from = Value;
        _to = endValue;
        if (Tween.Restart(duration)) {
            Tween.SetEase(vessa::Tweens::defaultEase());
            return Tween;
        }
        ClearTween();
        Tween = vessa::Tweens::Value(0.f, 1.f, duration, [this](float progress) {
            Value = At(progress);
            Write(Value);
        });
        Tween.SetAutoKill(false);
        if (vessa::Object* target = Target()) Tween.SetTarget(target);
        return Tween;
    }

protected:
    virtual void Write(V value) = 0;
    // The object whose destruction stops the tween.
    virtual vessa::Object* Target() const = 0;

private:
    // The value at eased progress `p` of the way from `_from` to `_to`; whole numbers rounded.
    V At(float p) const {
        if (p >= 1.f) return _to;
        if constexpr (std::is_integral_v<V>)
            return static_cast<V>(std::lround(_from + (static_cast<double>(_to) - _from) * p));
        else
            return _from + (_to - _from) * p;
    }
    V _from{}, _to{};
};

}  // namespace Harrowdale
