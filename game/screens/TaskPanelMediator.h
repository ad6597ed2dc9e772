#pragma once
// The daily tasks: the coin counter and every task of the sheet in a recycling vertical list.
// Whenever it closes itself it tells the home screen, which refreshes its task dot.
#include <memory>
#include <vector>

#include "BrindleUIExport/TaskPanel.h"
#include "TableTool/AllTables.h"
#include "ui/core/UIPanel.h"

class TaskPanelMediator : public BrindleUI::UIPanel {
public:
    std::vector<BrindleEvent::ProxyPtr> eventProxies() override;
    BrindleUIExport::TaskPanel& view() const { return *_ui; }

protected:
    void OnInitialize() override;
    void LoadStaticLocalizeInfo() override;
    void BeforeShow() override;
    void AfterHide() override;
    void OnBtnClick(vessa::Button* button) override;

private:
    std::unique_ptr<BrindleUIExport::TaskPanel> _ui;
    std::vector<Brindle::Excel2Json::Export::TableTask> _tableTask;

    void CloseAndTell();
};
