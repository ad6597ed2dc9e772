#pragma once
// A card of the store's nitro section: count, art, store price (a spinner until the store knows
// it) and the buy button.
#include "BrindleUIExport/NitroCard.h"
#include "game/screens/ShopProductView.h"

namespace Project_Assets::Scripts::UI::Component {

class NitroCardItemMediator : public ProductCardItem<BrindleUIExport::NitroCard> {
protected:
    vessa::Image* Art() const override { return _ui->ImgNitroImage.get(); }
};

}  // namespace Project_Assets::Scripts::UI::Component
