/*
 * Holds the state that links the setup calls to the streaming during a race. Templates preloaded
 * from the sheet rows yield id lists, planning turns ids into queued positions, and spawning moves
 * them into recycle queues until they are passed. LoadPrefab and CreateObstaclePrefabPool finish
 * asynchronously and report through their task, so CreateObstacleData belongs after both.
 * CreateStartAndEndPrefab needs only the placed map and the blackboard's pieces.
 */
#pragma once
// The map loader of the level scene: places a level's pieces and its track map (one load started
// per frame), applies the map's stored settings, places the start and end pieces, and plans and
// streams the obstacles, belts and jump platforms along the track spline.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/render/Light.h"
#include "engine/spline/SplineComputer.h"
#include "framework/event/EventKit.h"
#include "framework/table/TableHelper.h"
#include "game/racing/data/AllScenesResources.h"
#include "game/racing/track/Map.h"
#include "game/racing/data/MapData.h"
#include "game/racing/track/ObstacleData.h"
#include "game/services/GameMessage.h"
#include "game/services/TaskQueueManager.h"

namespace Harrowdale {

class LoadMapManger : public vessa::Behaviour, public BrindleEvent::IEventOperation {
public:
    using TableObstacle = Brindle::Excel2Json::Export::TableObstacle;
    using TableAccelerationBelt = Brindle::Excel2Json::Export::TableAccelerationBelt;
    using TableJumpPlatform = Brindle::Excel2Json::Export::TableJumpPlatform;

    std::string path = "Assets/GameData/AllScenesResource/AllScenesResource.asset";
    static inline vessa::Ref<LoadMapManger> instance;
    // Filled by the first successful LoadPrefab and reused afterwards; the blackboard receives a
    // raw pointer to the same object, so this member has to outlive that use.
    std::shared_ptr<AllScenesResources> allScenesResources;
    std::vector<vessa::Ref<vessa::Figment>> _spawnedObjects;
    // Source of the spline for planning and spawning; empty until a map is placed and again after
    // clearing.
    vessa::Ref<Map> _currentMap;
    // Planned but not yet spawned, nearest first. The belt and jump platform queues follow the
    // same rule.
    std::deque<ObstacleData> _obstacleQueue;
    // Live objects in spawn order, except low ramps. Recycle looks only at the front.
    std::deque<vessa::Ref<ObstacleMange>> _obstacleRecycle;
    // Ids whose templates have loaded. An id listed twice would be drawn twice as often.
    std::vector<int32_t> _obstacleIdList;
    std::deque<ObstacleData> _acceleratingBeltQueue;
    std::vector<int32_t> _acceleratingBeltList;
    std::deque<ObstacleData> _jumpPlatformQueue;
    std::vector<int32_t> _jumpPlatformList;
    // Live low ramps, which leave either by distance or through a GameCollisionRecycle message.
    std::deque<vessa::Ref<ObstacleMange>> _collisionRecycle;
    float createObstacleDistance = 0;
    std::vector<TableObstacle> _tableObstacles;
    std::vector<TableAccelerationBelt> _tableAcceleration;
    std::vector<TableJumpPlatform> _tableJumpPlatforms;
    float createObstacleDistanceOffset = 0;  // spawn-ahead distance
    // Finished and expected preloads; the first returns to 0 when they meet.
    int32_t _loadObstaclePoolTaskNum = 0, _loadObstacleAllPoolTaskNum = 0;
    // The same pair for the pieces of a level.
    int32_t _loadPrefabTaskNum = 0, _loadPrefabAllTaskNum = 0;
    // Bounds of the random step between obstacles, and of the first position of each kind. With
    // 300 and 600, the first object lies between 300 and 600 units along the track.
    float minDistance = 300, maxDistance = 600;
    float minAcceleratingBeltDistance = 600, maxAcceleratingBeltDistance = 1000;
    float minJumpPlatformDistance = 400, maxJumpPlatformDistanceDistance = 700;
    std::vector<float> _acceleratingBeltOffset;  // lane offsets of belts and low ramps
    vessa::Ref<vessa::Figment> _startPrefab, _endPrefab;
    vessa::Ref<vessa::Light> light;
    float explosionForce = 600, force = 100;
    BrindleEvent::EventOperation EventOperation;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Places the level whose list key is mapName; completes the task when every piece is placed.
    void LoadPrefab(const std::string& mapName, std::shared_ptr<TaskQueue> task);
    void CreateStartAndEndPrefab();
    void CreateObstaclePrefabPool(std::shared_ptr<TaskQueue> task);
    void CreateObstacleData();
    void LoadObstaclePrefab(int32_t obstacleId, float pointDistance, ObstacleType obstacleType);
    void ClearSpawnedObjects();
    void HandleEvent(const GameMessage::CreateObstacle& message);
    void HandleCollisionRecycle(const GameMessage::GameCollisionRecycle& message);

    BrindleEvent::EventOperation eventOperation() const override { return EventOperation; }
    void SetEventOperation(BrindleEvent::EventOperation operation) override { EventOperation = operation; }
    std::vector<BrindleEvent::ProxyPtr> eventProxies() override;

private:
    void StartPieces(const ScenesResource& level, std::shared_ptr<TaskQueue> task);
    // A coroutine: both parameters are by value because it outlives the call that starts it.
    vessa::Routine PlacePieces(std::vector<SceneData> pieces, std::shared_ptr<TaskQueue> task);
    void OnPiecePlaced(const std::shared_ptr<TaskQueue>& task);
    void PlaceNormal(const SceneData& data, vessa::LoadHandle<vessa::Template>& handle,
                     const std::shared_ptr<TaskQueue>& task);
    void PlaceMap(const SceneData& data, vessa::LoadHandle<MapData>& handle, const std::shared_ptr<TaskQueue>& task);
    // With counted set to false only the pool is built; ids and progress stay untouched.
    void PreloadTemplate(const std::string& address, ObstacleType kind, int32_t id, const std::shared_ptr<TaskQueue>& task,
                         bool counted);
    bool LevelWithoutObstacles() const;
    vessa::SplineSample SampleAt(const vessa::SplineComputer& spline, double distance) const;
    void Recycle(std::deque<vessa::Ref<ObstacleMange>>& queue, float s);

    vessa::RoutineHandle pieceRoutine_;
    // Handles of loaded maps, held until ClearSpawnedObjects because the placed map still uses
    // their settings.
    std::vector<vessa::LoadHandle<MapData>> keptMapLoads_;
};

}  // namespace Harrowdale
