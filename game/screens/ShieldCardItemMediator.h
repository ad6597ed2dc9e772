#pragma once
// A card of the store's shield section: count, art, store price (a spinner until the store knows
// it) and the buy button.
#include "BrindleUIExport/ShieldCard.h"
#include "game/screens/ShopProductView.h"

namespace Project_Assets::Scripts::UI::Component {

class ShieldCardItemMediator : public ProductCardItem<BrindleUIExport::ShieldCard> {
protected:
    vessa::Image* Art() const override { return _ui->ImgShieldImage.get(); }
};

}  // namespace Project_Assets::Scripts::UI::Component
