#pragma once
// The store's shield section: its title and one card per shield product.
#include "BrindleUIExport/Shield.h"
#include "game/screens/ShieldCardItemMediator.h"

namespace Project_Assets::Scripts::UI::Component {

class ShieldItemMediator : public ProductSection<BrindleUIExport::Shield, ShieldCardItemMediator> {
protected:
    int32_t TabId() const override { return static_cast<int32_t>(Brindle::Excel2Json::Export::EnumProductTab::Shield); }
    const char* TitleKey() const override { return "shop_panel_shield"; }
};

}  // namespace Project_Assets::Scripts::UI::Component
