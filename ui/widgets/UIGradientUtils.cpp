/*
 * Turns an angle and a rectangle into a matrix that rotates normalised positions about the
 * rectangle's centre, and blends colours and vertices without clamping t.
 */
#include "ui/widgets/UIGradientUtils.h"

#include <cmath>

using vessa::Color;
using vessa::Vector2;

namespace {
Color Unclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

Vector2 UIGradientUtils::RotationDir(float angle) {
    float a = angle * vessa::Mathf::Deg2Rad;
    return {std::cos(a), std::sin(a)};
}

// LocalPositionMatrix divides by width and height, which skews the angle unless the rectangle is
// square; scaling x by height / width cancels that. For 200 by 100, (0.707, 0.707) becomes (0.447,
// 0.894).
Vector2 UIGradientUtils::CompensateAspectRatio(const vessa::Rect& rect, const Vector2& dir) {
    Vector2 v(dir.x * rect.height / rect.width, dir.y);
    float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > 1e-5f ? v / len : Vector2(0, 0);
}

// The last column moves the rectangle's centre to (0.5, 0.5). With yMin 0, height 40 and dir (1,
// 0), y = 10 gives 10 / 40 - 0.5 + 0.5 = 0.25. Width and height must not be zero.
UIGradientUtils::Matrix2x3 UIGradientUtils::LocalPositionMatrix(const vessa::Rect& rect, const Vector2& dir) {
    float c = dir.x, s = dir.y;
    float ax = rect.xMin() / rect.width + 0.5f;
    float ay = rect.yMin() / rect.height + 0.5f;
    return Matrix2x3(c / rect.width, s / rect.height, -(ax * c - ay * s - 0.5f), s / rect.width, c / rect.height,
                     -(ax * s + ay * c - 0.5f));
}

float UIGradientUtils::InverseLerp(float a, float b, float v) { return a == b ? 0.f : (v - a) / (b - a); }

Color UIGradientUtils::Bilerp(const Color& a1, const Color& a2, const Color& b1, const Color& b2, const Vector2& t) {
    return Unclamped(Unclamped(a1, a2, t.x), Unclamped(b1, b2, t.x), t.y);
}

void UIGradientUtils::Lerp(const vessa::UIVertex& a, const vessa::UIVertex& b, float t, vessa::UIVertex& c) {
    c.position = a.position + (b.position - a.position) * t;
    c.normal = a.normal + (b.normal - a.normal) * t;
    c.color = vessa::Color32::From(Unclamped(a.color.ToColor(), b.color.ToColor(), t));
    c.tangent = a.tangent + (b.tangent - a.tangent) * t;
    // The fourth component is not blended but set to 0.
    auto three = [t](const vessa::Vector4& x, const vessa::Vector4& y) {
        return vessa::Vector4(x.x + (y.x - x.x) * t, x.y + (y.y - x.y) * t, x.z + (y.z - x.z) * t, 0);
    };
    c.uv0 = three(a.uv0, b.uv0);
    c.uv1 = three(a.uv1, b.uv1);
}
