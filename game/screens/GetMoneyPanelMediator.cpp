/*
 * Offers coins for a rewarded video. Initialization creates the view, wires the close and video
 * buttons and writes the base amount, and localized texts are filled in separately. The close
 * button only closes the dialog, while the video button asks AdManager for an ad and leaves both
 * the payment and the closing to its callback.
 */
#include "game/screens/GetMoneyPanelMediator.h"

#include <string>

#include "engine/core/ComponentRegistration.h"
#include "framework/localize/Localize.h"
#include "game/screens/ButtonClicks.h"
#include "game/services/AdManager.h"
#include "game/services/ArchiveKit.h"
#include "game/services/Sounds.h"
#include "game/services/TrackEventManager.h"

namespace Harrowdale {

void GetMoneyPanelMediator::OnInitialize() {
    ViewObject()->CreateView(_ui);
    WireClicks(*this, &GetMoneyPanelMediator::OnBtnClick, {_ui->BtnClose.get(), _ui->BtnVideo.get()});
    if (_ui->TxtMoney) _ui->TxtMoney->SetText("+ " + std::to_string(_moneyNum));
}

void GetMoneyPanelMediator::LoadStaticLocalizeInfo() {
    using BrindleLocalize::Localize;
    if (_ui->TxtTitle) _ui->TxtTitle->SetText(Localize::Get("get_money_panel_lab_title"));
    if (_ui->TxtDouble) _ui->TxtDouble->SetText(Localize::Get("claim"));
}

void GetMoneyPanelMediator::BeforeShow() {
    UIPanel::BeforeShow();
    TrackEventManager::UeShow(ShuShuUeScene::panel_get_money);
}

void GetMoneyPanelMediator::AfterHide() { TrackEventManager::UeClose(ShuShuUeScene::panel_get_money); }

void GetMoneyPanelMediator::OnBtnClick(vessa::Button* button) {
    Sounds::Instance().Play(SoundName::Button);
    UIPanel::OnBtnClick(button);
    if (!button) return;
    if (button == _ui->BtnClose.get()) {
        Close();
    } else if (button == _ui->BtnVideo.get()) {
        vessa::Ref<GetMoneyPanelMediator> self(this);
        // Worked out before the ad starts, 200 * 2 = 400, and captured by value, so the payment
        // does not need the dialog to be alive.
        int32_t amount = _moneyNum * _multiple;
        AdManager::ShowVideo(UI::UIPanelType::GetMoneyPanel, [self, amount] {
            ArchiveKit::AddMoney(amount, true);
            // Only closing depends on the dialog; the coins above are added even if it has gone by
            // then.
            if (self) self->Close();
        }, nullptr);
        // Reports the click itself, whether or not the video ends in a reward.
        TrackEventManager::UeAction(ShuShuUeScene::panel_get_money, ShuShuFieldName::ue_click,
                                    ShuShuUeActionName::click_get_money_ad);
    }
}

}  // namespace Harrowdale

VESSA_COMPONENT(Harrowdale::GetMoneyPanelMediator, "Harrowdale.GetMoneyPanelMediator")
