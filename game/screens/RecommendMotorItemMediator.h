#pragma once
// A motorcycle offered on the result screen for coins: bought with enough coins, else the
// get-money dialog opens.
#include <memory>

#include "BrindleUIExport/RecommendMotorItem.h"
#include "TableTool/AllTables.h"
#include "ui/core/UIComponent.h"

namespace Harrowdale {

class RecommendMotorItemMediator : public BrindleUI::UIComponent {
public:
    void Initialize(int32_t motorId);
    void InitIcon();
    void RefreshUI();
    void OnBtnClick(vessa::Button* button);
    void CostMoneyUnlock();
    void UnlockCard();

    BrindleUIExport::RecommendMotorItem& view() const { return *_ui; }
    int32_t motorId() const { return _tableMotorcycle.Id; }

protected:
    void OnInitialize() override;

private:
    std::unique_ptr<BrindleUIExport::RecommendMotorItem> _ui;
    Brindle::Excel2Json::Export::TableMotorcycle _tableMotorcycle;
    vessa::Vector2 _cardBox{0, 0};  // the authored picture box the art is fitted into
};

}  // namespace Harrowdale
