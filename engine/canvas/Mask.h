#pragma once
// Clip the drawing and the raycasts of a subtree to a rectangle: Mask uses the graphic on its
// figment as the shape (drawn or not), RectMask2D the rect transform alone.
#include "engine/canvas/Graphic.h"

namespace vessa {

class MaskBase : public Behaviour, public ICanvasRaycastFilter {
public:
    // Made and destroyed, they change what the canvas walk finds.
    MaskBase() { Transform::NoteRectTreeChange(); }
    ~MaskBase() override { Transform::NoteRectTreeChange(); }
    RectTransform& rectTransform() const { return RectTransform::Ensure(figment()); }
    bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) override;
    // The screen rectangle the children are clipped to, through the canvas's camera.
    Rect ClipRect() const;
};

class Mask : public MaskBase {
public:
    bool showMaskGraphic() const { return m_ShowMaskGraphic; }
    void SetShowMaskGraphic(bool on) { m_ShowMaskGraphic = on; }
    bool MaskEnabled() const;

private:
    template <class> friend struct reflect::Fields;
    bool m_ShowMaskGraphic = true;
};

class RectMask2D : public MaskBase {};

}  // namespace vessa
