/*
 * Shows one prop-config row as a free pack beside a paid pack and passes the player's choice on.
 * BeforeShow takes the row id from the open data, loads the row, asks the store for product
 * details and paints at once; a later load message calls Refresh again to fill in the price. The
 * free button grants its pack from the video callback, and the paid button only publishes the
 * product name. Both routes can end in a count message, whose handler updates the label and closes
 * the panel.
 */
#include "game/screens/MainPropPanelMediator.h"

#include <string>

#include "engine/core/ComponentRegistration.h"
#include "framework/event/EventKit.h"
#include "framework/localize/Localize.h"
#include "framework/table/TableHelper.h"
#include "game/racing/RotaLocalZ.h"
#include "game/screens/ButtonClicks.h"
#include "game/screens/ButtonScale.h"
#include "game/screens/CanvasGroupExtension.h"
#include "game/screens/UIKit.h"
#include "game/screens/UIMessage.h"
#include "game/services/AdManager.h"
#include "game/services/ArchiveKit.h"
#include "game/services/GameConfig.h"
#include "game/services/GameMessage.h"
#include "game/services/IAPManifest.h"
#include "game/services/Sounds.h"

namespace Project_Assets::Scripts::UI::Panel {

using namespace Harrowdale;
using Brindle::Excel2Json::Export::EnumRewardType;

namespace {
// The reward kinds are held as integers because FreeRewardId returns a plain id, which can then be
// compared with them and used in the switch in Refresh.
constexpr int32_t kNitro = static_cast<int32_t>(EnumRewardType::Nitrogen);
constexpr int32_t kShield = static_cast<int32_t>(EnumRewardType::Shield);

// Accepts a null label, so callers can pass view parts straight from get() without checking them.
void SetCount(vessa::Inkline* label, int32_t n) {
    if (label) label->SetText(std::to_string(n));
}
}  // namespace

std::vector<BrindleEvent::ProxyPtr> MainPropPanelMediator::eventProxies() {
    using BrindleEvent::Proxy;
    vessa::Ref<MainPropPanelMediator> self(this);
    // Besides the panel reference this also tests _ui, because the handlers read labels through it
    // and a message may arrive before OnInitialize has created the view.
    auto on = [self](auto fn) {
        return [self, fn](const auto& m) {
            if (self && self->_ui) fn(*self, m);
        };
    };
    return {
        Proxy<GameMessage::OnIAPInfoLoadSuccess>(on([](MainPropPanelMediator& p, const GameMessage::OnIAPInfoLoadSuccess&) { p.Refresh(); })),
        Proxy<ArchiveMessage::OnMoneyChanged>(on([](MainPropPanelMediator& p, const ArchiveMessage::OnMoneyChanged&) {
            SetCount(p._ui->TxtMoneyNum.get(), ArchiveKit::money());
            p.Close();
        })),
        Proxy<ArchiveMessage::OnPropShieldChanged>(on([](MainPropPanelMediator& p, const ArchiveMessage::OnPropShieldChanged&) {
            SetCount(p._ui->TxtShieldNum.get(), ArchiveKit::propShield());
            p.Close();
        })),
        Proxy<ArchiveMessage::OnPropSpeedUpChanged>(on([](MainPropPanelMediator& p, const ArchiveMessage::OnPropSpeedUpChanged&) {
            SetCount(p._ui->TxtNitrogenNum.get(), ArchiveKit::propSpeedUp());
            p.Close();
        })),
    };
}

void MainPropPanelMediator::OnInitialize() {
    ViewObject()->CreateView(_ui);
    WireClicks(*this, &MainPropPanelMediator::OnBtnClick,
               {_ui->BtnCloseButton.get(), _ui->BtnFreeButtonScale.get(), _ui->BtnPaymentButtonScale.get()});
}

void MainPropPanelMediator::LoadStaticLocalizeInfo() {
    using BrindleLocalize::Localize;
    if (_ui->TxtFree) _ui->TxtFree->SetText(Localize::Get("Main_panel_free"));
    if (_ui->TxtCloseInkline) _ui->TxtCloseInkline->SetText(Localize::Get("Main_panel_close"));
}

void MainPropPanelMediator::BeforeShow() {
    UIPanel::BeforeShow();
    // Counts the offer as made as soon as it shows, whether or not the player takes it. The start
    // gate of the main panel uses this number as its row index and so moves on to the next row.
    GameConfig::GamePropTime += 1;
    // The panel must be opened with an OpenData value; std::any_cast throws if DataOpen holds
    // another type or nothing.
    _data = std::any_cast<OpenData>(DataOpen);
    _tablePropConfig = BrindleTableTool::TableHelper::AllTables().FindTablePropConfigById(_data.tableId);
    // The request does not hold up the panel: Refresh below paints with whatever the store already
    // knows, and OnIAPInfoLoadSuccess repaints later.
    IAPManifest::Instance().LoadInfoAsync(nullptr, nullptr);
    Refresh();
}

int32_t MainPropPanelMediator::FreeRewardId() const {
    const auto* reward = _tablePropConfig.__FreeReward();
    // The fallback of -1 stands for a row without a free reward, and Refresh then takes the
    // default branch of its switch.
    return reward ? reward->Id : -1;
}

void MainPropPanelMediator::Refresh() {
    SetCount(_ui->TxtMoneyNum.get(), ArchiveKit::money());
    SetCount(_ui->TxtShieldNum.get(), ArchiveKit::propShield());
    SetCount(_ui->TxtNitrogenNum.get(), ArchiveKit::propSpeedUp());

    const auto* product = _tablePropConfig.__PaymentReward();
    Ostra::ProductInfo info;
    // A price counts as known only if the row has a paid product and the manifest has its details.
    // This one flag drives the button, the spinner and the price text together, so the player
    // cannot press buy while the spinner still turns.
    bool priced = product && IAPManifest::Instance().TryGetProductInfo(product->IapProduct, info);
    if (_ui->BtnPaymentButtonScale) _ui->BtnPaymentButtonScale->SetInteractable(priced);
    if (_ui->LoadingPriceRotaLocalZ) {
        _ui->LoadingPriceRotaLocalZ->figment().SetActive(!priced);
        _ui->LoadingPriceRotaLocalZ->SetIsOn(!priced);
    }
    if (_ui->TxtPaymentCanvasGroup) CanvasGroupExtension::SetValid(*_ui->TxtPaymentCanvasGroup, priced);
    if (priced && _ui->TxtPaymentInkline) _ui->TxtPaymentInkline->SetText(info.price);

    SetCount(_ui->TxtFreeNumInkline.get(), _tablePropConfig.FreeRewardNum);
    // A row without a paid product clears the amount, so no text from an earlier row is left
    // standing.
    if (_ui->TxtPaymentNumInkline) _ui->TxtPaymentNumInkline->SetText(product ? product->Arg1 : std::string());

    const char *name = nullptr, *art = nullptr, *icon = nullptr;
    switch (FreeRewardId()) {
        case kNitro: name = "shop_panel_nitro", art = "img_SpeedShow", icon = "icon_N2"; break;
        case kShield: name = "shop_panel_shield", art = "img_ShieldShow", icon = "icon_Shield"; break;
        default: break;  // another kind keeps the authored art
    }
    // Name and icons change only for nitro and shield. The art goes to the large image, while the
    // free and the paid pack share one icon.
    if (name) {
        if (_ui->TxtName) _ui->TxtName->SetText(BrindleLocalize::Localize::Get(name));
        if (_ui->ImgPropImage) _ui->ImgPropImage->SetSprite(UIKit::GetIcon(art));
        if (_ui->ImgFree) _ui->ImgFree->SetSprite(UIKit::GetIcon(icon));
        if (_ui->ImgPaymentImage) _ui->ImgPaymentImage->SetSprite(UIKit::GetIcon(icon));
    }
    // Runs after the sprites are set, so that each image takes the size of its new sprite and not
    // of the previous one.
    for (vessa::Image* image : {_ui->ImgPropImage.get(), _ui->ImgFree.get(), _ui->ImgPaymentImage.get()})
        if (image) image->SetNativeSize();
}

void MainPropPanelMediator::OnBtnClick(vessa::Button* button) {
    UIPanel::OnBtnClick(button);
    if (!button) return;
    if (button == _ui->BtnCloseButton.get()) {
        Close();
    } else if (button == _ui->BtnFreeButtonScale.get()) {
        Sounds::Instance().Play(SoundName::Button);
        vessa::Ref<MainPropPanelMediator> self(this);
        // Kind and count are copied before the video starts. The callback can then grant the
        // reward even if the panel has gone by that time; only the Close call needs it.
        int32_t kind = FreeRewardId();
        int32_t count = _tablePropConfig.FreeRewardNum;
        AdManager::ShowVideo(Harrowdale::UI::UIPanelType::MainPropPanel, [self, kind, count] {
            // A reward of another kind adds nothing, though the panel still closes.
            if (kind == kNitro) ArchiveKit::AddPropSpeedUp(count);
            else if (kind == kShield) ArchiveKit::AddPropShield(count);
            if (self) self->Close();
        }, nullptr);
    } else if (button == _ui->BtnPaymentButtonScale.get()) {
        Sounds::Instance().Play(SoundName::Button);
        const auto* product = _tablePropConfig.__PaymentReward();
        // The purchase itself is left to whoever listens for this message. The panel stays open
        // here and closes when a count message arrives.
        BrindleEvent::EventKit::Publish(UIMessage::ClickProductBtnBuy{product ? product->Name : std::string()});
    }
}

}  // namespace Project_Assets::Scripts::UI::Panel

VESSA_COMPONENT(Project_Assets::Scripts::UI::Panel::MainPropPanelMediator, "Project_Assets.Scripts.UI.Panel.MainPropPanelMediator")
