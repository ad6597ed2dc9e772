#pragma once
// The named easing curves of the tweens: progress t in [0, 1] to eased progress (0 at 0, 1 at 1;
// the back and elastic curves overshoot in between).
#include <optional>
#include <string_view>

namespace vessa {

enum class Ease {
    Unset,  // the tween takes the library's default ease
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

namespace Easing {
// Eased progress of `ease` at t (clamped to [0, 1]). Unset evaluates as OutQuad.
float Evaluate(Ease ease, float t);
// "InOutSine", "inOutSine", "linear" ... (letter case ignored); nothing for an unknown name.
std::optional<Ease> Parse(std::string_view name);
std::string_view Name(Ease ease);
}  // namespace Easing

}  // namespace vessa
