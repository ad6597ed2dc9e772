/*
 * Shows a motorcycle's three attributes as bars and numbers and lets the player open an area to
 * upgrade them. _selectedMotorId is the shared state: BeforeShow takes it from the archive, a
 * garage card message replaces it, and the refresh methods, the upgrade rows and
 * OnUpgradeAttribute all work on that id. OnInitialize builds the tweens that the later methods
 * use unchecked, and one upgrade row per attribute. An upgrade message animates the figures from
 * their present value instead of rebuilding them.
 */
#include "game/screens/MotorUpGradePanelMediator.h"

#include <string>

#include "BrindleLocalize/LocalizeKeys.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/core/Debug.h"
#include "framework/event/EventKit.h"
#include "framework/localize/Localize.h"
#include "game/screens/ButtonClicks.h"
#include "game/screens/UIMessage.h"
#include "game/screens/UpGradeItemMediator.h"
#include "game/services/AdManager.h"
#include "game/services/ArchiveKit.h"
#include "game/services/AttributeKit.h"
#include "game/services/Sounds.h"
#include "ui/core/UIManger.h"

namespace Harrowdale {

std::vector<BrindleEvent::ProxyPtr> MotorUpGradePanelMediator::eventProxies() {
    using BrindleEvent::Proxy;
    vessa::Ref<MotorUpGradePanelMediator> self(this);
    return {
        Proxy<UIMessage::SelectGarageCard>([self](const UIMessage::SelectGarageCard& m) {
            // Cards of other garage types are ignored, since their ids do not name a motorcycle.
            if (!self || m.cardType != GarageCardType::MotorCycle) return;
            // The id is stored first because both refresh calls below read it.
            self->_selectedMotorId = m.id;
            self->RefreshUpgradeButton();
            self->RefreshMotorInfo();
        }),
        Proxy<UIMessage::OnGaragePanelClosed>([self](const UIMessage::OnGaragePanelClosed&) {
            if (self) self->Close();
        }),
        Proxy<UIMessage::UnlockMotor>([self](const UIMessage::UnlockMotor&) {
            // An unlock changes only whether the upgrade button may show; the attribute figures
            // stay as they are.
            if (self) self->RefreshUpgradeButton();
        }),
        Proxy<UIMessage::UpgradeAttribute>([self](const UIMessage::UpgradeAttribute& m) {
            if (self) self->OnUpgradeAttribute(m.type);
        }),
    };
}

void MotorUpGradePanelMediator::OnInitialize() {
    ViewObject()->CreateView(_ui);
    _topSpeedBar = std::make_unique<TweenFillAmount>(_ui->ImgTopSpeedBar.get());
    _accelerationBar = std::make_unique<TweenFillAmount>(_ui->ImgAccelerationBar.get());
    _handlingBar = std::make_unique<TweenFillAmount>(_ui->ImgHandlingBar.get());
    _topSpeedTween = std::make_unique<TweenInt>(_ui->TxtTopSpeed.get(), false);
    _accelerationTween = std::make_unique<TweenInt>(_ui->TxtAcceleration.get(), false);
    _handlingTween = std::make_unique<TweenInt>(_ui->TxtHandling.get(), false);
    WireClicks(*this, &MotorUpGradePanelMediator::OnBtnClick,
               {_ui->BtnBack.get(), _ui->BtnUpGrade.get(), _ui->BtnVideoReceiveMoney.get()});
    // The "+" labels start hidden and appear only for a moment in OnUpgradeAttribute.
    for (vessa::Inkline* added : {_ui->TxtTopSpeedAdded.get(), _ui->TxtAccelerationAdded.get(), _ui->TxtHandlingAdded.get()})
        if (added) added->figment().SetActive(false);
    // Without a container no rows are made and the list stays empty, so the loop in OnBtnClick has
    // nothing to update.
    AttributeKit::ForEachByEnumMotorAttribute([this](MotorAttribute type) {
        if (!_ui->UpGradeItemContainer) return;
        auto& row = BrindleUI::UIManger::CreateComponent<UpGradeItemMediator>(*_ui->UpGradeItemContainer);
        _upGradeItemList.push_back(&row);
        row.Initialize(type);
    });
}

void MotorUpGradePanelMediator::LoadStaticLocalizeInfo() {
    if (_ui->TxtUpgrade) _ui->TxtUpgrade->SetText(BrindleLocalize::Localize::Get(BrindleLocalize::LocalizeKeys::garage_panel_upgrade));
}

// The area and its back button are always switched together. The upgrade button is handled by the
// callers, because it also depends on whether the motorcycle is unlocked.
void MotorUpGradePanelMediator::SetUpgradeArea(bool open) {
    if (_ui->UpGradeArea) _ui->UpGradeArea->figment().SetActive(open);
    if (_ui->BtnBack) _ui->BtnBack->figment().SetActive(open);
}

void MotorUpGradePanelMediator::BeforeShow() {
    UIPanel::BeforeShow();
    // Each showing starts with the area closed, even if it was open when the panel was last
    // hidden.
    SetUpgradeArea(false);
    _selectedMotorId = ArchiveKit::motor();
    RefreshMotorInfo();
    RefreshUpgradeButton();
}

void MotorUpGradePanelMediator::RefreshUpgradeButton() {
    if (_ui->BtnUpGrade) _ui->BtnUpGrade->figment().SetActive(ArchiveKit::IsMotorUnlock(_selectedMotorId));
}

void MotorUpGradePanelMediator::RefreshMotorInfo() {
    const int32_t id = _selectedMotorId;
    // Gathers each attribute's bar, number, value and maximum in one entry so that a single loop
    // can drive all three.
    struct Bar {
        TweenFillAmount* bar;
        TweenInt* number;
        int32_t value, max;
    } bars[] = {
        {_topSpeedBar.get(), _topSpeedTween.get(), AttributeKit::GetMaxSpeed(id), AttributeKit::GetMaxTopSpeed(id)},
        {_accelerationBar.get(), _accelerationTween.get(), AttributeKit::GetAcceleration(id), AttributeKit::GetMaxAcceleration(id)},
        {_handlingBar.get(), _handlingTween.get(), AttributeKit::GetHandling(id), AttributeKit::GetMaxHandling(id)},
    };
    for (const Bar& b : bars) {
        // A value of 60 with a maximum of 120 fills half the bar. A maximum of zero or less gives
        // an empty bar and avoids the division.
        b.bar->TweenTo(b.max > 0 ? static_cast<float>(b.value) / static_cast<float>(b.max) : 0.f, 0.2f);
        b.number->TweenTo(b.value, 0.2f);
    }
    if (_ui->TxtMotorName) _ui->TxtMotorName->SetText(BrindleLocalize::Localize::Get("motor" + std::to_string(id)));
}

void MotorUpGradePanelMediator::OnBtnClick(vessa::Button* button) {
    UIPanel::OnBtnClick(button);
    if (!button) return;
    if (button == _ui->BtnUpGrade.get()) {
        button->figment().SetActive(false);
        // The rows are created once and reused, so they must be pointed at the selected motorcycle
        // before the area becomes visible; otherwise they could show the one viewed before.
        for (UpGradeItemMediator* row : _upGradeItemList) row->UpdateItem(_selectedMotorId);
        SetUpgradeArea(true);
        BrindleEvent::EventKit::Publish(UIMessage::MotorUpGradeAreaActiveChanged{true});
    } else if (button == _ui->BtnBack.get()) {
        // The button was hidden when the area opened and has to come back before another upgrade
        // visit is possible.
        if (_ui->BtnUpGrade) _ui->BtnUpGrade->figment().SetActive(true);
        SetUpgradeArea(false);
        BrindleEvent::EventKit::Publish(UIMessage::MotorUpGradeAreaActiveChanged{false});
    } else if (button == _ui->BtnVideoReceiveMoney.get()) {
        vessa::Ref<MotorUpGradePanelMediator> self(this);
        AdManager::ShowVideo(UI::UIPanelType::MotorUpGradePanel, [self] {
            if (!self) return;
            // Sent before the money is added, so that listeners get the panel's transform before
            // the balance changes.
            BrindleEvent::EventKit::Publish(UIMessage::BeforeGetUpgradePanelVideoMoneyReward{vessa::Ref<vessa::Transform>(&self->transform())});
            ArchiveKit::AddMoney(self->_moneyReward, true);
        }, nullptr);
    }
    Sounds::Instance().Play(SoundName::Button);
}

void MotorUpGradePanelMediator::OnUpgradeAttribute(MotorAttribute type) {
    auto counter = _increaseIndexDict.find(type);
    if (counter == _increaseIndexDict.end()) {
        vessa::Debug::LogWarning("未知摩托车属性");
        return;
    }
    // Numbers this upgrade within its attribute; the timer at the end uses the number to tell
    // whether a newer upgrade has followed.
    const int32_t index = ++counter->second;
    const int32_t id = _selectedMotorId;
    TweenInt* number = nullptr;
    TweenFillAmount* bar = nullptr;
    vessa::Inkline* added = nullptr;
    int32_t increment = 0, max = 0;
    switch (type) {
        case MotorAttribute::MaxSpeed:
            number = _topSpeedTween.get(), bar = _topSpeedBar.get(), added = _ui->TxtTopSpeedAdded.get();
            increment = AttributeKit::GetTopSpeedIncrease(id), max = AttributeKit::GetMaxTopSpeed(id);
            break;
        case MotorAttribute::Acceleration:
            number = _accelerationTween.get(), bar = _accelerationBar.get(), added = _ui->TxtAccelerationAdded.get();
            increment = AttributeKit::GetAccelerationIncrease(id), max = AttributeKit::GetMaxAcceleration(id);
            break;
        case MotorAttribute::Handling:
            number = _handlingTween.get(), bar = _handlingBar.get(), added = _ui->TxtHandlingAdded.get();
            increment = AttributeKit::GetHandlingIncrease(id), max = AttributeKit::GetMaxHandling(id);
            break;
        default:
            vessa::Debug::LogWarning("未知摩托车属性");
            return;
    }
    // With a shown value of 40, an increment of 5 and a maximum of 80, the number runs to 45 and
    // the bar to 45 / 80 = 0.5625.
    const int32_t target = number->Value + increment;
    number->TweenTo(target, IncreaseDuration);
    bar->TweenTo(max > 0 ? static_cast<float>(target) / static_cast<float>(max) : 0.f, 0.2f);
    // The number and bar are already moving at this point, so a missing label costs only the "+"
    // text.
    if (!added) return;
    added->SetText("+" + std::to_string(increment));
    added->figment().SetActive(true);
    vessa::Ref<MotorUpGradePanelMediator> self(this);
    vessa::Ref<vessa::Inkline> label(added);
    BrindleUtils::TimerManager::Instance().WaitUpdateTimeToDo(IncreaseDuration, [self, label, type, index] {
        // Only the newest upgrade may hide the label. If upgrade 2 follows while the timer of
        // upgrade 1 is running, the first timer finds 2 instead of 1 and leaves the label up, and
        // the second one hides it.
        if (self && label && self->_increaseIndexDict[type] == index) label->figment().SetActive(false);
    });
}

}  // namespace Harrowdale

VESSA_COMPONENT(Harrowdale::MotorUpGradePanelMediator, "Harrowdale.MotorUpGradePanelMediator")
