/*
 * Draws an image as a slanted bar filled from the left. The setters only mark the vertices dirty;
 * OnPopulateMesh then lets the image build its quad and replaces it with a parallelogram cut to
 * the progress.
 */
#include "ui/widgets/RhombusProgress.h"
#include "engine/core/ComponentRegistration.h"

#include <cmath>

namespace BrindleUI {

void RhombusProgress::SetProgress(float value) {
    if (value == m_Progress) return;
    m_Progress = value;
    SetVerticesDirty();
}

void RhombusProgress::SetAngle(float value) {
    if (value == m_Angle) return;
    m_Angle = value;
    SetVerticesDirty();
}

// Blends position, uv and colour, so the cut shape shows the matching part of the sprite
// unstretched.
vessa::UIVertex RhombusProgress::SampleVertex(const vessa::UIVertex& a, const vessa::UIVertex& b, float f) {
    f = vessa::Mathf::Clamp01(f);
    vessa::UIVertex v;
    v.normal = {0, 0, 0};
    v.position = a.position + (b.position - a.position) * f;
    v.uv0 = a.uv0 + (b.uv0 - a.uv0) * f;
    vessa::Color ca = a.color.ToColor(), cb = b.color.ToColor();
    v.color = vessa::Color32::From({ca.r + (cb.r - ca.r) * f, ca.g + (cb.g - ca.g) * f, ca.b + (cb.b - ca.b) * f,
                                    ca.a + (cb.a - ca.a) * f});
    return v;
}

void RhombusProgress::OnPopulateMesh(vessa::VertexHelper& vh) {
    vessa::Image::OnPopulateMesh(vh);
    // Other image types, and images without a sprite, keep the mesh the base class just built.
    if (!sprite() || type() != Type::Simple) return;
    vh.GetUIVertexStream(_vertices);
    if (_vertices.size() < 5) return;  // not the simple quad
    const vessa::UIVertex bl = _vertices[0], tl = _vertices[1], tr = _vertices[2], br = _vertices[4];
    vessa::Rect r = rectTransform().rect();
    float w = r.width, h = r.height;
    // The slant as a share of the width: height 20, width 200 and 45 degrees give 0.1.
    float s = w == 0 ? 0.f : vessa::Mathf::Clamp(h * std::tan(m_Angle * vessa::Mathf::Deg2Rad) / w, 0.f, 1.f);
    vessa::UIVertex p1 = SampleVertex(tl, tr, s);
    vessa::UIVertex q = SampleVertex(br, bl, s);
    // Both edges are cut at the same fraction, which keeps the right side parallel to the left. At
    // slant 0.1, width 200 and progress 0.5, the top ends at 110 and the bottom at 90.
    vessa::UIVertex p2 = SampleVertex(p1, tr, m_Progress);
    vessa::UIVertex p3 = SampleVertex(bl, q, m_Progress);
    _rendererVertex[0] = bl;
    _rendererVertex[1] = p1;
    _rendererVertex[2] = p2;
    _rendererVertex[3] = p3;
    // Drops the full quad, which would otherwise be drawn as well.
    vh.Clear();
    vh.AddUIVertexStream(_rendererVertex, indices);
}

}  // namespace BrindleUI

// The image's own fields are declared in its source file; the bar's authored fields follow the graphic's.
VESSA_COMPONENT_BASE(BrindleUI::RhombusProgress, vessa::Graphic, "BrindleUI.RhombusProgress", (m_Progress, m_Angle))
VESSA_COMPONENT_BASE_NOFIELDS(BrindleUI::UIRayCast, vessa::Graphic, "BrindleUI.UIRayCast")
