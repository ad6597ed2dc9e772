/*
 * Answers raycast and clip queries for masks from the rect transform's rectangle alone; neither
 * query looks at the graphic's shape.
 */
#include "engine/canvas/Mask.h"
#include "engine/core/ComponentRegistration.h"

namespace vessa {

bool MaskBase::IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) {
    // A mask that is off must not filter, so every point passes.
    if (!isActiveAndEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera);
}

Rect MaskBase::ClipRect() const {
    Canvas* c = GetComponentInParent<Canvas>();
    std::array<Vector3, 4> corners;
    rectTransform().GetWorldCorners(corners);
    // Corners 0 and 2 are bottom-left and top-right; with no canvas found, world x and y are taken
    // as they are.
    if (!c) return Rect::MinMax(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    return c->ScreenBounds(corners);
}

bool Mask::MaskEnabled() const { return isActiveAndEnabled() && GetComponent<Graphic>() != nullptr; }

}  // namespace vessa

VESSA_COMPONENT(vessa::Mask, "vessa.Mask", (m_ShowMaskGraphic))
VESSA_COMPONENT(vessa::RectMask2D, "vessa.RectMask2D")
