#pragma once
// The store's coin section: its title and one card per coin product.
#include "BrindleUIExport/Money.h"
#include "game/screens/MoneyCardItemMediator.h"

namespace Project_Assets::Scripts::UI::Component {

class MoneyItemMediator : public ProductSection<BrindleUIExport::Money, MoneyCardItemMediator> {
protected:
    int32_t TabId() const override { return static_cast<int32_t>(Brindle::Excel2Json::Export::EnumProductTab::Money); }
    const char* TitleKey() const override { return "shop_panel_money"; }
};

}  // namespace Project_Assets::Scripts::UI::Component
