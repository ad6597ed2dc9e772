/*
 * Keeps the store's counters and four product sections in step with the save and the purchase
 * system. OnInitialize creates the sections once and puts them in the scroll content; BeforeShow
 * then fills them on each opening. While the store is open, events do the rest: product info and
 * gift purchases redraw the sections, coin and prop changes rewrite only the counters. The section
 * pointers are null until OnInitialize has run, so the header's section accessors must not be used
 * before that.
 */
#include "game/screens/ShopPanelMediator.h"

#include <string>

#include "engine/core/ComponentRegistration.h"
#include "framework/event/EventKit.h"
#include "framework/localize/Localize.h"
#include "game/services/AdManager.h"
#include "game/services/ArchiveKit.h"
#include "game/services/GameMessage.h"
#include "game/services/IAPManifest.h"
#include "game/services/Sounds.h"
#include "game/services/StringExtension.h"
#include "game/services/TrackEventManager.h"
#include "ui/core/UIManger.h"

namespace Project_Assets::Scripts::UI::Panel {

using namespace Harrowdale;

std::vector<BrindleEvent::ProxyPtr> ShopPanelMediator::eventProxies() {
    using BrindleEvent::Proxy;
    vessa::Ref<ShopPanelMediator> self(this);
    // The generic parameter lets one lambda serve events of different types, since the message
    // content is not needed. The _ui test covers an event that arrives before the view exists.
    auto refresh = [self](const auto&) {
        if (self && self->_ui) self->RefreshSections();
    };
    // The counters follow coins and props delivered while the store is open.
    auto counts = [self](const auto&) {
        if (self && self->_ui) self->WriteCounts();
    };
    return {
        Proxy<GameMessage::OnIAPInfoLoadSuccess>(refresh),
        Proxy<GameMessage::BuyShopGift>(refresh),
        Proxy<ArchiveMessage::OnMoneyChanged>(counts),
        Proxy<ArchiveMessage::OnPropShieldChanged>(counts),
        Proxy<ArchiveMessage::OnPropSpeedUpChanged>(counts),
    };
}

void ShopPanelMediator::OnInitialize() {
    ViewObject()->CreateView(_ui);
    if (_ui->ShopListScrollRect && _ui->ContentRectTransform) _ui->ShopListScrollRect->SetContent(_ui->ContentRectTransform.get());
    vessa::Transform* content = _ui->ContentRectTransform.get();
    // Moves a new section under the scroll content, resets its transform and returns its address
    // for the member pointers. The reset comes after the reparenting because it has to apply under
    // the new parent.
    auto place = [content](auto& section) -> decltype(&section) {
        if (content) section.transform().SetParent(content, false);
        TransformExtension::ResetParams(section.transform());
        section.figment().SetActive(true);
        return &section;
    };
    // The sections join the content in this order: gift pack, coins, nitro, shields. Reordering
    // these lines reorders the children.
    _specialDifferItemMediator = place(BrindleUI::UIManger::CreateComponent<::Project_Assets::Scripts::UI::Component::SpecialDifferItemMediator>());
    _moneyItemMediator = place(BrindleUI::UIManger::CreateComponent<::Project_Assets::Scripts::UI::Component::MoneyItemMediator>());
    _nitroItemMediator = place(BrindleUI::UIManger::CreateComponent<::Project_Assets::Scripts::UI::Component::NitroItemMediator>());
    _shieldItemMediator = place(BrindleUI::UIManger::CreateComponent<::Project_Assets::Scripts::UI::Component::ShieldItemMediator>());
    vessa::Ref<ShopPanelMediator> self(this);
    if (_ui->BtnReturnButtonScale)
        _ui->BtnReturnButtonScale->onClick.AddListener([self] {
            if (!self) return;
            Sounds::Instance().Play(SoundName::Button);
            self->Close({});
        });
}

void ShopPanelMediator::LoadStaticLocalizeInfo() {
    if (_ui->TxtStore) _ui->TxtStore->SetText(BrindleLocalize::Localize::Get("shop_panel_title"));
}

void ShopPanelMediator::BeforeShow() {
    UIPanel::BeforeShow();
    // The product info may arrive after RefreshSections below has run. Cards without a price show
    // a spinner until OnIAPInfoLoadSuccess triggers the refresh proxy.
    IAPManifest::Instance().LoadInfoAsync(nullptr, nullptr);
    WriteCounts();
    RefreshSections();
    TrackEventManager::UeShow(ShuShuUeScene::panel_shop);
    AdManager::ShowBanner();
}

void ShopPanelMediator::AfterHide() { TrackEventManager::UeClose(ShuShuUeScene::panel_shop); }

void ShopPanelMediator::WriteCounts() {
    if (_ui->TxtMoneyNum) _ui->TxtMoneyNum->SetText(std::to_string(ArchiveKit::money()));
    if (_ui->TxtShieldNum) _ui->TxtShieldNum->SetText(std::to_string(ArchiveKit::propShield()));
    if (_ui->TxtNitrogenNum) _ui->TxtNitrogenNum->SetText(std::to_string(ArchiveKit::propSpeedUp()));
}

// Redraws existing cards and creates none, so it can be called for every event.
void ShopPanelMediator::RefreshSections() {
    if (_moneyItemMediator) _moneyItemMediator->Refresh();
    if (_shieldItemMediator) _shieldItemMediator->Refresh();
    if (_nitroItemMediator) _nitroItemMediator->Refresh();
    if (_specialDifferItemMediator) _specialDifferItemMediator->UpdateUI();
}

}  // namespace Project_Assets::Scripts::UI::Panel

VESSA_COMPONENT(Project_Assets::Scripts::UI::Panel::ShopPanelMediator, "Project_Assets.Scripts.UI.Panel.ShopPanelMediator")
