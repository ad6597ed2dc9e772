#pragma once
// Base of cells built from authored templates (the other cells are item scripts, UIComponent).
#include "engine/core/Figment.h"
#include "ui/scroll/IScrollCell.h"

namespace BrindleUI {

class ScrollCell : public vessa::Behaviour, public IScrollCell {
public:
    void UpdateContent(int index, vessa::reflect::Dynamic* data) override = 0;
    bool IsVisible() const override { return figment().activeSelf(); }
    void SetVisible(bool visible) override { figment().SetActive(visible); }
    vessa::Transform& Root() override { return transform(); }
    void OnCellInitialize() override {}
    void OnUpdatePosition(float, const vessa::Vector3&, UIScrollView&) override {}
};

}  // namespace BrindleUI
