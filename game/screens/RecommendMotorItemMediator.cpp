/*
 * Presents one motorcycle for sale and carries out the purchase. Initialize must come first, since
 * the picture, name, price and unlock all read the table row it stores. Buying takes the coins,
 * unlocks and selects the motorcycle, then announces the selection; with too few coins nothing is
 * changed and another dialog opens.
 */
#include "game/screens/RecommendMotorItemMediator.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentRegistration.h"
#include "game/screens/ButtonClicks.h"
#include "engine/core/Debug.h"
#include "framework/event/EventKit.h"
#include "framework/localize/Localize.h"
#include "framework/table/TableHelper.h"
#include "game/screens/GetMoneyPanelMediator.h"
#include "game/screens/UIKit.h"
#include "game/screens/UIManagerExtensions.h"
#include "game/screens/UIMessage.h"
#include "game/services/ArchiveKit.h"
#include "game/services/TrackEventManager.h"

namespace Harrowdale {

void RecommendMotorItemMediator::OnInitialize() {
    ViewObject()->CreateView(_ui);
    // The box is measured once, before SetNativeSize overwrites the size; measured later, it would
    // give the size of the last picture.
    if (_ui->ImgCard) _cardBox = _ui->ImgCard->rectTransform().sizeDelta();
    WireClicks(*this, &RecommendMotorItemMediator::OnBtnClick, {_ui->BtnBuy.get()});
}

void RecommendMotorItemMediator::Initialize(int32_t motorId) {
    _tableMotorcycle = BrindleTableTool::TableHelper::AllTables().FindTableMotorcycleById(motorId);
    InitIcon();
    RefreshUI();
}

void RecommendMotorItemMediator::InitIcon() {
    vessa::Image* card = _ui->ImgCard.get();
    if (!card) return;
    card->SetSprite(UIKit::GetIcon(_tableMotorcycle.ImgPath));
    card->SetNativeSize();
    // Art larger than the card's picture box is scaled down to fit it.
    vessa::Vector2 native = card->rectTransform().sizeDelta();
    // A side of zero would break the divisions below, so in that case the picture keeps its native
    // size.
    if (native.x > 0 && native.y > 0 && _cardBox.x > 0 && _cardBox.y > 0) {
        // The smaller ratio keeps the proportions, and the 1 stops small art from being enlarged.
        // A 600 by 300 picture in a 300 by 200 box gives 0.5 and 0.67, so it becomes 300 by 150.
        float scale = std::min({1.f, _cardBox.x / native.x, _cardBox.y / native.y});
        card->rectTransform().SetSizeDelta(native * scale);
    }
}

void RecommendMotorItemMediator::RefreshUI() {
    if (_ui->TxtName) _ui->TxtName->SetText(BrindleLocalize::Localize::Get("motor" + std::to_string(_tableMotorcycle.Id)));
    bool bought = ArchiveKit::IsMotorUnlock(_tableMotorcycle.Id);
    if (_ui->ImgBuied) _ui->ImgBuied->figment().SetActive(bought);
    if (_ui->BtnBuy) _ui->BtnBuy->figment().SetActive(!bought);
    if (_ui->TxtCostMoney) _ui->TxtCostMoney->SetText(std::to_string(_tableMotorcycle.UnlockCost));
}

void RecommendMotorItemMediator::OnBtnClick(vessa::Button* button) {
    if (!button || button != _ui->BtnBuy.get()) return;
    CostMoneyUnlock();
    // The click is reported whether or not the coins were enough.
    TrackEventManager::UeAction(ShuShuUeScene::panel_settlement, ShuShuFieldName::ue_click,
                                ShuShuUeActionName::panel_settlement_buy);
}

void RecommendMotorItemMediator::CostMoneyUnlock() {
    if (ArchiveKit::IsMoneyEnough(_tableMotorcycle.UnlockCost)) {
        ArchiveKit::AddMoney(-_tableMotorcycle.UnlockCost, true);
        UnlockCard();
        if (_ui->ImgBuied) _ui->ImgBuied->figment().SetActive(true);
        if (_ui->BtnBuy) _ui->BtnBuy->figment().SetActive(false);
        return;
    }
    vessa::Debug::Log("余额不足");
    ::UIManagerExtensions::OpenPanel<GetMoneyPanelMediator>(UI::UIPanelType::GetMoneyPanel);
}

void RecommendMotorItemMediator::UnlockCard() {
    ArchiveKit::UnlockMotor(_tableMotorcycle.Id);
    ArchiveKit::SelectedMotor(_tableMotorcycle.Id);
    // Published after both archive calls, so a listener that reads the archive finds the
    // motorcycle already unlocked and selected.
    BrindleEvent::EventKit::Publish(UIMessage::ComfirmSelectMotor{_tableMotorcycle.Id});
}

}  // namespace Harrowdale

VESSA_COMPONENT(Harrowdale::RecommendMotorItemMediator, "Harrowdale.RecommendMotorItemMediator")
