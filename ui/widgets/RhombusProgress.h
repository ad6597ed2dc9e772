#pragma once
// An image drawn as a slanted progress bar: a parallelogram filled from the left.
#include <array>
#include <vector>

#include "engine/canvas/Image.h"

namespace BrindleUI {

class RhombusProgress : public vessa::Image {
public:
    float m_Progress = 1;
    float m_Angle = 30;  // degrees
    static inline const std::vector<int> indices = {0, 1, 2, 2, 3, 0};

    float progress() const { return m_Progress; }
    void SetProgress(float value);
    float angle() const { return m_Angle; }
    void SetAngle(float value);

    void OnPopulateMesh(vessa::VertexHelper& vh) override;
    const std::vector<vessa::UIVertex>& RendererVertex() const { return _rendererVertex; }

private:
    static vessa::UIVertex SampleVertex(const vessa::UIVertex& start, const vessa::UIVertex& end, float f);
    std::vector<vessa::UIVertex> _rendererVertex = std::vector<vessa::UIVertex>(4, vessa::UIVertex{});
    std::vector<vessa::UIVertex> _vertices;
};

// A graphic that draws nothing yet takes pointer hits on its rectangle.
class UIRayCast : public vessa::Graphic {
public:
    void SetVerticesDirty() override {}
    void SetMaterialDirty() override {}
    void SetAllDirty() override {}
    void OnPopulateMesh(vessa::VertexHelper& vh) override { vh.Clear(); }
};

}  // namespace BrindleUI
