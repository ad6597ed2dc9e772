#pragma once
// The race result: pays the place's coins, raises the level, reports the race to the daily tasks,
// offers three times the reward for a rewarded video and up to two coin-sold motorcycles; its
// next-level button ends the race and loads the next level.
#include <memory>
#include <vector>

#include "BrindleUIExport/SettlementPanel.h"
#include "ui/core/UIPanel.h"

namespace Harrowdale::UI {

class SettlementPanelMediator : public BrindleUI::UIPanel {
public:
    // Open data: the player's place and the coins it earns.
    class OpenModel {
    public:
        int32_t moneyReward = 0;  // the coins for the player's place
        int32_t rank = 0;         // the player's place, 1 = first
    };

    // The first two motorcycles in sheet order that are sold for coins and still locked.
    std::vector<int32_t> GetRecommendMotorIds() const;
    void Update() override;

    BrindleUIExport::SettlementPanel& view() const { return *_ui; }

protected:
    void OnInitialize() override;
    void LoadStaticLocalizeInfo() override;
    void BeforeShow() override;
    void AfterHide() override;
    void OnBtnClick(vessa::Button* button) override;

private:
    std::unique_ptr<BrindleUIExport::SettlementPanel> _ui;
    OpenModel _model;
    int32_t _rewardMulti = 3;

    void ShowRecommendedMotors();
};

}  // namespace Harrowdale::UI
