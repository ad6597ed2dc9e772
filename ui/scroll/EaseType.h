#pragma once
// Easing curves by number: linear 0, then the in forms 1-10, the out forms 11-20 and the in-out
// forms 21-30, each group ordered back, bounce, circ, cubic, elastic, expo, quad, quart, quint, sine.
#include <cstdint>
#include <functional>

#include "engine/reflect/Reflect.h"

namespace BrindleUI {

enum class EaseType : int32_t {
    Linear = 0,
    InBack, InBounce, InCirc, InCubic, InElastic, InExpo, InQuad, InQuart, InQuint, InSine,
    OutBack, OutBounce, OutCirc, OutCubic, OutElastic, OutExpo, OutQuad, OutQuart, OutQuint, OutSine,
    InOutBack, InOutBounce, InOutCirc, InOutCubic, InOutElastic, InOutExpo, InOutQuad, InOutQuart, InOutQuint, InOutSine,
};

// Progress 0..1 to eased progress.
using EasingFunction = std::function<float(float)>;

EasingFunction GetEasingFunction(EaseType ease);

}  // namespace BrindleUI

VESSA_ENUM(BrindleUI::EaseType, "BrindleUI.EaseType",
           (Linear, InBack, InBounce, InCirc, InCubic, InElastic, InExpo, InQuad, InQuart, InQuint, InSine, OutBack,
            OutBounce, OutCirc, OutCubic, OutElastic, OutExpo, OutQuad, OutQuart, OutQuint, OutSine, InOutBack,
            InOutBounce, InOutCirc, InOutCubic, InOutElastic, InOutExpo, InOutQuad, InOutQuart, InOutQuint, InOutSine))
