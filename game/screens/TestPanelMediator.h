#pragma once
// The UI test driver's empty panel: a close button only.
#include <memory>

#include "BrindleUIExport/TestPanel.h"
#include "ui/core/UIPanel.h"

namespace Harrowdale::UI {

class TestPanelMediator : public BrindleUI::UIPanel {
public:
    BrindleUIExport::TestPanel& view() const { return *_ui; }

protected:
    void OnInitialize() override;
    void OnBtnClick(vessa::Button* button) override;

private:
    std::unique_ptr<BrindleUIExport::TestPanel> _ui;
};

}  // namespace Harrowdale::UI
