/*
 * Gathers the race's static helpers: asset lookups, choice of level, the start of the next level,
 * and small transform, type, time and file utilities. Lookups go through the blackboard and give
 * nullptr when an asset is absent, while choosing from an empty level list throws. GameStart ties
 * the level parts together: a queued task picks and saves the level and hands its key to the map
 * loader, and the queue's completion callback then builds what depends on the loaded map. The
 * saved level id is the state that these steps share.
 */
#include "game/racing/RuntimeKit.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Figment.h"
#include "engine/core/SystemClock.h"
#include "engine/storage/Storage.h"
#include "game/racing/data/AllCharacterDetailsSO.h"
#include "game/racing/data/AllMotoDetailsSO.h"
#include "game/racing/data/AllScenesResources.h"
#include "game/racing/LevelManager.h"
#include "game/racing/track/LoadMapManger.h"
#include "engine/core/Random.h"
#include "game/screens/LoadingPanelMediator.h"
#include "game/screens/UIManagerExtensions.h"
#include "game/screens/UIMessage.h"
#include "game/services/App.h"
#include "game/services/ArchiveKit.h"
#include "game/services/Blackboard.h"
#include "game/services/GameConfig.h"
#include "framework/event/EventKit.h"
#include <stdexcept>

namespace Harrowdale {

// Linear search in which empty references are skipped and the first matching id wins. The result
// is nullptr if the board, the list or the id is not found.
const VehicleDetailsSO* RuntimeKit::GetMoto(int32_t id) {
    Blackboard* board = App::Blackboard();
    auto* list = board ? dynamic_cast<AllMotoDetailsSO*>(board->motoDetails.get()) : nullptr;
    if (!list) return nullptr;
    for (const auto& ref : list->motoList)
        if (const VehicleDetailsSO* moto = ref.get(); moto && moto->vehicleId == id) return moto;
    return nullptr;
}

const Ferno::Harrowdale::CharacterDetailsSO* RuntimeKit::GetCharacter(int32_t id) {
    Blackboard* board = App::Blackboard();
    auto* list = board ? dynamic_cast<AllCharacterDetailsSO*>(board->characterDetails.get()) : nullptr;
    return list ? list->Find(id) : nullptr;
}

const AllScenesResources* RuntimeKit::LevelList() {
    Blackboard* board = App::Blackboard();
    // An empty list on the blackboard still wins; the loader is asked only when the blackboard has
    // no list of this type.
    if (auto* list = board ? dynamic_cast<AllScenesResources*>(board->allScenesResources.get()) : nullptr) return list;
    LoadMapManger* loader = LoadMapManger::instance.get();
    return loader ? loader->allScenesResources.get() : nullptr;
}

int32_t RuntimeKit::CheckedCurrentLevelId() {
    const int32_t saved = ArchiveKit::currentLevelId();
    const AllScenesResources* list = LevelList();
    if (!list || list->scenesResources.empty())
        throw std::runtime_error("the level list holds no level to start from");
    const std::string prefix = "ScenesResource_";
    const std::string key = prefix + std::to_string(saved);
    for (const KeyValuePair& entry : list->scenesResources)
        if (entry.key == key) return saved;
    const std::string& first = list->scenesResources.front().key;
    int32_t firstId = 1;
    // The fallback id is parsed from the first key: "ScenesResource_7" gives 7. A key without the
    // prefix, or with no usable number after it, gives 1.
    if (first.compare(0, prefix.size(), prefix) == 0) {
        try {
            firstId = std::stoi(first.substr(prefix.size()));
        } catch (const std::exception&) {
            firstId = 1;
        }
    }
    vessa::Debug::LogError("存档中的关卡 " + std::to_string(saved) + " 不存在，改从第一关 " + std::to_string(firstId) + " 开始");
    ArchiveKit::SetCurrentLevelId(firstId);
    return firstId;
}

std::string RuntimeKit::RandomLevel(int32_t currentId) {
    const AllScenesResources* list = LevelList();
    int n = list ? static_cast<int>(list->scenesResources.size()) : 0;
    if (n < 1) throw std::runtime_error("the level list holds no level to draw the next one from");
    // With a single level the result is 1, whatever currentId is. The key is composed from the
    // number and not read from the list, so the ids must run from 1 to n.
    int next = 1;
    if (n > 1) {
        // A draw from the other n - 1 levels: as the redraw until it differs, but bounded.
        bool currentInRange = currentId >= 1 && currentId <= n;
        // The upper bound is exclusive, hence the + 1. With n = 5 and currentId = 3 the draw is 1
        // to 4; 1 and 2 stay, 3 and 4 become 4 and 5, so 3 cannot come up and the others are
        // equally likely. A currentId outside 1 to n excludes nothing, and the draw covers all
        // five.
        int pick = vessa::Random::Range(1, (currentInRange ? n - 1 : n) + 1);
        next = currentInRange && pick >= currentId ? pick + 1 : pick;
    }
    ArchiveKit::SetCurrentLevelId(next);
    return "ScenesResource_" + std::to_string(next);
}

void RuntimeKit::GameStart() {
    UIManagerExtensions::OpenPanel<UI::LoadingPanelMediator>(UI::UIPanelType::LoadingPanel);
    // Shared ownership keeps the counters alive for the completion callback, which may run after
    // this function has returned.
    auto completed = std::make_shared<int>(0);
    auto total = std::make_shared<int>(0);
    auto task = std::make_shared<TaskQueue>("loadPrefab", nullptr);
    // The action is stored inside the task, so a strong pointer here would make the task own
    // itself and never be freed.
    std::weak_ptr<TaskQueue> weak = task;
    task->taskAction = [weak](TaskQueue&) {
        // The key is chosen when the task runs, not when it is queued. In debug mode the saved
        // level is played again and the saved id stays unchanged.
        std::string key = GameConfig::IsDebug ? "ScenesResource_" + std::to_string(ArchiveKit::currentLevelId())
                                              : RandomLevel(ArchiveKit::currentLevelId());
        LoadMapManger* loader = LoadMapManger::instance.get();
        if (!loader) throw std::runtime_error("no map loader in the level scene");
        loader->LoadPrefab(key, weak.lock());
    };
    const std::string& queue = GameConfig::loadGenerateCoreTaskName;
    TaskQueueManager::AddTask(queue, task);
    TaskQueueManager::SetQueueCompleteCallback(queue, [completed, total] {
        vessa::Debug::Log("加载所有资源成功");
        *completed += 1;
        // A total of zero reports full progress instead of dividing by zero.
        float progress = *total > 0 ? static_cast<float>(*completed) / static_cast<float>(*total) : 1.f;
        BrindleEvent::EventKit::Publish(UIMessage::RefreshLoadingProgressUI{progress});
        if (LoadMapManger* loader = LoadMapManger::instance.get()) {
            loader->CreateObstacleData();
            loader->CreateStartAndEndPrefab();
        }
        BrindleEvent::EventKit::Publish(GameMessage::CreateObstacle{0.f});
        // Reads the id again because RandomLevel saved a new one while the task ran.
        if (LevelManager* manager = LevelManager::Instance()) manager->InitializeLevel(ArchiveKit::currentLevelId());
    });
    *total = TaskQueueManager::GetTaskNum(queue);
    // Started last, so that the callback and the total are in place before the queue can complete.
    TaskQueueManager::StartTask(queue);
}

void RuntimeKit::RestoreChildTransforms(vessa::Transform& parent, const std::vector<ChildData>* childDataList,
                                        int32_t& index) {
    if (!childDataList || childDataList->empty()) return;
    // The index is shared by reference through the recursion. For children A and B, where A has a
    // child A1, entries 0, 1 and 2 go to A, A1 and B, so the hierarchy must keep the order in
    // which the data was stored.
    for (vessa::Transform* child : parent.children()) {
        // Checked for each child, since the recursion into an earlier sibling may have used up the
        // list.
        if (index < 0 || index >= static_cast<int32_t>(childDataList->size())) return;
        const ChildData& data = (*childDataList)[index];
        child->SetLocalPosition(data.childPos);
        child->SetLocalEulerAngles(data.childEulerAngles);
        child->SetLocalScale(data.childScale);
        ++index;
        if (child->childCount() > 0) RestoreChildTransforms(*child, childDataList, index);
    }
}

bool RuntimeKit::NetworkConnectState() {
    return vessa::Application::internetReachability() == vessa::NetworkReachability::ReachableViaLocalAreaNetwork;
}

// Leaves the local rotation as it was.
void RuntimeKit::InitialTransformState(vessa::Transform& transform) {
    transform.SetLocalPosition(vessa::Vector3(0, 0, 0));
    transform.SetLocalScale(vessa::Vector3(1, 1, 1));
    transform.figment().SetActive(false);
}

void RuntimeKit::SetTransformState(vessa::Transform& transform, const vessa::Vector3& pos, const vessa::Vector3& scale,
                                   const vessa::Quaternion& rotation, vessa::Transform* parent, bool isActive) {
    transform.SetParent(parent, false);
    transform.SetLocalPosition(pos);
    transform.SetLocalScale(scale);
    transform.SetLocalRotation(rotation);
    transform.figment().SetActive(isActive);
}

const vessa::reflect::TypeInfo* RuntimeKit::ReflectionType(const std::string& fullName) {
    return vessa::reflect::Registry::Get().FindFull(fullName);
}

const vessa::reflect::TypeInfo* RuntimeKit::ReflectionTypeRef(const std::string& fullName,
                                                              const vessa::reflect::TypeInfo*& input) {
    // A failed lookup leaves the cache null, so the next call searches again.
    if (!input) input = ReflectionType(fullName);
    return input;
}

int64_t RuntimeKit::GetCurrentTimestamp() {
    // Integer division drops the fraction: 1999 ms gives 1.
    return vessa::DateTime::Now().wallMilliseconds / 1000;
}

void RuntimeKit::WriteBytesFilesAsync(const std::string& filePath, const std::vector<uint8_t>& bytes) {
    // The new bytes replace the whole file: a shorter write over a longer file leaves no tail.
    std::string content(bytes.begin(), bytes.end());
    // The path is captured by value because the callback may run after the caller's string is
    // gone.
    vessa::File::WriteAllTextAsync(filePath, std::move(content), [filePath](bool ok, const std::string& error) {
        if (!ok) vessa::Debug::LogError("write of " + filePath + " failed: " + error);
    });
}

}  // namespace Harrowdale
