#pragma once
// Replaces the mesh of the graphic on its object by a triangle fan over its rectangle, coloured
// by a three-colour gradient (top, middle, bottom) at an angle.
#include <vector>

#include "engine/canvas/Graphic.h"

namespace BrindleUI {

class UIGradientThreeColor : public vessa::BaseMeshEffect {
public:
    struct Line {
        vessa::Vector2 Start{0, 0};
        vessa::Vector2 End{0, 0};
        float xMin() const { return std::min(Start.x, End.x); }
        float xMax() const { return std::max(Start.x, End.x); }
        float yMin() const { return std::min(Start.y, End.y); }
        float yMax() const { return std::max(Start.y, End.y); }
    };
    struct Remap2DTo3DPoint {
        int32_t Index = 0;
        vessa::Vector2 Point2D{0, 0};
        int32_t RemapStartIndex = 0;
        int32_t RemapEndIndex = 0;
        float RemapProcess = 0;
        float ProjectionOffset = 0;
    };
    struct VertexData {
        vessa::UIVertex Vertex;
        int32_t Index = 0;
        Remap2DTo3DPoint RemapData;
    };

    static inline const vessa::Rect Square{-1, -1, 2, 2};

    float angle = 0;  // degrees
    vessa::Color TopColor{1, 0, 0, 1};
    vessa::Color MiddleColor{0, 1, 0, 1};
    vessa::Color BottomColor{0, 0, 1, 1};

    void ModifyMesh(vessa::VertexHelper& vh) override;

    bool TryCalculateCutLines(const vessa::Vector2& start, const vessa::Vector2& end, std::vector<Line>& lines) const;
    static float CalculateProjectOffset(const vessa::Vector2& dir, const vessa::Vector2& point);
    // The edge of `rect` a border point lies on (corner numbers) and its place along that edge.
    static void CalculateEdgeRemapProcess(const vessa::Vector2& point, const vessa::Rect& rect, Remap2DTo3DPoint& out);
    vessa::UIVertex RemapToUIVertex(const Remap2DTo3DPoint& point, const vessa::UIVertex (&corners)[4], float minOffset,
                                    float maxOffset) const;
    static bool IsInSquareRange(const Line& line);
    static vessa::Vector2 AngleToDirection(float angle);
    static Line MoveLineTo(const Line& line, const vessa::Vector2& offset);
    static void SortPoints(std::vector<vessa::Vector2>& points);

    const std::vector<vessa::UIVertex>& Vertices() const { return _uiVertices; }
    const std::vector<int>& Triangles() const { return _triangle; }

private:
    std::vector<vessa::Vector2> _intersection2DPoints;
    std::vector<Remap2DTo3DPoint> _remap2DTo3D;
    std::vector<vessa::UIVertex> _uiVertices;
    std::vector<VertexData> _vertexData;
    std::vector<int> _triangle;
    vessa::Rect _rect;
};

}  // namespace BrindleUI
