/*
 * Declares stateless helpers that place a point within a rotated gradient and blend colours and
 * vertices. A caller takes a direction from RotationDir, may correct it with
 * CompensateAspectRatio, then passes it to LocalPositionMatrix and multiplies positions by the
 * result.
 */
#pragma once
// Geometry and colour helpers of the two-colour gradient.
#include <array>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/VertexHelper.h"

class UIGradientUtils {
public:
    struct Matrix2x3 {
        float m00 = 0, m01 = 0, m02 = 0, m10 = 0, m11 = 0, m12 = 0;
        Matrix2x3() = default;
        Matrix2x3(float a00, float a01, float a02, float a10, float a11, float a12)
            : m00(a00), m01(a01), m02(a02), m10(a10), m11(a11), m12(a12) {}
        // The m01 term is subtracted, so LocalPositionMatrix stores it as plus s / height; change
        // the sign in both or neither.
        vessa::Vector2 operator*(const vessa::Vector2& v) const {
            return {m00 * v.x - m01 * v.y + m02, m10 * v.x + m11 * v.y + m12};
        }
    };

    // (cos a, sin a) of an angle in degrees.
    static vessa::Vector2 RotationDir(float angle);
    static vessa::Vector2 CompensateAspectRatio(const vessa::Rect& rect, const vessa::Vector2& dir);
    static Matrix2x3 LocalPositionMatrix(const vessa::Rect& rect, const vessa::Vector2& dir);
    static const std::array<vessa::Vector2, 4>& VerticePositions() { return ms_verticesPositions; }
    static float InverseLerp(float a, float b, float v);
    // t.x blends a1 to a2 and b1 to b2, then t.y blends between those two results.
    static vessa::Color Bilerp(const vessa::Color& a1, const vessa::Color& a2, const vessa::Color& b1, const vessa::Color& b2,
                               const vessa::Vector2& t);
    static void Lerp(const vessa::UIVertex& a, const vessa::UIVertex& b, float t, vessa::UIVertex& c);

private:
    // Clockwise from the top left, with y pointing up.
    static inline const std::array<vessa::Vector2, 4> ms_verticesPositions = {vessa::Vector2(0, 1), vessa::Vector2(1, 1),
                                                                              vessa::Vector2(1, 0), vessa::Vector2(0, 0)};
};
