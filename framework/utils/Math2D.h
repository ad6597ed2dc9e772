#pragma once
// Small 2D geometry and curve helpers: rotation, segment intersection, point in triangle, convex
// hull, a quadratic Bezier with its direction, and a scope timer that logs elapsed time.
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace BrindleUtils {

struct Line {
    vessa::Vector2 Start{0, 0}, End{0, 0};
    Line() = default;
    Line(vessa::Vector2 start, vessa::Vector2 end) : Start(start), End(end) {}
};

class Math2D {
public:
    struct Matrix2x2 {
        float m00, m01, m10, m11;
        Matrix2x2(float a, float b, float c, float d) : m00(a), m01(b), m10(c), m11(d) {}
        vessa::Vector2 operator*(vessa::Vector2 v) const { return {m00 * v.x + m01 * v.y, m10 * v.x + m11 * v.y}; }
    };

    // Rotates by `angle` degrees, counter-clockwise.
    static vessa::Vector2 Rotate(vessa::Vector2 vector, float angle);
    static vessa::Vector2 GetMiddleDirection(vessa::Vector2 from, vessa::Vector2 to);
    // Segments P1P2 and P3P4; end points count. Parallel segments answer false; the point is then NaN.
    static bool CalculateIntersection(vessa::Vector2 line1Start, vessa::Vector2 line1End, vessa::Vector2 line2Start,
                                      vessa::Vector2 line2End, vessa::Vector2& intersectPoint);
    static bool CalculateIntersection(const Line& line, const Line& line2, vessa::Vector2& point);
    static std::vector<vessa::Vector2> CalculateIntersection(const Line& line, const std::vector<Line>& lines);
    static float Sign(vessa::Vector2 p1, vessa::Vector2 p2, vessa::Vector2 p3);
    // Edges and corners count as inside, whatever the winding.
    static bool PointInTriangle(vessa::Vector2 pt, vessa::Vector2 v1, vessa::Vector2 v2, vessa::Vector2 v3);
};

class BezierUtils {
public:
    // Point and (unnormalised) direction of the quadratic curve at t; t is not clamped.
    static void MissileBezierCurve(vessa::Vector3 startPoint, vessa::Vector3 controlPoint1, vessa::Vector3 endPoint,
                                   float t, vessa::Vector3& point, vessa::Vector3& direction);
};

class ConvexHull {
public:
    // The hull's corners clockwise (y up) from the point with the smallest x (then y); points on
    // an edge are dropped. The input holds at least one point.
    static std::vector<vessa::Vector2> ComputeConvexHull(std::vector<vessa::Vector2>& points, bool sortInPlace);
    static vessa::Vector2 Sub(vessa::Vector2 a, vessa::Vector2 b) { return a - b; }
    static float Cross(vessa::Vector2 a, vessa::Vector2 b) { return a.x * b.y - a.y * b.x; }
};

// Logs "Time={0} ms;  GC times={1};  Tag:{2}" when it goes out of scope. There is no collector
// here: the collection count is always 0.
class OperationTimer {
public:
    explicit OperationTimer(std::string text);
    ~OperationTimer() { Dispose(); }
    OperationTimer(const OperationTimer&) = delete;
    OperationTimer& operator=(const OperationTimer&) = delete;
    static void PrepareForOperation() {}
    void Dispose();

private:
    std::string mText;
    int mCollectionCount = 0;
    std::chrono::steady_clock::time_point mStart;
    bool disposed_ = false;
};

}  // namespace BrindleUtils
