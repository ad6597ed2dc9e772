/*
 * Runs the behaviour shared by motorcycle and rider cards, while subclasses supply the saved state
 * of their kind. Binding a row fills itemData, and RefreshUI then derives the widgets' state from
 * three facts: unlocked, selected and equipped. Selected is the choice being looked at and lives
 * in selectedId; equipped is the saved choice and is read afresh from the archive. A click on the
 * card publishes the selection, and the buy and video buttons both end in UnlockCard, which saves
 * the card as unlocked and equipped.
 */
#include "game/screens/GarageItemMediator.h"

#include <string>

#include "engine/core/Debug.h"
#include "framework/common/Errors.h"
#include "framework/event/EventKit.h"
#include "framework/localize/Localize.h"
#include "game/screens/ButtonClicks.h"
#include "game/screens/GetMoneyPanelMediator.h"
#include "game/screens/UIKit.h"
#include "game/screens/UIManagerExtensions.h"
#include "game/screens/UIMessage.h"
#include "game/services/AdManager.h"
#include "game/services/ArchiveKit.h"
#include "game/services/Sounds.h"
#include "game/services/TrackEventManager.h"

namespace Harrowdale {

namespace {
const vessa::Color kSelectedVideoText{0x82 / 255.f, 0x45 / 255.f, 0x03 / 255.f, 1.f};  // #824503

void Show(const vessa::Component* c, bool on) {
    if (c) c->figment().SetActive(on);
}
}  // namespace

std::vector<BrindleEvent::ProxyPtr> GarageItemMediator::eventProxies() {
    using BrindleEvent::Proxy;
    vessa::Ref<GarageItemMediator> self(this);
    return {
        Proxy<UIMessage::SelectGarageCard>([self](const UIMessage::SelectGarageCard& m) {
            // Comparing the kind first means that choosing rider 3 leaves the choice among
            // motorcycle cards alone, even where one has id 3.
            if (!self || m.cardType != self->cardType) return;
            self->selectedId = m.id;
            self->RefreshUI();
        }),
        Proxy<UIMessage::SwitchGarageTab>([self](const UIMessage::SwitchGarageTab&) {
            if (self) self->RefreshUI();
        }),
        Proxy<UIMessage::RefreshCarageItems>([self](const UIMessage::RefreshCarageItems&) {
            if (!self) return;
            // Drops a choice that was never saved and returns to the equipped card.
            self->selectedId = self->GetArchiveCardId();
            self->RefreshUI();
        }),
    };
}

void GarageItemMediator::OnInitialize() {
    ViewObject()->CreateView(ui);
    WireClicks(*this, &GarageItemMediator::OnBtnClick, {ui->BtnItem.get(), ui->BtnBuy.get(), ui->BtnVideo.get()});
}

void GarageItemMediator::SetArt() {
    if (!ui || !ui->ImgCard) return;
    ui->ImgCard->SetSprite(UIKit::GetIcon(itemData.imgPath));
    ui->ImgCard->SetNativeSize();
}

void GarageItemMediator::RefreshUI() {
    if (!ui) return;
    const bool unlocked = IsUnlock();
    const bool coin = itemData.unlockType == "Coin";
    const bool video = itemData.unlockType == "Video";
    const bool selected = selectedId == itemData.id;
    const bool equipped = GetArchiveCardId() == itemData.id;
    // The button needs the card to be selected, but the price below shows on a locked card either
    // way. An unlock type other than Coin or Video gets neither.
    Show(ui->BtnBuy.get(), coin && !unlocked && selected);
    Show(ui->BtnVideo.get(), video && !unlocked && selected);
    if (ui->CostMoney) ui->CostMoney->SetActive(coin && !unlocked);
    if (ui->WatchVideo) ui->WatchVideo->SetActive(video && !unlocked);
    if (ui->TxtName) ui->TxtName->SetText(BrindleLocalize::Localize::Get("motor" + std::to_string(itemData.id)));
    Show(ui->ImgSelectLight.get(), selected);
    Show(ui->ImgSelectBg.get(), selected);
    Show(ui->ImgSelect.get(), equipped);
    // A locked card is masked and dimmed to 0.6 alpha only until it is selected; then it looks
    // like an unlocked one, apart from its price and button.
    Show(ui->ImgMask.get(), !unlocked && !selected);
    if (ui->ImgCard) {
        vessa::Color c = ui->ImgCard->color();
        c.a = unlocked || selected ? 1.f : 0.6f;
        ui->ImgCard->SetColor(c);
    }
    if (ui->TxtVideoTimes) ui->TxtVideoTimes->SetColor(selected ? kSelectedVideoText : vessa::Color{1, 1, 1, 1});
    if (coin && ui->TxtCostMoney) ui->TxtCostMoney->SetText(std::to_string(itemData.unlockCost));
    if (video) WriteVideoTimes();
}

void GarageItemMediator::WriteVideoTimes() {
    if (ui && ui->TxtVideoTimes)
        ui->TxtVideoTimes->SetText(std::to_string(GetWatchVideoTimes()) + "/" + std::to_string(itemData.unlockCost));
}

void GarageItemMediator::OnBtnClick(vessa::Button* button) {
    if (!button) return;
    Sounds::Instance().Play(SoundName::Button);
    if (button == ui->BtnItem.get()) {
        // Nothing is changed here directly. This card, the others of its kind and the garage
        // preview all react to the message, so the old choice loses its highlight in the same way
        // as the new one gains it.
        BrindleEvent::EventKit::Publish(UIMessage::SelectGarageCard{itemData.id, cardType});
    } else if (button == ui->BtnBuy.get()) {
        TrackEventManager::UeAction(ShuShuUeScene::panel_garage, ShuShuFieldName::ue_click, ShuShuUeActionName::click_garage_buy);
        UnlockByCoin();
    } else if (button == ui->BtnVideo.get()) {
        TrackEventManager::UeAction(ShuShuUeScene::panel_garage, ShuShuFieldName::ue_click, ShuShuUeActionName::click_garage_ad);
        UnlockByVideo();
    }
}

void GarageItemMediator::UnlockByCoin() {
    if (ArchiveKit::IsMoneyEnough(itemData.unlockCost)) {
        // The price is taken as a negative amount, so a cost of 500 adds -500; the check above
        // comes first so that the balance covers it.
        ArchiveKit::AddMoney(-itemData.unlockCost, true);
        UnlockCard();
        return;
    }
    vessa::Debug::Log("余额不足");
    ::UIManagerExtensions::OpenPanel<GetMoneyPanelMediator>(UI::UIPanelType::GetMoneyPanel);
}

void GarageItemMediator::UnlockByVideo() {
    vessa::Ref<GarageItemMediator> self(this);
    AdManager::ShowVideo(UI::UIPanelType::GamePanel, [self] {
        // The callback may run after the card is gone, so the reference is tested before anything
        // is counted.
        if (!self) return;
        self->AddWatchVideoTimes();
        self->WriteVideoTimes();
        // For video cards unlockCost is a number of videos: with a cost of 3, a stored count of 2
        // keeps the card locked and 3 unlocks it.
        if (self->GetWatchVideoTimes() >= self->itemData.unlockCost) self->UnlockCard();
    }, nullptr);
}

void GarageItemMediator::UnlockCard() {
    vessa::Debug::Log(cardType == GarageCardType::Driver ? "Driver" : "MotorCycle");
    const int32_t id = itemData.id;
    if (cardType == GarageCardType::Driver) {
        // The unlock is stored before the selection, because only unlocked cards can be saved as
        // the choice.
        ArchiveKit::UnlockDriver(id);
        ArchiveKit::SelectedDriver(id);
        BrindleEvent::EventKit::Publish(UIMessage::ComfirmSelectDriver{id});
    } else if (cardType == GarageCardType::MotorCycle) {
        ArchiveKit::UnlockMotor(id);
        ArchiveKit::SelectedMotor(id);
        BrindleEvent::EventKit::Publish(UIMessage::ComfirmSelectMotor{id});
    } else {
        vessa::Debug::Log("未知卡片类型");
    }
    // Sent for riders as well as motorcycles and with 0 instead of the card's id, so it only
    // signals that something was unlocked.
    BrindleEvent::EventKit::Publish(UIMessage::UnlockMotor{0});
    // The card is now unlocked and equipped, so this hides its price and button and shows the
    // equipped mark.
    RefreshUI();
}

}  // namespace Harrowdale
