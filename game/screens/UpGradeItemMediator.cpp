/*
 * Shows one upgradable attribute of a motorcycle and sells its next level for coins. Initialize
 * fixes the attribute and UpdateItem the motorcycle; both must have run before the row shows
 * meaningful numbers, because level, price and button state are looked up from that pair. Nothing
 * is cached: each refresh and each tap reads the level from ArchiveKit and the limit and price
 * base from AttributeKit again. A purchase goes through ArchiveKit, redraws this row and then
 * publishes events for other listeners.
 */
#include "game/screens/UpGradeItemMediator.h"

#include <string>

#include "engine/core/ComponentRegistration.h"
#include "engine/core/Debug.h"
#include "framework/event/EventKit.h"
#include "framework/localize/Localize.h"
#include "game/screens/ButtonClicks.h"
#include "game/screens/GetMoneyPanelMediator.h"
#include "game/screens/UIKit.h"
#include "game/screens/UIManagerExtensions.h"
#include "game/screens/UIMessage.h"
#include "game/services/ArchiveKit.h"
#include "game/services/AttributeKit.h"
#include "game/services/GameMessage.h"
#include "game/services/Sounds.h"

namespace Harrowdale {

// Maps the level linearly onto the bar's range: level 5 of 10 gives 0.5 * 0.82 + 0.09 = 0.5. A
// maximum of zero or less returns the full bar and avoids dividing by zero.
float UpGradeItemMediator::LevelFill(int32_t level, int32_t maxLevel) {
    if (maxLevel <= 0) return 0.91f;
    return static_cast<float>(level) / static_cast<float>(maxLevel) * 0.82000005f + 0.09f;
}

// Below level 1 the base price applies unchanged; from there each level adds 5 percent of the base
// on top of 120 percent. The fraction is cut off: base 101 at level 1 gives 1.25 * 101 = 126.25,
// so 126.
int32_t UpGradeItemMediator::GetUpgradeCost(int32_t upgradeMoney, int32_t level) {
    if (level < 1) return upgradeMoney;
    return static_cast<int32_t>((level * 0.05 + 1.2) * upgradeMoney);
}

// The handler tests its reference first, so a message that arrives after the component is gone
// does nothing.
std::vector<BrindleEvent::ProxyPtr> UpGradeItemMediator::eventProxies() {
    vessa::Ref<UpGradeItemMediator> self(this);
    return {BrindleEvent::Proxy<UIMessage::RefreshUpgradeItem>([self](const UIMessage::RefreshUpgradeItem&) {
        if (!self) return;
        self->RefreshItem();
        self->RefreshButton();
    })};
}

// The view must exist first, since the click wiring and the bar's tween both take their widgets
// from it.
void UpGradeItemMediator::OnInitialize() {
    ViewObject()->CreateView(_ui);
    WireClicks(*this, &UpGradeItemMediator::OnBtnClick, {_ui->BtnUpGrade.get()});
    _levelProgress = std::make_unique<TweenFillAmount>(_ui->ImgLevelProgress.get());
}

void UpGradeItemMediator::Initialize(MotorAttribute type) {
    _attributeType = type;
    if (_ui->IconAttribute)
        _ui->IconAttribute->SetSprite(UIKit::GetIcon("img_" + vessa::reflect::EnumName(type)));
}

// A motorcycle without a saved entry for this attribute counts as level 0.
int32_t UpGradeItemMediator::Level() const {
    const MotorAttributeInfo* info = ArchiveKit::GetMotorAttributeInfo(_selectedMotorId, _attributeType);
    return info ? info->level : 0;
}

// Resetting the bar to 0 makes it grow from empty for the newly shown motorcycle. RefreshItem
// alone, as after a purchase, moves it on from where it stands. The id is stored first because
// both refreshes read it.
void UpGradeItemMediator::UpdateItem(int32_t motorId) {
    _selectedMotorId = motorId;
    if (_ui->TxtAttributeName) _ui->TxtAttributeName->SetText(BrindleLocalize::Localize::Get(vessa::reflect::EnumName(_attributeType)));
    _levelProgress->ResetValue(0);
    RefreshItem();
    RefreshButton();
}

void UpGradeItemMediator::RefreshItem() {
    const int32_t level = Level();
    const int32_t maxLevel = AttributeKit::GetMaxLevel(_selectedMotorId);
    // Only the slash and the maximum are coloured; level 3 of 10 reads 3/10 with "/10" in blue.
    if (_ui->TxtLevel)
        _ui->TxtLevel->SetText(std::to_string(level) + "<color=#1C86F3>/" + std::to_string(maxLevel) + "</color>");
    _levelProgress->TweenTo(LevelFill(level, maxLevel), 0.2f);
    if (_ui->TxtCostMoney)
        _ui->TxtCostMoney->SetText(std::to_string(GetUpgradeCost(AttributeKit::GetMotorAttributeUpgradeMoney(_selectedMotorId), level)));
}

// Hides the button at the top level, so the price of a level that does not exist cannot be tapped.
void UpGradeItemMediator::RefreshButton() {
    if (_ui->BtnUpGrade) _ui->BtnUpGrade->figment().SetActive(!ArchiveKit::IsMaxAttributeLevel(_selectedMotorId, _attributeType));
}

void UpGradeItemMediator::OnBtnClick(vessa::Button* button) {
    if (!button || button != _ui->BtnUpGrade.get()) return;
    const int32_t level = Level();
    // The price depends on the level before the purchase, so it is worked out before the archive
    // changes.
    const int32_t price = GetUpgradeCost(AttributeKit::GetMotorAttributeUpgradeMoney(_selectedMotorId), level);
    if (ArchiveKit::money() < price) {
        vessa::Debug::Log("金钱不足");
        ::UIManagerExtensions::OpenPanel<GetMoneyPanelMediator>(UI::UIPanelType::GetMoneyPanel);
    } else if (level < AttributeKit::GetMaxLevel(_selectedMotorId)) {
        ArchiveKit::AddMoney(-price, true);
        Sounds::Instance().Play(SoundName::upgreade);
        ArchiveKit::UpgradeAttribute(_selectedMotorId, _attributeType);
        RefreshButton();
        RefreshItem();
        // Published after the archive holds the new level, so listeners that read it back see the
        // upgraded value.
        BrindleEvent::EventKit::Publish(UIMessage::UpgradeAttribute{_attributeType});
        BrindleEvent::EventKit::Publish(TaskMessage::UpgradeMotor{});
    }
    // The click sound follows a tap on this button whatever its outcome, also when the coins were
    // short.
    Sounds::Instance().Play(SoundName::Button);
}

}  // namespace Harrowdale

VESSA_COMPONENT(Harrowdale::UpGradeItemMediator, "Harrowdale.UpGradeItemMediator")
