#pragma once
// The motor upgrade panel under the garage: top speed, acceleration and handling of the chosen
// motorcycle as bars and numbers, and for an unlocked one the upgrade area with a row per
// attribute. A rewarded video pays 200 coins. It closes itself when the garage is left.
#include <map>
#include <memory>
#include <vector>

#include "BrindleUIExport/MotorUpGradePanel.h"
#include "framework/utils/TimerManager.h"
#include "game/screens/TweenFillAmount.h"
#include "game/screens/TweenInt.h"
#include "game/services/archive/ArchiveVer1001.h"
#include "ui/core/UIPanel.h"

namespace Harrowdale {

class UpGradeItemMediator;

class MotorUpGradePanelMediator : public BrindleUI::UIPanel {
public:
    static constexpr float IncreaseDuration = 0.8f;

    std::vector<BrindleEvent::ProxyPtr> eventProxies() override;
    BrindleUIExport::MotorUpGradePanel& view() const { return *_ui; }
    int32_t selectedMotorId() const { return _selectedMotorId; }
    const std::vector<UpGradeItemMediator*>& upGradeItems() const { return _upGradeItemList; }

protected:
    void OnInitialize() override;
    void LoadStaticLocalizeInfo() override;
    void BeforeShow() override;
    void OnBtnClick(vessa::Button* button) override;

private:
    std::unique_ptr<BrindleUIExport::MotorUpGradePanel> _ui;
    int32_t _selectedMotorId = 0;
    std::unique_ptr<TweenFillAmount> _topSpeedBar, _accelerationBar, _handlingBar;
    std::unique_ptr<TweenInt> _topSpeedTween, _accelerationTween, _handlingTween;
    std::vector<UpGradeItemMediator*> _upGradeItemList;
    int32_t _moneyReward = 200;
    std::map<MotorAttribute, int32_t> _increaseIndexDict{
        {MotorAttribute::MaxSpeed, 0}, {MotorAttribute::Acceleration, 0}, {MotorAttribute::Handling, 0}};

    void RefreshMotorInfo();
    void RefreshUpgradeButton();
    void SetUpgradeArea(bool open);
    void OnUpgradeAttribute(MotorAttribute type);
};

}  // namespace Harrowdale
