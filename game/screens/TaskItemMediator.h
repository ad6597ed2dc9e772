#pragma once
// A row of the daily task list: reward, name, progress bar, and the claim, go and done marks.
#include <memory>
#include <string>

#include "BrindleUIExport/TaskItem.h"
#include "TableTool/AllTables.h"
#include "engine/reflect/Reflect.h"
#include "ui/core/UIComponent.h"

namespace Harrowdale {

// A task row as an item of the task list.
struct TaskRowItem : vessa::reflect::Dynamic {
    Brindle::Excel2Json::Export::TableTask row;
    explicit TaskRowItem(Brindle::Excel2Json::Export::TableTask r) : row(std::move(r)) {}
};

class TaskItemMediator : public BrindleUI::UIComponent {
public:
    std::vector<BrindleEvent::ProxyPtr> eventProxies() override;
    void UpdateContent(int index, vessa::reflect::Dynamic* data) override;
    // Grants the reward of a finished task once and marks it done; nothing for any other state.
    void Claim();
    // The bar's share of the goal; a goal of 0 counts as reached.
    static float Fill(float completeNum, int32_t goal);
    // The task's localized name with its goal in place.
    static std::string TaskName(const Brindle::Excel2Json::Export::TableTask& row);

    const Brindle::Excel2Json::Export::TableTask& tableTask() const { return _tableTask; }
    BrindleUIExport::TaskItem& view() const { return *_ui; }

protected:
    void OnInitialize() override;

private:
    std::unique_ptr<BrindleUIExport::TaskItem> _ui;
    Brindle::Excel2Json::Export::TableTask _tableTask;
    bool _hasRow = false;

    void OnBtnClick(vessa::Button* button);
    void RefreshTexts();
    void RefreshProgress();
};

}  // namespace Harrowdale
