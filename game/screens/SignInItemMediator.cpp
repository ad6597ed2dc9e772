/*
 * Shows one day of the sign-in calendar. UpdateUI loads the row and draws its reward, then
 * UpdateUIState works out from ArchiveKit which canvas groups to show. The item grants nothing
 * itself; the panel claims the reward and calls UpdateUI again.
 */
#include "game/screens/SignInItemMediator.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentRegistration.h"
#include "framework/table/TableHelper.h"
#include "game/screens/CanvasGroupExtension.h"
#include "game/screens/ShopProductView.h"

namespace Project_Assets::Scripts::UI::Component {

using Harrowdale::ArchiveKit;
using Harrowdale::CanvasGroupExtension;

void SignInItemMediator::OnInitialize() {
    ViewObject()->CreateView(_ui);
    // Pressing a day selects nothing.
    if (_ui->BtnSelectButton) _ui->BtnSelectButton->onClick.AddListener([] {});
}

void SignInItemMediator::UpdateUI(int32_t signID) {
    _signID = signID;
    // The row is kept in a member, so UpdateUIState can run again without a new lookup.
    tableSign = BrindleTableTool::TableHelper::AllTables().FindTableSignById(signID);
    if (_ui->TXtReceiveNumInkline) _ui->TXtReceiveNumInkline->SetText(std::to_string(tableSign.RewardNum));
    if (const auto* reward = tableSign.__SignReward()) ShopProductView::ShowIcon(_ui->ImgMoneyImage.get(), reward->Icon);
    UpdateUIState();
}

void SignInItemMediator::UpdateUIState() {
    ClearUIState();
    // The state goes by the row's Day, not by its id in _signID.
    singState = ArchiveKit::SignState(tableSign.Day);
    const auto& claimed = ArchiveKit::ReceiveSignDay();
    bool isClaimed = std::find(claimed.begin(), claimed.end(), tableSign.Day) != claimed.end();
    bool current = singState == ArchiveKit::SingState::CurrentSingDay;
    bool claimable = current && !isClaimed;
    // Today counts as collected once it is in the claimed list; a ReceivedSing day counts without
    // that test. A day not yet reached is neither claimable nor collected, so it gets the mask
    // without the collected mark.
    bool collected = (current && isClaimed) || singState == ArchiveKit::SingState::ReceivedSing;
    auto set = [](const vessa::Ref<vessa::CanvasGroup>& group, bool valid) {
        if (group) CanvasGroupExtension::SetValid(*group, valid);
    };
    set(_ui->NotReceiveCanvasGroup, claimable);
    set(_ui->ReceiveCanvasGroup, !claimable);
    set(_ui->ImgSelectCanvasGroup, claimable);
    set(_ui->ImgCollectedCanvasGroup, collected);
    set(_ui->ImgReceiveMaskCanvasGroup, !claimable);
}

// Drops the highlight only; UpdateUIState sets it again from the new state.
void SignInItemMediator::ClearUIState() { UpdateSelectState(false); }

void SignInItemMediator::UpdateSelectState(bool isSelect) {
    if (_ui->ImgSelectCanvasGroup) CanvasGroupExtension::SetValid(*_ui->ImgSelectCanvasGroup, isSelect);
}

}  // namespace Project_Assets::Scripts::UI::Component

VESSA_COMPONENT(Project_Assets::Scripts::UI::Component::SignInItemMediator,
                "Project_Assets.Scripts.UI.Component.SignInItemMediator")
