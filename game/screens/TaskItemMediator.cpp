/*
 * Shows one daily task in a list cell and pays out its reward. UpdateContent stores the cell's
 * task row, after which the two refresh methods draw texts and progress from that copy and from
 * the task's saved record. Claim changes the record and redraws, while the go button asks the
 * panel to close through an event. _hasRow keeps events and clicks from acting before a row has
 * arrived.
 */
#include "game/screens/TaskItemMediator.h"

#include <string>

#include "engine/core/ComponentRegistration.h"
#include "framework/event/EventKit.h"
#include "framework/localize/Localize.h"
#include "game/screens/ButtonClicks.h"
#include "game/screens/GaragePanelMediator.h"
#include "game/screens/ShopProductView.h"
#include "game/screens/UIManagerExtensions.h"
#include "game/screens/UIMessage.h"
#include "game/services/ArchiveKit.h"
#include "game/services/Sounds.h"
#include "game/services/TrackEventManager.h"

namespace Harrowdale {

using Brindle::Excel2Json::Export::EnumRewardType;
using Brindle::Excel2Json::Export::EnumTaskType;

std::vector<BrindleEvent::ProxyPtr> TaskItemMediator::eventProxies() {
    vessa::Ref<TaskItemMediator> self(this);
    return {BrindleEvent::Proxy<UIMessage::UpdateTaskItems>([self](const UIMessage::UpdateTaskItems&) {
        // An update event may reach a cell that has no view or row yet, in which case there is
        // nothing to redraw.
        if (!self || !self->_ui || !self->_hasRow) return;
        self->RefreshTexts();
        self->RefreshProgress();
    })};
}

void TaskItemMediator::OnInitialize() {
    ViewObject()->CreateView(_ui);
    WireClicks(*this, &TaskItemMediator::OnBtnClick, {_ui->BtnGo.get(), _ui->BtnGet.get()});
}

void TaskItemMediator::UpdateContent(int index, vessa::reflect::Dynamic* data) {
    UIComponent::UpdateContent(index, data);
    auto* item = dynamic_cast<TaskRowItem*>(data);
    // An item of another type, or null, leaves the cell with its earlier row.
    if (!item) return;
    _tableTask = item->row;
    _hasRow = true;
    Project_Assets::Scripts::UI::Component::ShopProductView::ShowIcon(_ui->ImgReward.get(), _tableTask.RewardIcon);
    RefreshTexts();
    RefreshProgress();
}

void TaskItemMediator::RefreshTexts() {
    using BrindleLocalize::Localize;
    if (_ui->TxtClaim) _ui->TxtClaim->SetText(Localize::Get("claim"));
    if (_ui->TxtGo) _ui->TxtGo->SetText(Localize::Get("task_panel_lab_go"));
    if (_ui->TxtTaskName) _ui->TxtTaskName->SetText(TaskName(_tableTask));
}

std::string TaskItemMediator::TaskName(const Brindle::Excel2Json::Export::TableTask& row) {
    // A goal of 3 turns "Play %s races" into "Play 3 races"; only the first "%s" is replaced, and
    // a text without one is returned as it is.
    std::string name = BrindleLocalize::Localize::Get(row.Name);
    // The texts hold the goal's place ("Play %s races").
    if (auto at = name.find("%s"); at != std::string::npos) name.replace(at, 2, std::to_string(row.CompleteNum));
    return name;
}

// Progress 3 of 5 gives 0.6. The early return avoids a division by zero, and the result is not
// capped here: 7 of 5 gives 1.4.
float TaskItemMediator::Fill(float completeNum, int32_t goal) {
    if (goal <= 0) return 1.f;
    return completeNum / static_cast<float>(goal);
}

void TaskItemMediator::RefreshProgress() {
    // A task the daily refresh has not recorded yet (the sheet changed since) shows as not started.
    TaskInfo fresh;
    fresh.id = _tableTask.Id;
    const TaskInfo* record = ArchiveKit::GetTaskInfoById(_tableTask.Id);
    const TaskInfo& info = record ? *record : fresh;
    // The label drops the fraction while the bar keeps it: 2.7 of 5 reads "2/5" and fills 0.54.
    if (_ui->TxtTaskNum)
        _ui->TxtTaskNum->SetText(std::to_string(static_cast<int32_t>(info.completeNum)) + "/" + std::to_string(_tableTask.CompleteNum));
    if (_ui->TxtRewardNum) _ui->TxtRewardNum->SetText(std::to_string(_tableTask.RewardNum));
    // Each of the three marks is tied to a different state, so at most one of them is active.
    if (_ui->BtnGet) _ui->BtnGet->figment().SetActive(info.state == TaskState::CanReceive);
    if (_ui->BtnGo) _ui->BtnGo->figment().SetActive(info.state == TaskState::Uncomplete);
    if (_ui->ImgComplete) _ui->ImgComplete->SetActive(info.state == TaskState::Complete);
    if (_ui->ImgTaskBar) _ui->ImgTaskBar->SetFillAmount(Fill(info.completeNum, _tableTask.CompleteNum));
}

void TaskItemMediator::Claim() {
    TaskInfo* record = ArchiveKit::GetTaskInfoById(_tableTask.Id);
    // This check is what makes a claim single: the first one sets Complete below, so a second
    // click returns here.
    if (!record || record->state != TaskState::CanReceive) return;
    const auto* reward = _tableTask.__RewardType();
    int32_t kind = reward ? reward->Id : 0;
    if (kind == static_cast<int32_t>(EnumRewardType::Nitrogen)) {
        ArchiveKit::AddPropSpeedUp(_tableTask.RewardNum);
    } else if (kind == static_cast<int32_t>(EnumRewardType::Shield)) {
        ArchiveKit::AddPropShield(_tableTask.RewardNum);
    } else if (kind == static_cast<int32_t>(EnumRewardType::Money)) {
        // Published ahead of AddMoney, for listeners that need the moment before the balance
        // changes.
        UIMessage::BeforeReceiveTaskReward before;
        if (_ui->ImgReward) before.rewardIcon = vessa::Ref<vessa::Transform>(&_ui->ImgReward->transform());
        BrindleEvent::EventKit::Publish(before);
        ArchiveKit::AddMoney(_tableTask.RewardNum, true);
    }
    record->state = TaskState::Complete;
    ArchiveKit::UpdateTaskInfo(_tableTask.Id, *record);
    RefreshProgress();
}

void TaskItemMediator::OnBtnClick(vessa::Button* button) {
    if (!button || !_hasRow) return;
    Sounds::Instance().Play(SoundName::Button);
    if (button == _ui->BtnGo.get()) {
        const auto* type = _tableTask.__TaskType();
        // Only an upgrade task leads to the garage; for other types the go button just closes the
        // task panel.
        if (type && type->Id == static_cast<int32_t>(EnumTaskType::UpgradeMotor))
            ::UIManagerExtensions::OpenPanel<GaragePanelMediator>(UI::UIPanelType::GaragePanel);
        BrindleEvent::EventKit::Publish(UIMessage::CloseTaskPanel{});
    } else if (button == _ui->BtnGet.get()) {
        Claim();
        // The click is reported even when Claim returned without a grant.
        TrackEventManager::UeAction(ShuShuUeScene::panel_task, ShuShuFieldName::ue_click, ShuShuUeActionName::click_receive);
    }
}

}  // namespace Harrowdale

VESSA_COMPONENT(Harrowdale::TaskItemMediator, "Harrowdale.TaskItemMediator")
