/*
 * Runs the daily sign-in: shows the reward days and grants the current one, single or doubled by a
 * video. The sign table supplies the days; every row but the last gets a SignInItemMediator, and
 * the panel draws the last one itself. RefreshUI derives the whole look from ArchiveKit through
 * FocusDay and IsClaimable, and Claim uses the same two before granting, so buttons and grants
 * follow one rule. After a grant Claim records the day and calls RefreshUI, which also updates the
 * items.
 */
#include "game/screens/SignInPanelMediator.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentRegistration.h"
#include "framework/event/EventKit.h"
#include "framework/localize/Localize.h"
#include "framework/table/TableHelper.h"
#include "game/screens/ButtonClicks.h"
#include "game/screens/CanvasGroupExtension.h"
#include "game/screens/ShopProductView.h"
#include "game/screens/UIPanelType.h"
#include "game/services/AdManager.h"
#include "game/services/ArchiveKit.h"
#include "game/services/GameMessage.h"
#include "game/services/Sounds.h"
#include "game/services/StringExtension.h"
#include "game/services/TrackEventManager.h"
#include "ui/core/UIManger.h"

namespace Project_Assets::Scripts::UI::Panel {

using namespace Harrowdale;
using Brindle::Excel2Json::Export::EnumRewardType;

std::vector<BrindleEvent::ProxyPtr> SignInPanelMediator::eventProxies() {
    vessa::Ref<SignInPanelMediator> self(this);
    // The coin label follows coins won or bought while the panel is open.
    return {BrindleEvent::Proxy<ArchiveMessage::OnMoneyChanged>([self](const ArchiveMessage::OnMoneyChanged&) {
        if (self && self->_ui && self->_ui->TxtMoney) self->_ui->TxtMoney->SetText(std::to_string(ArchiveKit::money()));
    })};
}

void SignInPanelMediator::OnInitialize() {
    ViewObject()->CreateView(_ui);
    const auto& tables = BrindleTableTool::TableHelper::AllTables();
    if (tables.sign) _tablesSign = tables.sign->Data;
    // The last row gets no card because the panel shows that day in its own day-7 views: seven
    // rows make six cards. Comparing i + 1 with size() also keeps an empty table from wrapping the
    // unsigned size around, as size() - 1 would.
    for (size_t i = 0; i + 1 < _tablesSign.size() && _ui->SignInList; ++i) {
        auto& item = BrindleUI::UIManger::CreateComponent<::Project_Assets::Scripts::UI::Component::SignInItemMediator>(*_ui->SignInList);
        TransformExtension::ResetParams(item.transform());
        _signItemMediators.push_back(&item);
    }
    WireClicks(*this, &SignInPanelMediator::OnBtnClick,
               {_ui->BtnDay7SelectButton.get(), _ui->BtnGetButtonScale.get(), _ui->BtnGetDoubleButtonScale.get(),
                _ui->BtnCloseButtonScale.get()});
}

void SignInPanelMediator::LoadStaticLocalizeInfo() {
    using BrindleLocalize::Localize;
    if (_ui->TxtTitle) _ui->TxtTitle->SetText(Localize::Get("sign_panel_title"));
    if (_ui->TxtDay7Explain) _ui->TxtDay7Explain->SetText(Localize::Get("sign_panel_day7_gift"));
    if (_ui->TxtReceive) _ui->TxtReceive->SetText(Localize::Get("sign_panel_received"));
    if (_ui->TxtGet) _ui->TxtGet->SetText(Localize::Get("sign_panel_get"));
    if (_ui->TxtDouble) _ui->TxtDouble->SetText(Localize::Get("sign_panel_double_get"));
}

void SignInPanelMediator::BeforeShow() {
    UIPanel::BeforeShow();
    // These defaults count when the sign table is empty: RefreshUI then returns before it reaches
    // the buttons, and they stay hidden. Otherwise it overwrites them straight away.
    for (const auto& group : {_ui->BtnGetCanvasGroup, _ui->BtnGetDoubleCanvasGroup, _ui->ReceiveCanvasGroup})
        if (group) CanvasGroupExtension::SetValid(*group, false);
    if (_ui->BtnGetButtonScale) _ui->BtnGetButtonScale->figment().SetActive(true);
    if (_ui->BtnGetDoubleButtonScale) _ui->BtnGetDoubleButtonScale->figment().SetActive(false);
    RefreshUI();
    TrackEventManager::UeShow(ShuShuUeScene::panel_sign);
    AdManager::ShowBanner();
}

void SignInPanelMediator::AfterHide() { TrackEventManager::UeClose(ShuShuUeScene::panel_sign); }

int32_t SignInPanelMediator::FocusDay() const {
    // Past the last row the focus stays on the last day: with seven rows, signDay 3 gives 3 and
    // signDay 9 gives 7. An empty table leaves no valid day, so RefreshUI and Claim both test for
    // that first.
    return std::min(ArchiveKit::signDay(), static_cast<int32_t>(_tablesSign.size()));
}

bool SignInPanelMediator::IsClaimable(int32_t day, bool* claimedOut) const {
    const auto& days = ArchiveKit::ReceiveSignDay();
    bool claimed = false, open = true;
    // ReceivedSing means claimed and NotUnlockSing means not open; for the current day the list of
    // claimed days decides. Both a claimed and an unopened day return false, and claimedOut lets
    // RefreshUI tell them apart for the received mark.
    switch (ArchiveKit::SignState(day)) {
        case ArchiveKit::SingState::ReceivedSing: claimed = true; break;
        case ArchiveKit::SingState::NotUnlockSing: open = false; break;
        default: claimed = std::find(days.begin(), days.end(), day) != days.end(); break;
    }
    if (claimedOut) *claimedOut = claimed;
    return open && !claimed;
}

void SignInPanelMediator::RefreshUI() {
    if (_ui->TxtMoney) _ui->TxtMoney->SetText(std::to_string(ArchiveKit::money()));
    if (_ui->ImgDay7SelectCanvasGroup) CanvasGroupExtension::SetValid(*_ui->ImgDay7SelectCanvasGroup, false);
    if (_tablesSign.empty()) return;
    const auto& tables = BrindleTableTool::TableHelper::AllTables();
    // The last row's SignReward text is read as a motorcycle id. std::stoi throws if the text does
    // not start with a number, so that row must hold one.
    const auto& prize = tables.FindTableMotorcycleById(std::stoi(_tablesSign.back().SignReward));
    ::Project_Assets::Scripts::UI::Component::ShopProductView::ShowIcon(_ui->ImgMoto.get(), prize.ImgPath);
    // There are never more items than rows, so the index is valid in both lists.
    for (size_t i = 0; i < _signItemMediators.size(); ++i) _signItemMediators[i]->UpdateUI(_tablesSign[i].Id);
    if (_ui->BtnGetButtonScale) _ui->BtnGetButtonScale->figment().SetActive(true);
    if (_ui->BtnGetDoubleButtonScale) _ui->BtnGetDoubleButtonScale->figment().SetActive(true);
    int32_t day = FocusDay();
    bool claimed = false;
    bool claimable = IsClaimable(day, &claimed);
    if (_ui->BtnGetCanvasGroup) CanvasGroupExtension::SetValid(*_ui->BtnGetCanvasGroup, claimable);
    if (_ui->BtnGetDoubleCanvasGroup) CanvasGroupExtension::SetValid(*_ui->BtnGetDoubleCanvasGroup, claimable);
    if (_ui->ReceiveCanvasGroup) CanvasGroupExtension::SetValid(*_ui->ReceiveCanvasGroup, claimed);
    // The last day has no double offer: with seven rows the button goes away when the focus is on
    // day 7.
    if (_ui->BtnGetDoubleButtonScale)
        _ui->BtnGetDoubleButtonScale->figment().SetActive(day != static_cast<int32_t>(_tablesSign.size()));
}

void SignInPanelMediator::Claim(int32_t multiple) {
    // A late video reward or a second tap never grants a claimed day again.
    if (_tablesSign.empty() || !IsClaimable(FocusDay())) return;
    // Sign rows are found by 1000 plus the day, so day 3 reads row 1003.
    const auto& row = BrindleTableTool::TableHelper::AllTables().FindTableSignById(ArchiveKit::signDay() + 1000);
    _currentTableSign = row;
    const auto* reward = row.__SignReward();
    // 0 stands for a row whose reward or reward type does not resolve.
    int32_t kind = reward && reward->__RewardType() ? reward->__RewardType()->Id : 0;
    int32_t amount = row.RewardNum * multiple;
    // Every type id from Money_200 to Money_2500 counts as coins, so the enum must keep other
    // rewards out of that range. The sum comes from RewardNum, not from the type: 300 with
    // multiple 2 pays 600.
    if (kind >= static_cast<int32_t>(EnumRewardType::Money_200) && kind <= static_cast<int32_t>(EnumRewardType::Money_2500)) {
        ArchiveKit::AddMoney(amount, true);
    } else if (kind == static_cast<int32_t>(EnumRewardType::Motorcycle)) {
        int32_t motorId = std::stoi(reward->Name);
        // A motorcycle is unlocked at most once and the multiple plays no part.
        if (!ArchiveKit::IsMotorUnlock(motorId)) ArchiveKit::UnlockMotor(motorId);
    } else if (kind == static_cast<int32_t>(EnumRewardType::Shield)) {
        ArchiveKit::AddPropShield(amount);
    } else if (kind == static_cast<int32_t>(EnumRewardType::Nitrogen)) {
        ArchiveKit::AddPropSpeedUp(amount);
    }
    // The day is recorded before the refresh, so the redraw reads the state after the claim.
    ArchiveKit::AddSignDay(row.Day);
    RefreshUI();
}

void SignInPanelMediator::OnBtnClick(vessa::Button* button) {
    UIPanel::OnBtnClick(button);
    if (!button) return;
    Sounds::Instance().Play(SoundName::Button);
    // BtnDay7SelectButton is wired to this handler too but has no branch, so here its tap only
    // plays the sound.
    if (button == _ui->BtnGetButtonScale.get()) {
        Claim(1);
        TrackEventManager::UeAction(ShuShuUeScene::panel_sign, ShuShuFieldName::ue_click, ShuShuUeActionName::click_sign_get);
    } else if (button == _ui->BtnGetDoubleButtonScale.get()) {
        vessa::Ref<SignInPanelMediator> self(this);
        // Nothing is granted at the tap; the doubled claim runs only from the video's callback,
        // and only if the panel still exists.
        AdManager::ShowVideo(Harrowdale::UI::UIPanelType::SignInPanel, [self] {
            if (self) self->Claim(2);
        }, nullptr);
        TrackEventManager::UeAction(ShuShuUeScene::panel_sign, ShuShuFieldName::ue_click,
                                    ShuShuUeActionName::click_sign_double_get);
    } else if (button == _ui->BtnCloseButtonScale.get()) {
        Close({});
    }
}

}  // namespace Project_Assets::Scripts::UI::Panel

VESSA_COMPONENT(Project_Assets::Scripts::UI::Panel::SignInPanelMediator, "Project_Assets.Scripts.UI.Panel.SignInPanelMediator")
