#pragma once
// One attribute row of the upgrade area: level, level bar and the price of the next level, bought
// with coins.
#include <memory>

#include "BrindleUIExport/UpGradeItem.h"
#include "game/screens/TweenFillAmount.h"
#include "game/services/archive/ArchiveVer1001.h"
#include "ui/core/UIComponent.h"

namespace Harrowdale {

class UpGradeItemMediator : public BrindleUI::UIComponent {
public:
    // The level bar's fill for level `level` of `maxLevel`: 0.09 empty to 0.91 full.
    static float LevelFill(int32_t level, int32_t maxLevel);
    // The price of the next level with the motorcycle's price base and its saved level.
    static int32_t GetUpgradeCost(int32_t upgradeMoney, int32_t level);

    std::vector<BrindleEvent::ProxyPtr> eventProxies() override;
    void Initialize(MotorAttribute type);
    void UpdateItem(int32_t motorId);
    void OnBtnClick(vessa::Button* button);

    BrindleUIExport::UpGradeItem& view() const { return *_ui; }
    MotorAttribute attributeType() const { return _attributeType; }

protected:
    void OnInitialize() override;

private:
    std::unique_ptr<BrindleUIExport::UpGradeItem> _ui;
    MotorAttribute _attributeType = MotorAttribute::MaxSpeed;
    int32_t _selectedMotorId = 0;
    std::unique_ptr<TweenFillAmount> _levelProgress;

    int32_t Level() const;
    void RefreshItem();
    void RefreshButton();
};

}  // namespace Harrowdale
