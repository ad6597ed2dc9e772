/*
 * Builds the track through a queue of three tasks: the level's pieces, the obstacle pools, then a
 * closing task. The first two are handed to the map loader and do not complete themselves here,
 * while the last completes itself at once. When the queue is done, its callback plans the
 * obstacles, places the end pieces, announces them and completes the command.
 */
#include "game/startup/GenerateCoreComponents.h"

#include <stdexcept>
#include <string>

#include "engine/core/Debug.h"
#include "framework/event/EventKit.h"
#include "game/racing/track/LoadMapManger.h"
#include "game/services/ArchiveKit.h"
#include "game/services/GameConfig.h"
#include "game/services/GameMessage.h"
#include "game/services/TaskQueueManager.h"

namespace Wickfall {

using Harrowdale::TaskQueue;
using Harrowdale::TaskQueueManager;

namespace {
// Looked up again at each use, so that a missing loader gives a clear error instead of a null
// access.
Harrowdale::LoadMapManger& MapLoader() {
    Harrowdale::LoadMapManger* loader = Harrowdale::LoadMapManger::instance.get();
    if (!loader) throw std::runtime_error("the level scene has no LoadMapManger");
    return *loader;
}
}  // namespace

void GenerateCoreComponents::OnExecute() {
    // Level 3, for example, gives the key "ScenesResource_3"; the level is read once, when the
    // command starts.
    const std::string levelKey = "ScenesResource_" + std::to_string(Harrowdale::ArchiveKit::currentLevelId());
    const std::string& queue = Harrowdale::GameConfig::loadGenerateCoreTaskName;

    auto track = std::make_shared<TaskQueue>("loadPrefab", nullptr);
    // The action is stored inside the task, so capturing a shared pointer would make the task own
    // itself and never be freed.
    std::weak_ptr<TaskQueue> trackRef = track;
    track->taskAction = [trackRef, levelKey](TaskQueue&) {
        MapLoader().LoadPrefab(levelKey, trackRef.lock());
        vessa::Debug::Log("创建场景资源完成");
    };
    auto pools = std::make_shared<TaskQueue>("loadPrefab", nullptr);
    std::weak_ptr<TaskQueue> poolsRef = pools;
    pools->taskAction = [poolsRef](TaskQueue&) {
        vessa::Debug::Log("aaaa");
        MapLoader().CreateObstaclePrefabPool(poolsRef.lock());
        vessa::Debug::Log("创建场景资源完成");
    };
    auto last = std::make_shared<TaskQueue>("loadPrefab", [](TaskQueue& task) {
        task.Complete();
        vessa::Debug::Log("加载任务完成");
    });
    TaskQueueManager::AddTask(queue, track);
    TaskQueueManager::AddTask(queue, pools);
    TaskQueueManager::AddTask(queue, last);

    std::weak_ptr<GenerateCoreComponents> self = weak_from_this();
    // Set before the queue starts, so it is in place even if the tasks finish immediately.
    TaskQueueManager::SetQueueCompleteCallback(queue, [self] {
        vessa::Debug::Log("加载所有资源成功");
        Harrowdale::LoadMapManger& loader = MapLoader();
        loader.CreateObstacleData();
        loader.CreateStartAndEndPrefab();
        BrindleEvent::EventKit::Publish(Harrowdale::GameMessage::CreateObstacle{0.f});
        // If the command is gone by now, the track is still built but nobody is notified.
        if (auto command = self.lock()) command->NoticeComplete();
    });
    TaskQueueManager::StartTask(queue);
}

}  // namespace Wickfall
