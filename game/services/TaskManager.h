#pragma once
// Daily-task progress: each task message feeds one task type by an amount; a task stops at its
// row's target and then becomes claimable.
#include <map>
#include <vector>

#include "TableTool/AllTables.h"
#include "framework/event/EventOperation.h"
#include "framework/utils/SingletonMono.h"
#include "game/services/archive/ArchiveVer1001.h"

namespace Harrowdale {

class TaskKit {
public:
    // The first row of sheet Task with that id; none when there is none.
    static const Brindle::Excel2Json::Export::TableTask* GetTaskTableById(int32_t taskId);
};

}  // namespace Harrowdale

class TaskManager : public SingletonMono<TaskManager>, public BrindleEvent::IEventOperation {
public:
    using EnumTaskType = Brindle::Excel2Json::Export::EnumTaskType;
    // Task type to the ids of the stored tasks of that type, in sheet order. The stored records
    // are looked up at each use, so a replaced task list never leaves a dangling entry.
    std::map<EnumTaskType, std::vector<int32_t>> taskInfoDict;

    void Start() override;
    void OnDestroy() override;
    BrindleEvent::EventOperation eventOperation() const override { return EventOperation; }
    void SetEventOperation(BrindleEvent::EventOperation op) override { EventOperation = op; }
    std::vector<BrindleEvent::ProxyPtr> eventProxies() override;

    void Initialized() { CreateTaskDictionary(); }
    void CreateTaskDictionary();
    void UpdateTask(EnumTaskType taskType, float completeNum);
    bool CanReceiveTaskRewardInAllTask() const;

    BrindleEvent::EventOperation EventOperation;
};
