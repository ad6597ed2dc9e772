/*
 * Geometry helpers for 2D segments, triangles, Bezier curves and convex hulls, plus a timer that
 * logs how long an operation took. The geometry functions keep no state; the segment overloads all
 * end in the four-point version, and the triangle test rests on the signed area from Sign.
 */
#include "framework/utils/Math2D.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <sstream>

#include "engine/core/Debug.h"

namespace BrindleUtils {

// The angle is in degrees.
vessa::Vector2 Math2D::Rotate(vessa::Vector2 vector, float angle) {
    const float r = angle * vessa::Mathf::Deg2Rad;
    return Matrix2x2(std::cos(r), -std::sin(r), std::sin(r), std::cos(r)) * vector;
}

// Bisects the angle only if both inputs have equal length; a longer one pulls the result towards
// itself. Opposite directions cancel out and give the zero vector.
vessa::Vector2 Math2D::GetMiddleDirection(vessa::Vector2 from, vessa::Vector2 to) {
    vessa::Vector2 sum = from + to;
    float len = std::sqrt(sum.x * sum.x + sum.y * sum.y);
    return len > 1e-5f ? sum / len : vessa::Vector2(0, 0);
}

// Treats the inputs as segments p1-p2 and p3-p4; out stays NaN unless they meet. For (0,0)-(2,2)
// and (0,2)-(2,0), den is -8, a is 0 and b is -4, so the point is (1,1).
bool Math2D::CalculateIntersection(vessa::Vector2 p1, vessa::Vector2 p2, vessa::Vector2 p3, vessa::Vector2 p4,
                                   vessa::Vector2& out) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    out = {nan, nan};
    const float den = (p1.x - p2.x) * (p3.y - p4.y) - (p1.y - p2.y) * (p3.x - p4.x);
    // Zero for parallel segments, including overlapping ones, and for a segment of no length.
    if (den == 0) return false;
    const float a = p1.x * p2.y - p1.y * p2.x;
    const float b = p3.x * p4.y - p3.y * p4.x;
    const float x = (a * (p3.x - p4.x) - (p1.x - p2.x) * b) / den;
    const float y = (a * (p3.y - p4.y) - (p1.y - p2.y) * b) / den;
    auto within = [](float v, float e1, float e2) { return v >= std::min(e1, e2) && v <= std::max(e1, e2); };
    // The formula gives the crossing of the infinite lines, so the point must also lie within both
    // segments; end points count.
    if (!within(x, p1.x, p2.x) || !within(x, p3.x, p4.x) || !within(y, p1.y, p2.y) || !within(y, p3.y, p4.y))
        return false;
    out = {x, y};
    return true;
}

bool Math2D::CalculateIntersection(const Line& line, const Line& line2, vessa::Vector2& point) {
    return CalculateIntersection(line.Start, line.End, line2.Start, line2.End, point);
}

// Keeps the order of lines and does not merge equal points, so a crossing at a shared end point
// appears twice.
std::vector<vessa::Vector2> Math2D::CalculateIntersection(const Line& line, const std::vector<Line>& lines) {
    std::vector<vessa::Vector2> out;
    for (const Line& other : lines) {
        vessa::Vector2 p;
        if (CalculateIntersection(line, other, p)) out.push_back(p);
    }
    return out;
}

// Twice the signed area of the triangle; the sign tells on which side of the line p2-p3 the point
// p1 lies.
float Math2D::Sign(vessa::Vector2 p1, vessa::Vector2 p2, vessa::Vector2 p3) {
    return (p1.x - p3.x) * (p2.y - p3.y) - (p2.x - p3.x) * (p1.y - p3.y);
}

// Mixed signs mean outside. Zeros are neutral, so points on an edge count as inside, and either
// winding works.
bool Math2D::PointInTriangle(vessa::Vector2 pt, vessa::Vector2 v1, vessa::Vector2 v2, vessa::Vector2 v3) {
    const float d1 = Sign(pt, v1, v2), d2 = Sign(pt, v2, v3), d3 = Sign(pt, v3, v1);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
    const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// Expects t from 0 to 1 and does not clamp it. The direction is the derivative and not normalized:
// at t = 0 it is 2 * (control - start).
void BezierUtils::MissileBezierCurve(vessa::Vector3 start, vessa::Vector3 control, vessa::Vector3 end, float t,
                                     vessa::Vector3& point, vessa::Vector3& direction) {
    const float u = 1 - t;
    point = u * u * start + 2 * u * t * control + t * t * end;
    direction = 2 * u * (control - start) + 2 * t * (end - control);
}

// Walks the sorted points from the largest x down, growing one chain at the back of the deque and
// the other at the front. With sortInPlace the caller's vector is left reordered.
std::vector<vessa::Vector2> ConvexHull::ComputeConvexHull(std::vector<vessa::Vector2>& points, bool sortInPlace) {
    std::vector<vessa::Vector2> copy;
    std::vector<vessa::Vector2>* list = &points;
    if (!sortInPlace) {
        copy = points;
        list = &copy;
    }
    std::stable_sort(list->begin(), list->end(), [](vessa::Vector2 a, vessa::Vector2 b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    std::deque<vessa::Vector2> hull;
    int nLast = 0, nFirst = 0;
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
        const vessa::Vector2 p = *it;
        while (nLast >= 2 && Cross(hull.back() - hull[hull.size() - 2], p - hull.back()) >= 0) {
            hull.pop_back();
            --nLast;
        }
        hull.push_back(p);
        while (nFirst >= 2 && Cross(hull.front() - hull[1], p - hull.front()) <= 0) {
            hull.pop_front();
            --nFirst;
        }
        if (nFirst != 0) hull.push_front(p);
        ++nLast;
        ++nFirst;
    }
    // The last point was pushed at both ends, so one copy goes.
    if (!hull.empty()) hull.pop_back();
    return {hull.begin(), hull.end()};
}

OperationTimer::OperationTimer(std::string text) : mText(std::move(text)) {
    // Runs before the clock starts, so its cost is not measured.
    PrepareForOperation();
    mStart = std::chrono::steady_clock::now();
}

void OperationTimer::Dispose() {
    // Only the first call logs.
    if (disposed_) return;
    disposed_ = true;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - mStart).count();
    std::ostringstream line;
    line << "Time=" << ms << " ms;  GC times=" << mCollectionCount << ";  Tag:" << mText;
    vessa::Debug::Log(line.str());
}

}  // namespace BrindleUtils
