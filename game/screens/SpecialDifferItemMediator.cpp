/*
 * Fills the store's gift pack from one product row and sells it. OnInitialize picks the row and
 * wires the buy button, while UpdateUI writes texts, icon, price and button state from that row
 * and the saved purchase flag. A BuyShopGift event runs UpdateUI again, which is how the pack
 * takes on its bought look.
 */
#include "game/screens/SpecialDifferItemMediator.h"

#include "engine/core/ComponentRegistration.h"
#include "framework/event/EventKit.h"
#include "framework/localize/Localize.h"
#include "framework/table/TableHelper.h"
#include "game/services/ArchiveKit.h"
#include "game/services/GameMessage.h"

namespace Project_Assets::Scripts::UI::Component {

std::vector<BrindleEvent::ProxyPtr> SpecialDifferItemMediator::eventProxies() {
    vessa::Ref<SpecialDifferItemMediator> self(this);
    return {BrindleEvent::Proxy<Harrowdale::GameMessage::BuyShopGift>([self](const Harrowdale::GameMessage::BuyShopGift&) {
        if (self) self->UpdateUI();
    })};
}

void SpecialDifferItemMediator::OnInitialize() {
    ViewObject()->CreateView(_ui);
    auto rows = ShopProductView::RowsOfTab(static_cast<int32_t>(Brindle::Excel2Json::Export::EnumProductTab::SpecialGift));
    // Only the first gift row is used; with no rows the optional stays empty, and both the click
    // handler and UpdateUI test for that.
    if (!rows.empty()) _tableProduct = rows.front();
    vessa::Ref<SpecialDifferItemMediator> self(this);
    if (_ui->BtnBuyButtonScale)
        _ui->BtnBuyButtonScale->onClick.AddListener([self] {
            if (self && self->_tableProduct) ShopProductView::Buy(*self->_tableProduct);
        });
}

void SpecialDifferItemMediator::UpdateUI() {
    using BrindleLocalize::Localize;
    using Harrowdale::ArchiveKit;
    if (_ui->TxtxTitle) _ui->TxtxTitle->SetText(Localize::Get("shop_panel_special_dffer"));
    if (_ui->TxtVip) _ui->TxtVip->SetText(Localize::Get("shop_panel_unlock_vip_cars"));
    // A sheet without a gift row leaves the pack unbuyable.
    if (!_tableProduct) {
        if (_ui->BtnBuyButtonScale) _ui->BtnBuyButtonScale->SetInteractable(false);
        return;
    }
    const TableProduct& row = *_tableProduct;
    if (_ui->TxtPropMoneyNum) _ui->TxtPropMoneyNum->SetText("+" + row.Arg2);
    if (_ui->TxtPropShiedNum) _ui->TxtPropShiedNum->SetText("+" + row.Arg3);
    if (_ui->TxtPropNitrogenNum) _ui->TxtPropNitrogenNum->SetText("+" + row.Arg4);
    // Arg1 holds the motorcycle's id as text and must begin with a number, since std::stoi throws
    // otherwise. Arg2 to Arg4 are shown as text, so "500" becomes "+500".
    const auto& moto = BrindleTableTool::TableHelper::AllTables().FindTableMotorcycleById(std::stoi(row.Arg1));
    ShopProductView::ShowIcon(_ui->ImgMotoImage.get(), moto.ImgPath);
    bool priced = ShopProductView::ShowPrice(*_ui, row.IapProduct);
    bool bought = ArchiveKit::isReceiveShopGift();
    // Buying needs ShowPrice to return true and no earlier purchase. The two canvas groups follow
    // the purchase flag alone, so an unpriced, unbought pack has a dead button but not the bought
    // look.
    if (_ui->BtnBuyButtonScale) _ui->BtnBuyButtonScale->SetInteractable(priced && !bought);
    if (_ui->ImgClickCanvasGroup) Harrowdale::CanvasGroupExtension::SetValid(*_ui->ImgClickCanvasGroup, !bought);
    if (_ui->ImgNotClickCanvasGroup) Harrowdale::CanvasGroupExtension::SetValid(*_ui->ImgNotClickCanvasGroup, bought);
}

}  // namespace Project_Assets::Scripts::UI::Component

VESSA_COMPONENT(Project_Assets::Scripts::UI::Component::SpecialDifferItemMediator,
                "Project_Assets.Scripts.UI.Component.SpecialDifferItemMediator")
