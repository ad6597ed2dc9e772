/*
 * Implements number grouping, transform reset, Bezier curves, angle wrapping and extreme-value
 * search as independent static helpers. Apart from the text buffer that ToCurrencyString reuses
 * between calls, they keep no state. The path builder samples the quadratic curve, and the four
 * minimum and maximum functions share one template.
 */
#include "game/services/StringExtension.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/core/Transform.h"

namespace Harrowdale {

std::string IntExtension::ToCurrencyString(int32_t n) {
    sb.clear();
    if (n > -1000 && n < 1000) return std::to_string(n);
    // Widened to 64 bits before negating, since the lowest int32_t has no positive counterpart in
    // 32 bits.
    int64_t value = n < 0 ? -int64_t(n) : int64_t(n);
    char group[4];
    while (value >= 1000) {
        // Groups are taken from the right and padded to three digits, or 1005 would become "1,5".
        // For 1234567 the buffer grows from ",567" to ",234,567", and the remaining 1 goes in
        // front after the loop.
        std::snprintf(group, sizeof group, "%03d", int(value % 1000));
        value /= 1000;
        sb.insert(0, group);
        sb.insert(0, ",");
    }
    if (value > 0) sb.insert(0, std::to_string(value));
    if (n < 0) sb.insert(0, "-");
    return sb;
}

void TransformExtension::ResetParams(vessa::Transform& transform) {
    transform.SetLocalEulerAngles(glm::vec3(0.f));
    transform.SetLocalPosition(glm::vec3(0.f));
    transform.SetLocalScale(glm::vec3(1.f));
}

glm::vec3 BezierUtil::Bezier2(const glm::vec3& start, const glm::vec3& control, const glm::vec3& end, float t) {
    const float u = 1.f - t;
    // The weights sum to 1; at t = 0.5 they are 0.25, 0.5 and 0.25, so the curve is pulled toward
    // the control point without reaching it.
    return u * u * start + 2.f * t * u * control + t * t * end;
}

std::vector<glm::vec3> BezierUtil::Bezier2Path(const glm::vec3& start, const glm::vec3& control, const glm::vec3& end,
                                               int n) {
    std::vector<glm::vec3> points;
    // With n = 4, t is 0.25, 0.5, 0.75 and 1; an n of zero or less gives an empty path.
    for (int i = 1; i <= n; ++i) points.push_back(Bezier2(start, control, end, float(i) / float(n)));
    return points;
}

glm::vec3 BezierUtil::Bezier3(const glm::vec3& start, const glm::vec3& control1, const glm::vec3& control2,
                              const glm::vec3& end, float t) {
    const float u = 1.f - t;
    return u * u * u * start + 3.f * t * u * u * control1 + 3.f * t * t * u * control2 + t * t * t * end;
}

}  // namespace Harrowdale

namespace Project_Assets::Scripts::Utilis {

float HelperUtulis::AngleTo180(float angle) {
    // fmod keeps the sign of the angle, hence the two corrections: 270 becomes -90 and -270
    // becomes 90, while 180 and -180 both stay as they are.
    float r = std::fmod(angle, 360.f);
    if (r > 180.f) return r - 360.f;
    if (r < -180.f) return r + 360.f;
    return r;
}

float HelperUtulis::AngleTo360(float angle) {
    float r = std::fmod(angle, 360.f);
    // -90 becomes 270, and 720 becomes 0.
    return r < 0.f ? r + 360.f : r;
}

bool HelperUtulis::TryPow(float value, int pow, float& result) {
    result = static_cast<float>(std::pow(value, pow));
    // On overflow the infinite value is still left in result.
    return !std::isinf(result);
}

namespace {
template <class T> T Pick(const std::vector<T>& values, bool largest) {
    // There is no neutral value to return for an empty list, so it throws.
    if (values.empty()) throw std::out_of_range("Index was outside the bounds of the array.");
    T best = values[0];
    for (const T& v : values)
        if (largest ? v > best : v < best) best = v;
    return best;
}
}  // namespace

int HelperUtulis::Max(const std::vector<int>& values) { return Pick(values, true); }
int HelperUtulis::MIn(const std::vector<int>& values) { return Pick(values, false); }
float HelperUtulis::Max(const std::vector<float>& values) { return Pick(values, true); }
float HelperUtulis::Min(const std::vector<float>& values) { return Pick(values, false); }

}  // namespace Project_Assets::Scripts::Utilis
