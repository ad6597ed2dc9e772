/*
 * Runs the daily task panel: a list with one item for each task row, a coin counter and a close
 * button. The list is filled once in OnInitialize, and BeforeShow has its cells reread their state
 * through UpdateTaskItems. The close button and the CloseTaskPanel event sent by a task cell both
 * end in CloseAndTell, so OnTaskPanelClosed goes out either way.
 */
#include "game/screens/TaskPanelMediator.h"

#include <string>

#include "engine/core/ComponentRegistration.h"
#include "framework/event/EventKit.h"
#include "framework/localize/Localize.h"
#include "framework/table/TableHelper.h"
#include "game/screens/ButtonClicks.h"
#include "game/screens/TaskItemMediator.h"
#include "game/screens/UIMessage.h"
#include "game/services/AdManager.h"
#include "game/services/ArchiveKit.h"
#include "game/services/Sounds.h"
#include "game/services/TrackEventManager.h"

using namespace Harrowdale;

std::vector<BrindleEvent::ProxyPtr> TaskPanelMediator::eventProxies() {
    vessa::Ref<TaskPanelMediator> self(this);
    return {BrindleEvent::Proxy<UIMessage::CloseTaskPanel>([self](const UIMessage::CloseTaskPanel&) {
        if (self) self->CloseAndTell();
    })};
}

void TaskPanelMediator::OnInitialize() {
    ViewObject()->CreateView(_ui);
    const auto& tables = BrindleTableTool::TableHelper::AllTables();
    if (tables.Task) _tableTask = tables.Task->Data;
    WireClicks(*this, &TaskPanelMediator::OnBtnClick, {_ui->BtnClose.get()});
    if (auto* list = _ui->UIScrollRect_Vertical.get()) {
        // The cell type is set before the data is handed over; each item holds its own copy of the
        // row.
        list->Initialize<TaskItemMediator>();
        auto rows = std::make_shared<BrindleUI::ScrollItemList>();
        for (const auto& row : _tableTask) rows->push_back(std::make_shared<TaskRowItem>(row));
        list->UpdateData(rows);
    }
}

void TaskPanelMediator::LoadStaticLocalizeInfo() {
    if (_ui->TxtTitle) _ui->TxtTitle->SetText(BrindleLocalize::Localize::Get("task_panel_title"));
}

void TaskPanelMediator::BeforeShow() {
    UIPanel::BeforeShow();
    // The list places its cells from the viewport's corners, known once the panel sits on its canvas.
    if (auto* list = _ui->UIScrollRect_Vertical.get()) list->Refresh();
    // Progress may have changed while the panel was hidden, and the rows are not rebuilt here, so
    // the cells are told to redraw.
    BrindleEvent::EventKit::Publish(UIMessage::UpdateTaskItems{});
    if (_ui->Money && _ui->Money->txtCurrency) _ui->Money->txtCurrency->SetText(std::to_string(ArchiveKit::money()));
    TrackEventManager::UeShow(ShuShuUeScene::panel_task);
    AdManager::ShowBanner();
}

void TaskPanelMediator::AfterHide() { TrackEventManager::UeClose(ShuShuUeScene::panel_task); }

void TaskPanelMediator::OnBtnClick(vessa::Button* button) {
    UIPanel::OnBtnClick(button);
    if (!button || button != _ui->BtnClose.get()) return;
    Sounds::Instance().Play(SoundName::Button);
    CloseAndTell();
}

void TaskPanelMediator::CloseAndTell() {
    // Close comes first, so listeners are told once the panel has been asked to close.
    Close({});
    BrindleEvent::EventKit::Publish(UIMessage::OnTaskPanelClosed{});
}

VESSA_COMPONENT(TaskPanelMediator, "TaskPanelMediator")
