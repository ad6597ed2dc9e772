/*
 * Settles a finished race and leads into the next one. BeforeShow does most of the work: it reads
 * the place and coins from the open data, fills the labels, pays the coins, updates the level and
 * publishes the task events, so showing the panel changes the player's progress and is more than
 * drawing. _model keeps the open data so that a later tap on the video button can work out its
 * bonus. OnBtnClick then either starts the next race and closes the panel, or shows a video whose
 * callback pays the bonus and hides the button.
 */
#include "game/screens/SettlementPanelMediator.h"

#include <string>

#include "engine/core/ComponentRegistration.h"
#include "game/screens/ButtonClicks.h"
#include "framework/event/EventKit.h"
#include "BrindleLocalize/LocalizeKeys.h"
#include "framework/localize/Localize.h"
#include "framework/table/TableHelper.h"
#include "game/racing/RuntimeKit.h"
#include "game/screens/RecommendMotorItemMediator.h"
#include "game/screens/UIKit.h"
#include "game/services/AdManager.h"
#include "game/services/ArchiveKit.h"
#include "game/services/GameMessage.h"
#include "game/services/Sounds.h"
#include "game/services/TrackEventManager.h"
#include "ui/core/UIManger.h"

namespace Harrowdale::UI {

void SettlementPanelMediator::OnInitialize() {
    ViewObject()->CreateView(_ui);
    WireClicks(*this, &SettlementPanelMediator::OnBtnClick, {_ui->BtnNextLevel.get(), _ui->BtnVideoMoneyReward.get()});
}

void SettlementPanelMediator::LoadStaticLocalizeInfo() {
    using BrindleLocalize::Localize;
    if (_ui->TxtRewardTip) _ui->TxtRewardTip->SetText(Localize::Get(BrindleLocalize::LocalizeKeys::settlement_panel_lab_reward_tip));
    if (_ui->TxtNextLevel) _ui->TxtNextLevel->SetText(Localize::Get(BrindleLocalize::LocalizeKeys::settlement_panel_next_level));
    if (_ui->TxtNewCar) _ui->TxtNewCar->SetText(Localize::Get(BrindleLocalize::LocalizeKeys::setting_panel_lab_new_car));
}

void SettlementPanelMediator::BeforeShow() {
    UIPanel::BeforeShow();
    // The pointer form of any_cast yields null instead of throwing when the open data is missing
    // or of another type. The model is then reset to zeros, so coins and place from an earlier
    // opening are not used again.
    if (const auto* model = std::any_cast<OpenModel>(&DataOpen)) _model = *model;
    else _model = OpenModel{};
    if (_ui->TxtMoneyReward) _ui->TxtMoneyReward->SetText(std::to_string(_model.moneyReward));
    if (_ui->TxtRank) _ui->TxtRank->SetText(std::to_string(_model.rank));
    if (_ui->TxtMoney) _ui->TxtMoney->SetText(std::to_string(ArchiveKit::money()));
    // The video callback switches this button off and the next-level branch does the same to Flag,
    // so each opening has to switch both on again.
    if (_ui->BtnVideoMoneyReward) _ui->BtnVideoMoneyReward->figment().SetActive(true);
    if (_ui->Flag) _ui->Flag->SetActive(true);
    ArchiveKit::AddMoney(_model.moneyReward, true);
    // Places 1 and 2 have their own badge and every other value gets img_rank03, so place 5 and
    // the default 0 look the same.
    const char* badge = _model.rank == 1 ? "img_rank01" : _model.rank == 2 ? "img_rank02" : "img_rank03";
    for (const auto& img : {_ui->ImgRankLeft, _ui->ImgRankRight})
        if (img) img->SetSprite(UIKit::GetIcon(badge));
    ArchiveKit::Updatelevel();
    // UpdatePlayTimes goes out whatever the place, GameVictory only for first place.
    BrindleEvent::EventKit::Publish(TaskMessage::UpdatePlayTimes{});
    if (_model.rank == 1) BrindleEvent::EventKit::Publish(TaskMessage::GameVictory{});
    ShowRecommendedMotors();
    TrackEventManager::UeShow(ShuShuUeScene::panel_settlement);
    AdManager::ShowInter(UIPanelType::SettlementPanel);
    AdManager::ShowBanner();
}

std::vector<int32_t> SettlementPanelMediator::GetRecommendMotorIds() const {
    std::vector<int32_t> ids;
    // Without the motorcycle table the list stays empty, which ShowRecommendedMotors treats as
    // nothing to recommend.
    if (!BrindleTableTool::TableHelper::IsBuilt() || !BrindleTableTool::TableHelper::AllTables().Motorcycle) return ids;
    for (const auto& row : BrindleTableTool::TableHelper::AllTables().Motorcycle->Data) {
        if (ids.size() >= 2) break;
        if (row.Unlock == "Coin" && !ArchiveKit::IsMotorUnlock(row.Id)) ids.push_back(row.Id);
    }
    return ids;
}

void SettlementPanelMediator::ShowRecommendedMotors() {
    std::vector<int32_t> ids = GetRecommendMotorIds();
    vessa::RectTransform* container = _ui->RecommendContainer.get();
    if (container) {
        // Cards are kept between openings and added only when there are too few. With two cards
        // from last time and one id now, none is created, card 0 is initialized with the id and
        // card 1 is switched off. The loop ends only because CreateComponent adds the new card as
        // a child of the container.
        while (container->childCount() < static_cast<int>(ids.size()))
            BrindleUI::UIManger::CreateComponent<RecommendMotorItemMediator>(*container);
        for (int i = 0; i < container->childCount(); ++i) {
            auto* card = container->GetChild(i)->figment().GetComponent<RecommendMotorItemMediator>();
            if (!card) continue;
            bool shown = i < static_cast<int>(ids.size());
            card->figment().SetActive(shown);
            if (shown) card->Initialize(ids[static_cast<size_t>(i)]);
        }
    }
    if (!ids.empty()) return;
    if (_ui->ImgRecommendBg) _ui->ImgRecommendBg->figment().SetActive(false);
    // Nothing to recommend: the middle block takes the centre of the screen.
    if (_ui->MiddleArea) _ui->MiddleArea->SetAnchoredPosition({0, 0});
}

void SettlementPanelMediator::OnBtnClick(vessa::Button* button) {
    UIPanel::OnBtnClick(button);
    if (!button) return;
    Sounds::Instance().Play(SoundName::Button);
    if (button == _ui->BtnNextLevel.get()) {
        // GameOver is published before GameStart is called, and the panel is closed after both.
        BrindleEvent::EventKit::Publish(GameMessage::GameOver{});
        RuntimeKit::GameStart();
        if (_ui->Flag) _ui->Flag->SetActive(false);
        BrindleUI::UIManger::ClosePanel<SettlementPanelMediator>();
        TrackEventManager::UeAction(ShuShuUeScene::panel_settlement, ShuShuFieldName::ue_click,
                                    ShuShuUeActionName::panel_settlement_next);
    } else if (button == _ui->BtnVideoMoneyReward.get()) {
        vessa::Ref<SettlementPanelMediator> self(this);
        // The bonus is worked out at the tap and captured by value, so the callback pays it even
        // if the panel is gone when the video ends; only hiding the button needs self. With
        // moneyReward 200 and _rewardMulti 3 it is 600.
        int32_t bonus = _model.moneyReward * _rewardMulti;
        AdManager::ShowVideo(UIPanelType::SettlementPanel, [self, bonus] {
            ArchiveKit::AddMoney(bonus, true);
            if (self && self->_ui->BtnVideoMoneyReward) self->_ui->BtnVideoMoneyReward->figment().SetActive(false);
        }, nullptr);
        TrackEventManager::UeAction(ShuShuUeScene::panel_settlement, ShuShuFieldName::ue_click,
                                    ShuShuUeActionName::panel_settlement_ad);
    }
}

void SettlementPanelMediator::AfterHide() { TrackEventManager::UeClose(ShuShuUeScene::panel_settlement); }

void SettlementPanelMediator::Update() {
    // The turn is a fixed step per call, not scaled by elapsed time, so its speed follows the
    // update rate.
    if (_ui && _ui->ImgLight) _ui->ImgLight->Rotate({0, 0, 1});
}

}  // namespace Harrowdale::UI

VESSA_COMPONENT(Harrowdale::UI::SettlementPanelMediator, "Harrowdale.UI.SettlementPanelMediator")
