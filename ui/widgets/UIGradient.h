#pragma once
// Tints the vertices of the graphic on its object with a two-colour gradient at an angle.
#include "engine/canvas/Graphic.h"

namespace BrindleUI {

class UIGradient : public vessa::BaseMeshEffect {
public:
    vessa::Color m_color1 = vessa::Color::white();
    vessa::Color m_color2 = vessa::Color::white();
    float m_angle = 0;  // degrees
    bool m_ignoreRatio = true;

    void ModifyMesh(vessa::VertexHelper& vh) override;
};

}  // namespace BrindleUI
