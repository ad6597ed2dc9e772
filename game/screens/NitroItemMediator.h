#pragma once
// The store's nitro section: its title and one card per nitro product.
#include "BrindleUIExport/Nitro.h"
#include "game/screens/NitroCardItemMediator.h"

namespace Project_Assets::Scripts::UI::Component {

class NitroItemMediator : public ProductSection<BrindleUIExport::Nitro, NitroCardItemMediator> {
protected:
    int32_t TabId() const override { return static_cast<int32_t>(Brindle::Excel2Json::Export::EnumProductTab::Nitro); }
    const char* TitleKey() const override { return "shop_panel_nitro"; }
};

}  // namespace Project_Assets::Scripts::UI::Component
