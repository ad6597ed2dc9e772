/*
 * Turns linear progress into eased progress with closed-form curves, and converts between curve
 * ids and their text names. Evaluate settles both ends and NaN before Eval is reached, so the
 * formulas run with x strictly between 0 and 1. Parse and Name share one table indexed by the
 * enum's numeric value, which ties the order of the table to the order of the enum. No mutable
 * state is kept.
 */
#include "engine/anim/Ease.h"

#include <array>
#include <cmath>

#include "engine/json/Json.h"

namespace vessa::Easing {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;            // overshoot of the back curves (about 10 %)
constexpr double kBackInOut = kBack * 1.525;

double BounceOut(double x) {
    constexpr double n = 7.5625, d = 2.75;
    if (x < 1 / d) return n * x * x;
    if (x < 2 / d) { x -= 1.5 / d; return n * x * x + 0.75; }
    if (x < 2.5 / d) { x -= 2.25 / d; return n * x * x + 0.9375; }
    x -= 2.625 / d;
    return n * x * x + 0.984375;
}

// For the power curves, Out is the mirrored In curve, 1 - f(1 - x), and InOut plays the In shape
// up to 0.5 and the Out shape after it, both at half height. InOutQuad gives 2 * 0.0625 = 0.125 at
// 0.25 and 1 - 0.25 / 2 = 0.875 at 0.75.
double Eval(Ease e, double x) {
    using std::pow;
    switch (e) {
        case Ease::Linear: return x;
        case Ease::InSine: return 1 - std::cos(x * kPi / 2);
        case Ease::OutSine: return std::sin(x * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * x) - 1) / 2;
        case Ease::InQuad: return x * x;
        // Fixed to OutQuad here; the default set through Tweens::SetDefaultEase is copied into a
        // tween when it is created and is not looked up at this point.
        case Ease::Unset:
        case Ease::OutQuad: return 1 - (1 - x) * (1 - x);
        case Ease::InOutQuad: return x < 0.5 ? 2 * x * x : 1 - pow(-2 * x + 2, 2) / 2;
        case Ease::InCubic: return x * x * x;
        case Ease::OutCubic: return 1 - pow(1 - x, 3);
        case Ease::InOutCubic: return x < 0.5 ? 4 * x * x * x : 1 - pow(-2 * x + 2, 3) / 2;
        case Ease::InQuart: return pow(x, 4);
        case Ease::OutQuart: return 1 - pow(1 - x, 4);
        case Ease::InOutQuart: return x < 0.5 ? 8 * pow(x, 4) : 1 - pow(-2 * x + 2, 4) / 2;
        case Ease::InQuint: return pow(x, 5);
        case Ease::OutQuint: return 1 - pow(1 - x, 5);
        case Ease::InOutQuint: return x < 0.5 ? 16 * pow(x, 5) : 1 - pow(-2 * x + 2, 5) / 2;
        case Ease::InExpo: return x == 0 ? 0 : pow(2, 10 * x - 10);
        case Ease::OutExpo: return x == 1 ? 1 : 1 - pow(2, -10 * x);
        case Ease::InOutExpo:
            if (x == 0 || x == 1) return x;
            return x < 0.5 ? pow(2, 20 * x - 10) / 2 : (2 - pow(2, -20 * x + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - x * x);
        case Ease::OutCirc: return std::sqrt(1 - (x - 1) * (x - 1));
        case Ease::InOutCirc:
            return x < 0.5 ? (1 - std::sqrt(1 - 4 * x * x)) / 2 : (std::sqrt(1 - pow(-2 * x + 2, 2)) + 1) / 2;
        case Ease::InElastic:
            if (x == 0 || x == 1) return x;
            return -pow(2, 10 * x - 10) * std::sin((x * 10 - 10.75) * (2 * kPi / 3));
        case Ease::OutElastic:
            if (x == 0 || x == 1) return x;
            return pow(2, -10 * x) * std::sin((x * 10 - 0.75) * (2 * kPi / 3)) + 1;
        case Ease::InOutElastic: {
            if (x == 0 || x == 1) return x;
            const double c = 2 * kPi / 4.5;
            return x < 0.5 ? -(pow(2, 20 * x - 10) * std::sin((20 * x - 11.125) * c)) / 2
                           : pow(2, -20 * x + 10) * std::sin((20 * x - 11.125) * c) / 2 + 1;
        }
        case Ease::InBack: return (kBack + 1) * x * x * x - kBack * x * x;
        case Ease::OutBack: return 1 + (kBack + 1) * pow(x - 1, 3) + kBack * pow(x - 1, 2);
        case Ease::InOutBack:
            return x < 0.5 ? (pow(2 * x, 2) * ((kBackInOut + 1) * 2 * x - kBackInOut)) / 2
                           : (pow(2 * x - 2, 2) * ((kBackInOut + 1) * (x * 2 - 2) + kBackInOut) + 2) / 2;
        case Ease::InBounce: return 1 - BounceOut(1 - x);
        case Ease::OutBounce: return BounceOut(x);
        case Ease::InOutBounce: return x < 0.5 ? (1 - BounceOut(1 - 2 * x)) / 2 : (1 + BounceOut(2 * x - 1)) / 2;
    }
    // Reached for a value that is no enumerator, such as one cast from an integer; progress then
    // stays linear.
    return x;
}

// The position is the enum's numeric value: 0 is Unset, 1 Linear, 4 InOutSine. A new curve needs
// its name at the matching position, or Parse and Name pair names with the wrong curves.
constexpr std::array<std::string_view, 32> kNames = {
    "Unset", "Linear",
    "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic", "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint", "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc", "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack", "InBounce", "OutBounce", "InOutBounce",
};
}  // namespace

float Evaluate(Ease ease, float t) {
    // The test is negated on purpose: NaN > 0 is false, so NaN returns here, while a plain t <= 0
    // would let it through to the formulas.
    if (!(t > 0.f)) return 0.f;  // also NaN
    if (t >= 1.f) return 1.f;
    return static_cast<float>(Eval(ease, t));
}

std::optional<Ease> Parse(std::string_view name) {
    // The index of the first match is cast back to the enum. "Unset" is in the table as well, so
    // it parses to Ease::Unset and not to nothing.
    for (size_t i = 0; i < kNames.size(); ++i)
        if (json::NameEquals(kNames[i], name)) return static_cast<Ease>(i);
    return std::nullopt;
}

std::string_view Name(Ease ease) {
    // A negative value becomes a very large size_t, so one comparison covers both sides of the
    // range. The returned view points at a string literal and stays valid.
    auto i = static_cast<size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view("Unset");
}

}  // namespace vessa::Easing
