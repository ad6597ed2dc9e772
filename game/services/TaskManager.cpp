/*
 * Advances the player's tasks from game events. CreateTaskDictionary groups the ids of saved tasks
 * by type, and until it has run UpdateTask finds no list and returns. Start registers the
 * handlers, each of which passes a task type and an amount to UpdateTask. That method combines the
 * saved progress with the table's target, marks full tasks as ready to receive and saves the
 * archive. Finishing a task can itself publish an event that advances tasks of another type.
 */
#include "game/services/TaskManager.h"
#include "engine/core/ComponentRegistration.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "framework/event/EventKit.h"
#include "framework/table/TableHelper.h"
#include "game/services/ArchiveKit.h"
#include "game/services/GameMessage.h"

namespace Harrowdale {

// Scans the rows in order and returns a pointer into the table, not a copy; null means that the
// table is not there or has no such id.
const Brindle::Excel2Json::Export::TableTask* TaskKit::GetTaskTableById(int32_t taskId) {
    const auto& tables = BrindleTableTool::TableHelper::AllTables();
    if (!tables.Task) return nullptr;
    for (const auto& row : tables.Task->Data)
        if (row.Id == taskId) return &row;
    return nullptr;
}

}  // namespace Harrowdale

using Harrowdale::TaskMessage;

void TaskManager::Start() {
    BrindleEvent::EventOperation copy = EventOperation;
    copy.Register(*this);
}

void TaskManager::OnDestroy() { EventOperation.Release(); }

std::vector<BrindleEvent::ProxyPtr> TaskManager::eventProxies() {
    using BrindleEvent::Proxy;
    // Most events count as 1, but MotorAirborne adds its duration, so AirTime targets are in the
    // same unit as that field.
    return {
        Proxy<TaskMessage::UpdatePlayTimes>([this](const auto&) { UpdateTask(EnumTaskType::PlayTimes, 1); }),
        Proxy<TaskMessage::GameVictory>([this](const auto&) { UpdateTask(EnumTaskType::Victory, 1); }),
        Proxy<TaskMessage::MotorCollision>([this](const auto&) { UpdateTask(EnumTaskType::Collision, 1); }),
        Proxy<TaskMessage::UpgradeMotor>([this](const auto&) { UpdateTask(EnumTaskType::UpgradeMotor, 1); }),
        Proxy<TaskMessage::MotorAirborne>(
            [this](const TaskMessage::MotorAirborne& m) { UpdateTask(EnumTaskType::AirTime, m.duration); }),
        Proxy<TaskMessage::TaskFinish>([this](const auto&) { UpdateTask(EnumTaskType::CompleteTask, 1); }),
    };
}

void TaskManager::CreateTaskDictionary() {
    std::map<EnumTaskType, std::vector<int32_t>> dict;
    const auto& tables = BrindleTableTool::TableHelper::AllTables();
    if (tables.Task) {
        for (const auto& row : tables.Task->Data) {
            const auto* type = row.__TaskType();
            // Rows without a type are filed under 0.
            const auto key = static_cast<EnumTaskType>(type ? type->Id : 0);
            // The list is created before the archive check, so a type whose tasks are all missing
            // from the archive still gets an empty one.
            auto& list = dict[key];
            if (Harrowdale::ArchiveKit::GetTaskInfoById(row.Id))
                list.push_back(row.Id);
            else
                vessa::Debug::Log("获取存档中的任务信息失败");
        }
    }
    taskInfoDict = std::move(dict);
}

void TaskManager::UpdateTask(EnumTaskType taskType, float completeNum) {
    auto it = taskInfoDict.find(taskType);
    if (it == taskInfoDict.end()) return;
    // A nested TaskFinish works on another type's list; this copy keeps the walk safe regardless.
    const std::vector<int32_t> ids = it->second;
    for (int32_t id : ids) {
        Harrowdale::TaskInfo* task = Harrowdale::ArchiveKit::GetTaskInfoById(id);
        // Skipping finished tasks means that later events neither add progress nor announce the
        // same completion again.
        if (!task || task->state != Harrowdale::TaskState::Uncomplete) continue;
        const auto* row = Harrowdale::TaskKit::GetTaskTableById(task->id);
        if (!row) continue;
        const float target = static_cast<float>(row->CompleteNum);
        // Capped at the target: 2.5 of 3 plus 1 is stored as 3, not 3.5.
        task->completeNum = std::min(task->completeNum + completeNum, target);
        if (task->completeNum >= target) {
            // The state changes before TaskFinish goes out, so a handler that reads this task
            // finds it already complete.
            task->state = Harrowdale::TaskState::CanReceive;
            const auto* type = row->__TaskType();
            // Tasks that count completions do not announce their own, otherwise finishing one
            // would advance the others of its type and re-enter this same list.
            if (!type || type->__Enum() != EnumTaskType::CompleteTask)
                BrindleEvent::EventKit::Publish(TaskMessage::TaskFinish{});
        }
        Harrowdale::ArchiveKit::UpdateTaskInfo(task->id, *task);
    }
    // Saves once after the whole walk, even when no task changed.
    Harrowdale::ArchiveKit::Save();
}

bool TaskManager::CanReceiveTaskRewardInAllTask() const {
    for (const auto& [type, list] : taskInfoDict)
        for (int32_t id : list) {
            const Harrowdale::TaskInfo* task = Harrowdale::ArchiveKit::GetTaskInfoById(id);
            if (task && task->state == Harrowdale::TaskState::CanReceive) return true;
        }
    return false;
}

VESSA_COMPONENT(TaskManager, "TaskManager")
