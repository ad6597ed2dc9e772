/*
 * Multiplies the colour of each vertex in a graphic's mesh by a blend of two colours, picked by
 * how far along the rotated gradient axis the vertex lies in the graphic's rectangle.
 */
#include "ui/widgets/UIGradient.h"
#include "engine/core/ComponentRegistration.h"

#include "ui/widgets/UIGradientUtils.h"

namespace BrindleUI {

void UIGradient::ModifyMesh(vessa::VertexHelper& vh) {
    if (!enabled()) return;
    vessa::Graphic* g = graphic();
    if (!g) return;
    vessa::Rect rect = g->rectTransform().rect();
    vessa::Vector2 dir = UIGradientUtils::RotationDir(m_angle);
    if (!m_ignoreRatio) dir = UIGradientUtils::CompensateAspectRatio(rect, dir);
    UIGradientUtils::Matrix2x3 m = UIGradientUtils::LocalPositionMatrix(rect, dir);
    vessa::UIVertex v;
    for (int i = 0; i < vh.currentVertCount(); ++i) {
        vh.PopulateUIVertex(v, i);
        // The rectangle's centre gives 0.5. At 0 degrees t runs from 0 at the bottom to 1 at the
        // top; at 45 degrees the top right corner reaches 1.207, hence the clamp.
        float t = (m * vessa::Vector2(v.position.x, v.position.y)).y;
        vessa::Color tint = vessa::Lerp(m_color2, m_color1, vessa::Mathf::Clamp01(t));
        v.color = vessa::Color32::From(v.color.ToColor() * tint);
        vh.SetUIVertex(v, i);
    }
}

}  // namespace BrindleUI

VESSA_COMPONENT(BrindleUI::UIGradient, "BrindleUI.UIGradient", (m_color1, m_color2, m_angle, m_ignoreRatio))
