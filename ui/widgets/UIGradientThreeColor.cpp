/*
 * Builds a fan mesh coloured by a three-colour gradient. ModifyMesh works first in a square from
 * -1 to 1: it finds the middle line at the given angle, adds border points level with the corners,
 * and measures each point's distance from that line. CalculateEdgeRemapProcess ties a point to an
 * edge, and RemapToUIVertex carries it to the same edge of the real rectangle and colours it, so
 * the angle stretches with the rectangle's proportions. The member lists are refilled in a fixed
 * order that later indexes depend on.
 */
#include "ui/widgets/UIGradientThreeColor.h"
#include "engine/core/ComponentRegistration.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numeric>

#include "ui/widgets/Math2DExtension.h"

namespace BrindleUI {

using vessa::Color;
using vessa::UIVertex;
using vessa::Vector2;

namespace {
// A vector no longer than 1e-5 gives (0, 0), which avoids dividing by almost nothing.
Vector2 Normalized(const Vector2& v) {
    float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > 1e-5f ? v / len : Vector2(0, 0);
}
Color Blend(const Color& a, const Color& b, float t) {
    t = vessa::Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Signed angle in degrees (-180..180) from the positive x axis.
float SignedAngle(const Vector2& p) { return std::atan2(p.y, p.x) * vessa::Mathf::Rad2Deg; }
bool NearlyEqual(float a, float b) { return vessa::Mathf::Approximately(a, b); }
}  // namespace

// Scales the ray until it meets the nearer pair of sides. On the -1 to 1 square, (1.732, 1) gives
// rx 0.577 and ry 1, so it hits the right side at (1, 0.577). A zero component gives INFINITY,
// leaving the choice to the other axis; the point must differ from the centre.
Vector2 Math2DExtension::IntersectionWithRayFromCenter(const vessa::Rect& rect, const Vector2& pointOnRay) {
    Vector2 c = rect.center();
    Vector2 v = pointOnRay - c;
    Vector2 half = Max(rect) - c;
    float rx = v.x != 0 ? half.x / std::fabs(v.x) : INFINITY;
    float ry = v.y != 0 ? half.y / std::fabs(v.y) : INFINITY;
    if (rx < ry) return {v.x > 0 ? rect.xMax() : rect.xMin(), v.y * rx + c.y};
    return {v.x * ry + c.x, v.y > 0 ? rect.yMax() : rect.yMin()};
}

Vector2 UIGradientThreeColor::AngleToDirection(float a) {
    float r = a * vessa::Mathf::Deg2Rad;
    return Normalized({std::cos(r), std::sin(r)});
}

UIGradientThreeColor::Line UIGradientThreeColor::MoveLineTo(const Line& line, const Vector2& offset) {
    return Line{line.Start + offset, line.End + offset};
}

void UIGradientThreeColor::SortPoints(std::vector<Vector2>& points) {
    std::stable_sort(points.begin(), points.end(), [](const Vector2& a, const Vector2& b) { return SignedAngle(a) < SignedAngle(b); });
}

bool UIGradientThreeColor::IsInSquareRange(const Line& line) {
    return line.yMax() <= 1 && line.yMin() >= -1 && line.xMax() <= 1 && line.xMin() >= -1;
}

float UIGradientThreeColor::CalculateProjectOffset(const Vector2& dir, const Vector2& point) { return dir.x * point.x + dir.y * point.y; }

// Shifts the middle line, still parallel, until an end meets a corner, and keeps the shifts that
// stay inside the square. At 30 degrees the line runs from (1, 0.577) to (-1, -0.577): moving it
// by 0.423 or -0.423 in y fits, by 1.577 or -1.577 does not. Multiples of 45 return false with no
// lines.
bool UIGradientThreeColor::TryCalculateCutLines(const Vector2& start, const Vector2& end, std::vector<Line>& lines) const {
    lines.clear();
    if (std::fmod(angle, 45.f) == 0.f) return false;
    Vector2 offsets[4];
    // Steep lines end on the top and bottom sides, so they slide along x; the others end left and
    // right and slide along y.
    if ((angle > 45 && angle < 135) || (angle > 225 && angle < 315)) {
        offsets[0] = {1 - start.x, 0};
        offsets[1] = {-1 - start.x, 0};
        offsets[2] = {1 - end.x, 0};
        offsets[3] = {-1 - end.x, 0};
    } else {
        offsets[0] = {0, 1 - start.y};
        offsets[1] = {0, -1 - start.y};
        offsets[2] = {0, 1 - end.y};
        offsets[3] = {0, -1 - end.y};
    }
    Line middle{start, end};
    for (auto& o : offsets) {
        Line l = MoveLineTo(middle, o);
        if (IsInSquareRange(l)) lines.push_back(l);
    }
    return !lines.empty();
}

// Corners are numbered 0 bottom left, 1 top left, 2 top right, 3 bottom right, and the fraction
// runs from start corner to end corner. In the square, (1, 0.577) lies on edge 2 to 3 at (1 -
// 0.577) / 2 = 0.21. A point on none of the first three sides counts as bottom.
void UIGradientThreeColor::CalculateEdgeRemapProcess(const Vector2& p, const vessa::Rect& r, Remap2DTo3DPoint& out) {
    constexpr float tol = 0.0001f;
    if (std::fabs(p.x - r.xMin()) < tol) {
        out.RemapStartIndex = 0;
        out.RemapEndIndex = 1;
        out.RemapProcess = (p.y - r.yMin()) / r.height;
    } else if (std::fabs(p.y - r.yMax()) < tol) {
        out.RemapStartIndex = 1;
        out.RemapEndIndex = 2;
        out.RemapProcess = (p.x - r.xMin()) / r.width;
    } else if (std::fabs(p.x - r.xMax()) < tol) {
        out.RemapStartIndex = 2;
        out.RemapEndIndex = 3;
        out.RemapProcess = (r.yMax() - p.y) / r.height;
    } else {
        out.RemapStartIndex = 3;
        out.RemapEndIndex = 0;
        out.RemapProcess = (r.xMax() - p.x) / r.width;
    }
    out.RemapProcess = vessa::Mathf::Clamp01(out.RemapProcess);
}

UIVertex UIGradientThreeColor::RemapToUIVertex(const Remap2DTo3DPoint& point, const UIVertex (&corners)[4], float minOffset,
                                               float maxOffset) const {
    const UIVertex& s = corners[point.RemapStartIndex];
    const UIVertex& e = corners[point.RemapEndIndex];
    float p = vessa::Mathf::Clamp01(point.RemapProcess);
    UIVertex v;
    v.position = s.position + (e.position - s.position) * p;
    v.normal = {0, 0, 0};
    v.tangent = {0, 0, 0, 0};
    v.uv0 = s.uv0 + (e.uv0 - s.uv0) * p;
    Color gradient;
    float offset = point.ProjectionOffset;
    // Both signs give a positive fraction: 0.366 / 1.366 is 0.27 of the way from middle to top,
    // and -0.366 / -1.366 the same towards bottom. The zero tests avoid 0 / 0.
    if (offset >= 0) gradient = Blend(MiddleColor, TopColor, maxOffset == 0 ? 0.f : offset / maxOffset);
    else gradient = Blend(MiddleColor, BottomColor, minOffset == 0 ? 0.f : offset / minOffset);
    v.color = vessa::Color32::From(Blend(s.color.ToColor(), e.color.ToColor(), p) * gradient);
    return v;
}

void UIGradientThreeColor::ModifyMesh(vessa::VertexHelper& vh) {
    if (vh.currentVertCount() == 0) return;
    vessa::Graphic* g = graphic();
    if (!g) return;
    _rect = g->rectTransform().rect();
    // Point indexes below come from list sizes, so the lists must start empty. The returns above
    // leave the previous result in place.
    _remap2DTo3D.clear();
    _intersection2DPoints.clear();
    _uiVertices.clear();
    _vertexData.clear();
    _triangle.clear();

    Vector2 n = AngleToDirection(angle);
    Vector2 start = Math2DExtension::IntersectionWithRayFromCenter(Square, n * 2.f);
    Vector2 end = Math2DExtension::IntersectionWithRayFromCenter(Square, n * -2.f);
    // Diagonals get exact corners, since rounding in the cosine and sine could put the ends just
    // beside them.
    if (NearlyEqual(angle, 45)) start = {1, 1}, end = {-1, -1};
    else if (NearlyEqual(angle, 225)) start = {-1, -1}, end = {1, 1};
    else if (NearlyEqual(angle, 135)) start = {-1, 1}, end = {1, -1};
    else if (NearlyEqual(angle, 315)) start = {1, -1}, end = {-1, 1};
    _intersection2DPoints.push_back(start);
    _intersection2DPoints.push_back(end);

    // A quarter turn anticlockwise from the middle line: (0, 1) at 0 degrees, which puts TopColor
    // at the top, and (-1, 0) at 90 degrees, which puts it on the left.
    Vector2 dir = Normalized({-(start.y - end.y), start.x - end.x});

    std::vector<Line> lines;
    TryCalculateCutLines(start, end, lines);
    auto isCorner = [](const Vector2& p) { return NearlyEqual(std::fabs(p.x), std::fabs(p.y)); };
    for (auto& l : lines) {
        // On the square's border, equal absolute coordinates mean a corner, and the corners are
        // added separately below.
        if (!isCorner(l.Start)) _intersection2DPoints.push_back(l.Start);
        if (!isCorner(l.End)) _intersection2DPoints.push_back(l.End);
    }

    static const Vector2 squareCorners[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (int i = 0; i < 4; ++i) {
        Remap2DTo3DPoint p;
        p.Index = i;
        p.Point2D = squareCorners[i];
        p.RemapStartIndex = i;
        p.RemapEndIndex = (i + 1) % 4;
        p.RemapProcess = 0;
        _remap2DTo3D.push_back(p);
    }
    for (auto& point : _intersection2DPoints) {
        Remap2DTo3DPoint p;
        p.Index = static_cast<int32_t>(_remap2DTo3D.size());
        p.Point2D = point;
        CalculateEdgeRemapProcess(point, Square, p);
        _remap2DTo3D.push_back(p);
    }
    // This pass must finish before colouring, because RemapToUIVertex divides by the final
    // extremes.
    float minOffset = FLT_MAX, maxOffset = -FLT_MAX;
    for (auto& p : _remap2DTo3D) {
        p.ProjectionOffset = CalculateProjectOffset(dir, p.Point2D);
        minOffset = std::min(minOffset, p.ProjectionOffset);
        maxOffset = std::max(maxOffset, p.ProjectionOffset);
    }

    vessa::Color32 color = vessa::Color32::From(g->color());
    UIVertex corners[4];
    const Vector2 positions[4] = {{_rect.xMin(), _rect.yMin()}, {_rect.xMin(), _rect.yMax()}, {_rect.xMax(), _rect.yMax()},
                                  {_rect.xMax(), _rect.yMin()}};
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        corners[i] = UIVertex{};
        corners[i].normal = {0, 0, 0};
        corners[i].position = {positions[i].x, positions[i].y, 0};
        corners[i].color = color;
        corners[i].uv0 = {uvs[i].x, uvs[i].y, 0, 0};
    }
    for (size_t i = 0; i < _remap2DTo3D.size(); ++i) {
        VertexData d;
        d.Vertex = RemapToUIVertex(_remap2DTo3D[i], corners, minOffset, maxOffset);
        d.Index = static_cast<int32_t>(i);
        d.RemapData = _remap2DTo3D[i];
        _vertexData.push_back(d);
    }
    int count = static_cast<int>(_vertexData.size());
    // Sorting indexes instead of the points keeps 0 to 3 as corners and 4 and 5 as the ends of the
    // middle line, which the centre vertex relies on.
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return SignedAngle(_remap2DTo3D[static_cast<size_t>(a)].Point2D) < SignedAngle(_remap2DTo3D[static_cast<size_t>(b)].Point2D);
    });
    const UIVertex& a = _vertexData[4].Vertex;
    const UIVertex& b = _vertexData[5].Vertex;
    UIVertex centre;
    centre.normal = {0, 0, 0};
    centre.position = (a.position + b.position) * 0.5f;
    centre.uv0 = (a.uv0 + b.uv0) * 0.5f;
    centre.color = vessa::Color32::From(Blend(a.color.ToColor(), b.color.ToColor(), 0.5f));
    for (auto& d : _vertexData) _uiVertices.push_back(d.Vertex);
    _uiVertices.push_back(centre);
    // The centre was added last, so its index is count. At 30 degrees the eight border points sort
    // to 6, 5, 0, 3, 7, 4, 2, 1: the fan starts with 8, 6, 5 and the modulo closes it with 8, 1,
    // 6.
    for (int j = 0; j < count; ++j) {
        _triangle.push_back(count);
        _triangle.push_back(order[static_cast<size_t>(j)]);
        _triangle.push_back(order[static_cast<size_t>((j + 1) % count)]);
    }
    vh.Clear();
    vh.AddUIVertexStream(_uiVertices, _triangle);
}

}  // namespace BrindleUI

VESSA_COMPONENT(BrindleUI::UIGradientThreeColor, "BrindleUI.UIGradientThreeColor", (angle, TopColor, MiddleColor, BottomColor))
