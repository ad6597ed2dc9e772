#pragma once
// The get-money dialog: shows 200 coins and pays twice that after a rewarded video; nothing
// without the video.
#include <cstdint>
#include <memory>

#include "BrindleUIExport/GetMoneyPanel.h"
#include "ui/core/UIPanel.h"

namespace Harrowdale {

class GetMoneyPanelMediator : public BrindleUI::UIPanel {
public:
    BrindleUIExport::GetMoneyPanel& view() const { return *_ui; }

protected:
    void OnInitialize() override;
    void LoadStaticLocalizeInfo() override;
    void BeforeShow() override;
    void AfterHide() override;
    void OnBtnClick(vessa::Button* button) override;

private:
    int32_t _moneyNum = 200;
    int32_t _multiple = 2;
    std::unique_ptr<BrindleUIExport::GetMoneyPanel> _ui;
};

}  // namespace Harrowdale
