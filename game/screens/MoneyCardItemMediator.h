#pragma once
// A card of the store's coin section: count, art, store price (a spinner until the store knows
// it) and the buy button.
#include "BrindleUIExport/MoneyCard.h"
#include "game/screens/ShopProductView.h"

namespace Project_Assets::Scripts::UI::Component {

class MoneyCardItemMediator : public ProductCardItem<BrindleUIExport::MoneyCard> {
protected:
    vessa::Image* Art() const override { return _ui->ImgMoneyImage.get(); }
};

}  // namespace Project_Assets::Scripts::UI::Component
