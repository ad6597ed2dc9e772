/*
 * Turns an EaseType number into a callable curve by looking up the engine's Ease value in one of
 * three tables, then capturing that value in a lambda.
 */
#include "ui/scroll/EaseType.h"

#include <array>

#include "engine/anim/Ease.h"

namespace BrindleUI {

EasingFunction GetEasingFunction(EaseType ease) {
    using vessa::Ease;
    // The three tables must keep the order of EaseType, since only the position links the two
    // enums.
    static constexpr std::array<Ease, 10> in = {Ease::InBack, Ease::InBounce, Ease::InCirc, Ease::InCubic, Ease::InElastic,
                                                Ease::InExpo, Ease::InQuad, Ease::InQuart, Ease::InQuint, Ease::InSine};
    static constexpr std::array<Ease, 10> out = {Ease::OutBack, Ease::OutBounce, Ease::OutCirc, Ease::OutCubic,
                                                 Ease::OutElastic, Ease::OutExpo, Ease::OutQuad, Ease::OutQuart,
                                                 Ease::OutQuint, Ease::OutSine};
    static constexpr std::array<Ease, 10> inOut = {Ease::InOutBack, Ease::InOutBounce, Ease::InOutCirc, Ease::InOutCubic,
                                                   Ease::InOutElastic, Ease::InOutExpo, Ease::InOutQuad, Ease::InOutQuart,
                                                   Ease::InOutQuint, Ease::InOutSine};
    // The first number of each group is subtracted to get the table slot: OutCubic is 14, so 14 -
    // 11 = 3 picks the fourth out entry. Zero and numbers outside 1 to 30 stay Linear.
    int n = static_cast<int>(ease);
    Ease e = Ease::Linear;
    if (n >= 1 && n <= 10) e = in[static_cast<size_t>(n - 1)];
    else if (n >= 11 && n <= 20) e = out[static_cast<size_t>(n - 11)];
    else if (n >= 21 && n <= 30) e = inOut[static_cast<size_t>(n - 21)];
    return [e](float t) { return vessa::Easing::Evaluate(e, t); };
}

}  // namespace BrindleUI
