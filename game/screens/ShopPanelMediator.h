#pragma once
// The store: the player's coins, shields and nitro, and the gift pack and the coin, nitro and
// shield sections built from the product sheet; a buy tap asks the purchase system for the
// product.
#include <memory>

#include "BrindleUIExport/ShopPanel.h"
#include "game/screens/MoneyItemMediator.h"
#include "game/screens/NitroItemMediator.h"
#include "game/screens/ShieldItemMediator.h"
#include "game/screens/SpecialDifferItemMediator.h"
#include "ui/core/UIPanel.h"

namespace Project_Assets::Scripts::UI::Panel {

class ShopPanelMediator : public BrindleUI::UIPanel {
public:
    std::vector<BrindleEvent::ProxyPtr> eventProxies() override;

    BrindleUIExport::ShopPanel& view() const { return *_ui; }
    ::Project_Assets::Scripts::UI::Component::SpecialDifferItemMediator& gift() const { return *_specialDifferItemMediator; }
    ::Project_Assets::Scripts::UI::Component::MoneyItemMediator& money() const { return *_moneyItemMediator; }
    ::Project_Assets::Scripts::UI::Component::NitroItemMediator& nitro() const { return *_nitroItemMediator; }
    ::Project_Assets::Scripts::UI::Component::ShieldItemMediator& shield() const { return *_shieldItemMediator; }

protected:
    void OnInitialize() override;
    void LoadStaticLocalizeInfo() override;
    void BeforeShow() override;
    void AfterHide() override;

private:
    std::unique_ptr<BrindleUIExport::ShopPanel> _ui;
    ::Project_Assets::Scripts::UI::Component::SpecialDifferItemMediator* _specialDifferItemMediator = nullptr;
    ::Project_Assets::Scripts::UI::Component::MoneyItemMediator* _moneyItemMediator = nullptr;
    ::Project_Assets::Scripts::UI::Component::NitroItemMediator* _nitroItemMediator = nullptr;
    ::Project_Assets::Scripts::UI::Component::ShieldItemMediator* _shieldItemMediator = nullptr;

    void WriteCounts();
    void RefreshSections();
};

}  // namespace Project_Assets::Scripts::UI::Panel
