#pragma once
// A sprite drawn whole, nine-sliced by its border, or filled part way (bars, radial timers).
#include "engine/canvas/Graphic.h"

namespace vessa {

class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Fill origins per method: horizontal Left 0 / Right 1; vertical Bottom 0 / Top 1;
    // radial 90 by corner BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3; radial 180 by edge
    // Bottom 0, Left 1, Top 2, Right 3; radial 360 Bottom 0, Right 1, Top 2, Left 3.

    const std::shared_ptr<Sprite>& sprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> s);
    Type type() const { return m_Type; }
    void SetType(Type t);
    FillMethod fillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod m);
    int fillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int o);
    float fillAmount() const { return m_FillAmount; }
    void SetFillAmount(float f);
    bool fillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool on);
    bool fillCenter() const { return m_FillCenter; }
    void SetFillCenter(bool on);
    bool preserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool on);
    float pixelsPerUnitMultiplier() const { return m_PixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float m);
    // Sprite pixels per canvas unit.
    float pixelsPerUnit() const;

    // Sizes the rect transform to the sprite's pixel size (anchors made a point).
    void SetNativeSize();
    std::shared_ptr<Texture> mainTexture() const override { return m_Sprite ? m_Sprite->texture : nullptr; }
    float preferredWidth() override;
    float preferredHeight() override;

    void OnPopulateMesh(VertexHelper& vh) override;

private:
    template <class> friend struct reflect::Fields;
    void SimpleMesh(VertexHelper& vh, const Rect& r, const Vector4& uv);
    void SlicedMesh(VertexHelper& vh, const Rect& r, const Vector4& uv);
    void FilledMesh(VertexHelper& vh, const Rect& r, const Vector4& uv);
    void RadialMesh(VertexHelper& vh, const Rect& r, const Vector4& uv);

    std::shared_ptr<Sprite> m_Sprite;
    Type m_Type = Type::Simple;
    FillMethod m_FillMethod = FillMethod::Radial360;
    int m_FillOrigin = 0;
    float m_FillAmount = 1.f;
    bool m_FillClockwise = true;
    bool m_FillCenter = true;
    bool m_PreserveAspect = false;
    float m_PixelsPerUnitMultiplier = 1.f;
};

}  // namespace vessa
