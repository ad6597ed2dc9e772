#pragma once
// A texture drawn as it is (a render target too: the garage's preview), with a UV rectangle.
#include "engine/canvas/Graphic.h"

namespace vessa {

class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& texture() const { return m_Texture; }
    void SetTexture(std::shared_ptr<Texture> t);
    Rect uvRect() const { return m_UVRect; }
    void SetUvRect(const Rect& r);
    std::shared_ptr<Texture> mainTexture() const override { return m_Texture; }
    // Sizes the rect transform to the texture's pixel size (anchors made a point).
    void SetNativeSize();
    float preferredWidth() override { return m_Texture ? static_cast<float>(m_Texture->width) * m_UVRect.width : 0.f; }
    float preferredHeight() override { return m_Texture ? static_cast<float>(m_Texture->height) * m_UVRect.height : 0.f; }
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    template <class> friend struct reflect::Fields;
    std::shared_ptr<Texture> m_Texture;
    Rect m_UVRect{0, 0, 1, 1};
};

}  // namespace vessa
