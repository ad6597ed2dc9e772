#pragma once
// Point and rectangle helpers of the three-colour gradient.
#include "engine/canvas/RectTransform.h"

namespace BrindleUI {

class Math2DExtension {
public:
    static vessa::Vector2 Abs(const vessa::Vector2& p) { return {std::fabs(p.x), std::fabs(p.y)}; }
    static vessa::Vector2 DividedBy(const vessa::Vector2& p, const vessa::Vector2& divisor) { return {p.x / divisor.x, p.y / divisor.y}; }
    // The corner with the largest x and y.
    static vessa::Vector2 Max(const vessa::Rect& rect) { return rect.max(); }
    // Where the ray from the rectangle's centre through `pointOnRay` leaves the rectangle.
    static vessa::Vector2 IntersectionWithRayFromCenter(const vessa::Rect& rect, const vessa::Vector2& pointOnRay);
};

}  // namespace BrindleUI
