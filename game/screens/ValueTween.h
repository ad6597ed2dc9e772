#pragma once
// What the value tweens of the screens share: a value written to its target as it moves, and at
// most one running tween; starting a new one kills the old one without completing it.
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
    vessa::Tween TweenTo(V endValue, float duration) {
        ClearTween();
        Tween = vessa::Tweens::To([this] { return Value; },
                                  [this](V v) {
                                      Value = v;
                                      Write(v);
                                  },
                                  endValue, duration);
        if (vessa::Object* target = Target()) Tween.SetTarget(target);
        return Tween;
    }

protected:
    virtual void Write(V value) = 0;
    // The object whose destruction stops the tween.
    virtual vessa::Object* Target() const = 0;
};

}  // namespace Harrowdale
