/*
 * Draws a texture as one quad filling the graphic's pixel-adjusted rectangle; the setters mark the
 * graphic dirty only when a value really changes.
 */
#include "engine/canvas/RawImage.h"
#include "engine/core/ComponentRegistration.h"

namespace vessa {

void RawImage::SetTexture(std::shared_ptr<Texture> t) {
    if (t == m_Texture) return;
    m_Texture = std::move(t);
    SetAllDirty();
}

void RawImage::SetUvRect(const Rect& r) {
    if (r == m_UVRect) return;
    m_UVRect = r;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    if (!m_Texture) return;
    RectTransform& rt = rectTransform();
    // With the anchors in one point the parent's size adds nothing, so the size delta is the whole
    // size: a texture 200 wide with a UV width of 0.5 gives 100.
    rt.SetAnchorMax(rt.anchorMin());
    rt.SetSizeDelta({preferredWidth(), preferredHeight()});
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    Rect r = GetPixelAdjustedRect();
    Color32 c = VertexColor();
    const Rect& u = m_UVRect;
    vh.AddVert({r.xMin(), r.yMin(), 0}, c, {u.xMin(), u.yMin()});
    vh.AddVert({r.xMin(), r.yMax(), 0}, c, {u.xMin(), u.yMax()});
    vh.AddVert({r.xMax(), r.yMax(), 0}, c, {u.xMax(), u.yMax()});
    vh.AddVert({r.xMax(), r.yMin(), 0}, c, {u.xMax(), u.yMin()});
    // Both triangles share the diagonal from vertex 0 to 2 and wind the same way.
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

}  // namespace vessa

VESSA_COMPONENT_BASE_NOFIELDS(vessa::RawImage, vessa::Graphic, "vessa.RawImage")
