/*
 * Builds a level's track and feeds objects onto it while the race runs. LoadPrefab finds the level
 * in a cached list and a routine loads its pieces; the map piece supplies the spline along which
 * later steps measure distance. CreateObstaclePrefabPool fills the pools and id lists, and
 * CreateObstacleData draws from those lists to fill three queues ordered by distance.
 * CreateObstacle messages then move queue heads onto the track and hand passed objects back to the
 * pools. Planning therefore needs both the placed map and the finished preloads.
 */
#include "game/racing/track/LoadMapManger.h"
#include "engine/core/ComponentRegistration.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Figment.h"
#include "engine/core/Random.h"
#include "game/racing/track/FigmentPool.h"
#include "game/racing/track/GameEntry.h"
#include "game/racing/track/LoadSceneConstant.h"
#include "game/racing/RuntimeKit.h"
#include "game/services/ArchiveKit.h"
#include "game/services/Blackboard.h"
#include "game/services/GameConfig.h"

namespace Harrowdale {

namespace {
// A streamed object is due for its pool once the reported distance is more than this far past it:
// one at 500 stays at 600 and may go at 600.1.
constexpr float kRecycleBehind = 100.f;
constexpr float kEndMargin = 300.f;  // nothing is planned in the last 300 units

float Draw(float a, float b) { return vessa::Random::Range(a, b); }
// Gives 0 for an empty list too, so callers check the size before they index with the result.
int IndexBelow(int n) { return n > 0 ? vessa::Random::Range(0, n) : 0; }

Blackboard* FindBlackboard() { return vessa::FindObjectOfType<Blackboard>(true); }

FigmentPool* Pools() { return GameEntry::Pool ? GameEntry::Pool->FigmentPool.get() : nullptr; }

// Measures straight-line distance, not distance along the spline, so neighbouring bends of the
// track count as close. An entry of length 10 rejects positions nearer than 20 units; exactly 20
// passes. An empty queue accepts everything.
bool FarFromAll(const std::deque<ObstacleData>& planned, const vessa::Vector3& pos) {
    for (const auto& o : planned)
        if (glm::distance(o.pos, pos) < o.length + 10.f) return false;
    return true;
}
}  // namespace

void LoadMapManger::Awake() { instance = this; }

void LoadMapManger::Start() {
    EventOperation.Register(*this);
    // The rows are copied into the members, so preloading later works from these copies. If
    // reading the sheets throws, the lists not yet filled stay empty and the component still
    // starts.
    try {
        auto& tables = BrindleTableTool::TableHelper::AllTables();
        if (tables.Obstacle) _tableObstacles = tables.Obstacle->Data;
        if (tables.AccelerationBelt) _tableAcceleration = tables.AccelerationBelt->Data;
        if (tables.JumpPlatform) _tableJumpPlatforms = tables.JumpPlatform->Data;
    } catch (const std::exception& e) {
        vessa::Debug::LogError(std::string("track object sheets unavailable: ") + e.what());
    }
    // Appended, so offsets already in the vector stay in the draw beside these three.
    _acceleratingBeltOffset.insert(_acceleratingBeltOffset.end(), {-3.7f, -0.1f, 3.6f});
}

void LoadMapManger::OnDestroy() {
    ClearSpawnedObjects();
    EventOperation.Release();
    // Cleared only while it still points here; another component that has since run Awake keeps
    // its place as the shared instance.
    if (instance.get() == this) instance.Reset();
}

std::vector<BrindleEvent::ProxyPtr> LoadMapManger::eventProxies() {
    // The handlers hold a Ref instead of a raw this and test it on each message, so a message that
    // arrives after the component is gone does nothing.
    vessa::Ref<LoadMapManger> self(this);
    return {
        BrindleEvent::Proxy<GameMessage::CreateObstacle>([self](const GameMessage::CreateObstacle& m) {
            if (auto* s = self.get()) s->HandleEvent(m);
        }),
        BrindleEvent::Proxy<GameMessage::GameOver>([self](const GameMessage::GameOver&) {
            if (auto* s = self.get()) s->ClearSpawnedObjects();
        }),
        BrindleEvent::Proxy<GameMessage::GameCollisionRecycle>([self](const GameMessage::GameCollisionRecycle& m) {
            if (auto* s = self.get()) s->HandleCollisionRecycle(m);
        }),
    };
}

// ---- placing a level -----------------------------------------------------------------------

void LoadMapManger::LoadPrefab(const std::string& mapName, std::shared_ptr<TaskQueue> task) {
    vessa::Debug::Log([&] { return "当前关卡配置" + std::to_string(ArchiveKit::currentLevelId()); });
    // Shared by both paths below: run at once when the level list is cached, or from the load
    // callback. It owns copies of the name and the task because the callback can run after
    // LoadPrefab has returned.
    auto proceed = [self = vessa::Ref<LoadMapManger>(this), mapName, task]() {
        LoadMapManger* me = self.get();
        // The first entry with a matching key decides; a null entry ends the search with an error,
        // and the task is then left uncompleted.
        if (!me || !me->allScenesResources) return;
        for (auto& entry : me->allScenesResources->scenesResources) {
            if (entry.key != mapName) continue;
            const ScenesResource* level = entry.value.get();
            if (!level) {
                vessa::Debug::LogError("level " + mapName + ": its scene resources cannot be loaded");
                return;
            }
            me->StartPieces(*level, task);
            vessa::Debug::Log("ccccccccc");
            return;
        }
        vessa::Debug::LogError("level " + mapName + " is not in the level list");
    };
    if (allScenesResources) {
        proceed();
        return;
    }
    auto handle = vessa::Assets::LoadAssetAsync<AllScenesResources>(path);
    handle.Completed([self = vessa::Ref<LoadMapManger>(this), proceed](vessa::LoadHandle<AllScenesResources>& h) {
        LoadMapManger* me = self.get();
        if (me && h.Status() == vessa::LoadStatus::Succeeded && h.Result()) {
            // The shared pointer taken from the load operation keeps the list alive after the
            // handle is released below. It also serves as the cache, so later levels skip this
            // load.
            me->allScenesResources = std::dynamic_pointer_cast<AllScenesResources>(h.op()->asset);
            if (Blackboard* board = FindBlackboard()) board->allScenesResources = me->allScenesResources.get();
        } else if (me) {
            vessa::Debug::LogError("the level list " + me->path + " failed to load");
        }
        vessa::Assets::Release(h);
        // Runs only when the list was stored, so a failed load ends with the logged error and no
        // pieces are started.
        if (me && me->allScenesResources) proceed();
    });
}

void LoadMapManger::StartPieces(const ScenesResource& level, std::shared_ptr<TaskQueue> task) {
    // One placing routine at a time: an earlier one is stopped so that it requests no further
    // pieces.
    if (pieceRoutine_) StopRoutine(pieceRoutine_);
    pieceRoutine_ = StartRoutine(PlacePieces(level.sceneDataList, std::move(task)));
}

// The piece list is taken by value so that the coroutine frame owns it across the waits; a
// reference to the level's list could dangle once the caller has gone on.
vessa::Routine LoadMapManger::PlacePieces(std::vector<SceneData> pieces, std::shared_ptr<TaskQueue> task) {
    // Set before the first load is requested, because OnPiecePlaced compares against it as soon as
    // a piece arrives. An empty level is logged and never completes the task.
    _loadPrefabAllTaskNum = static_cast<int32_t>(pieces.size());
    vessa::Debug::Log("开始生成资源");
    if (pieces.empty()) {
        vessa::Debug::LogError("a level without pieces cannot be placed");
        co_return;
    }
    vessa::Ref<LoadMapManger> self(this);
    for (const SceneData& data : pieces) {
        // The piece type decides the asset: a spline piece loads a MapData record that refers to
        // the map's template, while other pieces load their template directly.
        if (data.prefabType == GamePrefabType::Spline) {
            auto handle = vessa::Assets::LoadAssetAsync<MapData>(data.path);
            co_await vessa::WaitForNextFrame{};
            // The callback copies data and task, since it may run after the loop has moved on or
            // the routine has ended.
            handle.Completed([self, data, task](vessa::LoadHandle<MapData>& h) {
                if (auto* me = self.get()) me->PlaceMap(data, h, task);
            });
        } else {
            auto handle = vessa::Assets::LoadAssetAsync<vessa::Template>(data.path);
            co_await vessa::WaitForNextFrame{};
            handle.Completed([self, data, task](vessa::LoadHandle<vessa::Template>& h) {
                if (auto* me = self.get()) me->PlaceNormal(data, h, task);
            });
        }
    }
    co_await vessa::WaitForNextFrame{};
}

void LoadMapManger::PlaceNormal(const SceneData& data, vessa::LoadHandle<vessa::Template>& handle,
                                const std::shared_ptr<TaskQueue>& task) {
    if (handle.Status() == vessa::LoadStatus::Succeeded && handle.Result()) {
        vessa::Figment* piece = vessa::Instantiate(*handle.Result(), &transform());
        // The stored position and scale are local to the loader's transform, under which the piece
        // was just created, while the rotation is set through Euler angles. Child transforms are
        // restored afterwards from the same record.
        piece->transform().SetLocalPosition(data.pos);
        piece->transform().SetLocalScale(data.scale);
        piece->transform().SetEulerAngles(data.eulerAngles);
        int32_t index = 0;
        RuntimeKit::RestoreChildTransforms(piece->transform(), &data.childData, index);
        _spawnedObjects.emplace_back(piece);
        vessa::Assets::Release(handle);
        OnPiecePlaced(task);
        return;
    }
    vessa::Debug::LogError("track piece " + data.path + " failed to load");
    vessa::Assets::Release(handle);
}

// Places the track map without a parent and makes it the current map. The map is decompressed
// before the piece is counted, so whoever waits for the task finds its splines already rebuilt. A
// failed load is logged and not counted.
void LoadMapManger::PlaceMap(const SceneData& data, vessa::LoadHandle<MapData>& handle,
                             const std::shared_ptr<TaskQueue>& task) {
    MapData* mapData = handle.Result();
    const vessa::Template* prefab = mapData ? mapData->mapPrefab.get() : nullptr;
    if (handle.Status() != vessa::LoadStatus::Succeeded || !prefab) {
        vessa::Debug::LogError("track map " + data.path + " failed to load");
        keptMapLoads_.push_back(handle);
        return;
    }
    keptMapLoads_.push_back(handle);  // the map's settings stay in use while it lies on the track
    vessa::Figment* map = vessa::Instantiate(*prefab, nullptr);
    map->transform().SetLocalPosition(data.pos);
    map->transform().SetLocalScale(data.scale);
    map->transform().SetEulerAngles(data.eulerAngles);
    _currentMap = map->GetComponent<Map>();
    // A map without the component is still counted as placed, but the later steps then find no
    // spline and stop early.
    if (Map* m = _currentMap.get()) m->Decompress();
    else vessa::Debug::LogError("track map " + data.path + " has no Map component");
    _spawnedObjects.emplace_back(map);
    mapData->WriteRenderSettings();
    mapData->WriteLightSettings(light.get());
    OnPiecePlaced(task);
}

// Counts successful pieces only. With three pieces the first two calls return at 1 and 2; the
// third reaches 3, completes the task and sets the counter back to 0 for the next level.
void LoadMapManger::OnPiecePlaced(const std::shared_ptr<TaskQueue>& task) {
    if (++_loadPrefabTaskNum < _loadPrefabAllTaskNum) return;
    if (task) task->Complete();
    vessa::Debug::Log("生成资源完成");
    _loadPrefabTaskNum = 0;
}

// Levels on this list get no start or end piece, no obstacles and no jump platforms; belts are
// still planned for them.
bool LoadMapManger::LevelWithoutObstacles() const {
    const auto& ids = GameConfig::NotCreateObstacle;
    return std::find(ids.begin(), ids.end(), ArchiveKit::currentLevelId()) != ids.end();
}

// Travel turns a distance from the start of the spline into the position that Evaluate expects;
// passing the distance straight to Evaluate would give the wrong point.
vessa::SplineSample LoadMapManger::SampleAt(const vessa::SplineComputer& spline, double distance) const {
    return spline.Evaluate(spline.Travel(0.0, distance, vessa::Spline::Direction::Forward));
}

// Needs the track map in place. Both pieces are tracked by their own references, not in
// _spawnedObjects, so ClearSpawnedObjects destroys them separately.
void LoadMapManger::CreateStartAndEndPrefab() {
    if (LevelWithoutObstacles()) return;
    vessa::SplineComputer* spline = _currentMap ? _currentMap->GetCurvex() : nullptr;
    Blackboard* board = FindBlackboard();
    if (!spline || !board || !board->startPrefab || !board->endPrefab) {
        vessa::Debug::LogError("start and end pieces need a track spline and both pieces on the blackboard");
        return;
    }
    vessa::SplineSample start = SampleAt(*spline, 0.0);
    vessa::SplineSample end = SampleAt(*spline, spline->CalculateLength(0.0, 1.0));
    _startPrefab = vessa::Instantiate(*board->startPrefab, nullptr);
    _endPrefab = vessa::Instantiate(*board->endPrefab, nullptr);
    _startPrefab->transform().SetPositionAndRotation(start.position, start.rotation);
    _endPrefab->transform().SetPositionAndRotation(end.position, end.rotation);
}

// ---- pools and planning ----------------------------------------------------------------------

void LoadMapManger::CreateObstaclePrefabPool(std::shared_ptr<TaskQueue> task) {
    // The total over all three tables is fixed before any load starts, so an early completion
    // cannot match a partial total. For example, 5 obstacles, 2 belts and 3 platforms give 10
    // loads, and the tenth success completes the task. With no rows an error is logged and the
    // task stays open.
    _loadObstacleAllPoolTaskNum =
        static_cast<int32_t>(_tableObstacles.size() + _tableAcceleration.size() + _tableJumpPlatforms.size());
    if (_loadObstacleAllPoolTaskNum == 0) vessa::Debug::LogError("no track object rows to preload");
    for (auto& row : _tableObstacles) PreloadTemplate(row.LoadPath, ObstacleType::NormalObstacle, row.Id, task, true);
    for (auto& row : _tableAcceleration)
        PreloadTemplate(row.LoadPath, ObstacleType::AcceleratingBeltObstacle, row.Id, task, true);
    for (auto& row : _tableJumpPlatforms)
        PreloadTemplate(row.LoadPath, ObstacleType::JumpPlatformObstacle, row.Id, task, true);
}

// Loads a template and builds its pool. Counted calls come from the initial preload and also
// record the id and the progress; the uncounted call from LoadObstaclePrefab only builds the pool,
// because recording again would duplicate the id and disturb the count.
void LoadMapManger::PreloadTemplate(const std::string& address, ObstacleType kind, int32_t id,
                                    const std::shared_ptr<TaskQueue>& task, bool counted) {
    auto handle = vessa::Assets::LoadAssetAsync<vessa::Template>(address);
    handle.Completed([self = vessa::Ref<LoadMapManger>(this), kind, id, task, counted,
                      address](vessa::LoadHandle<vessa::Template>& h) {
        LoadMapManger* me = self.get();
        auto prefab = std::dynamic_pointer_cast<vessa::Template>(h.op()->asset);
        if (me && h.Status() == vessa::LoadStatus::Succeeded && prefab) {
            if (FigmentPool* pools = Pools())
                pools->PreloadObj(prefab, FigmentPool::TemplateName(*prefab), SpawnPoolId::Common, true, 1, 300, 20);
            if (counted) {
                // Ids are added as loads finish, so the order of a list can differ from the order
                // of the table rows.
                if (kind == ObstacleType::NormalObstacle) me->_obstacleIdList.push_back(id);
                else if (kind == ObstacleType::AcceleratingBeltObstacle) me->_acceleratingBeltList.push_back(id);
                else me->_jumpPlatformList.push_back(id);
                if (++me->_loadObstaclePoolTaskNum == me->_loadObstacleAllPoolTaskNum) {
                    me->_loadObstaclePoolTaskNum = 0;
                    if (task) task->Complete();
                }
            }
        } else if (me) {
            vessa::Debug::LogError("track object template " + address + " failed to load");
        }
        vessa::Assets::Release(h);
    });
}

// Plans the whole track in advance without creating objects. Obstacles come first, then belts,
// then jump platforms, because the later kinds are checked against the queues filled before them;
// changing the order changes what gets rejected. Entries are appended to whatever the queues hold.
void LoadMapManger::CreateObstacleData() {
    vessa::SplineComputer* spline = _currentMap ? _currentMap->GetCurvex() : nullptr;
    if (!spline) {
        vessa::Debug::LogError("track objects need a placed track map");
        return;
    }
    const double L = spline->CalculateLength(0.0, 1.0);
    const bool withoutObstacles = LevelWithoutObstacles();

    if (!withoutObstacles) {
        // Triggers are read in pairs as the start and end of a guarded range, and an odd last
        // trigger is ignored. Positions are fractions of the spline: with L = 2000, the pair 0.25
        // and 0.5 guards 500 to 1000.
        std::vector<std::pair<double, double>> guards;
        if (const vessa::TriggerGroup* group = spline->GetTriggerGroup(LoadSceneConstant::OBSTACLEfLAG))
            for (size_t i = 0; i + 1 < group->triggers.size(); i += 2)
                guards.emplace_back(group->triggers[i].position, group->triggers[i + 1].position);
        const int n = static_cast<int>(_obstacleIdList.size());
        float d = Draw(minDistance, maxDistance);
        createObstacleDistance = Draw(minDistance, maxDistance);
        // An empty id list plans nothing of its kind.
        while (n > 0 && d <= L - kEndMargin) {
            vessa::SplineSample sample = SampleAt(*spline, d);
            int k = IndexBelow(n);
            // The bounds are exclusive, so with a guarded range of 500 to 1000 an obstacle at 700
            // is dropped while one at exactly 500 is kept.
            bool guarded = std::any_of(guards.begin(), guards.end(),
                                       [&](const auto& g) { return d > L * g.first && d < L * g.second; });
            if (!guarded) _obstacleQueue.emplace_back(_obstacleIdList[k], d, ObstacleType::NormalObstacle, sample.position, 10.f);
            // The distance advances even when the spot was rejected, so a dropped object leaves a
            // gap instead of being retried nearby. The drawn step must be positive or the loop
            // would not end.
            d += Draw(minDistance, maxDistance);
        }
    }

    {
        const int m = static_cast<int>(_acceleratingBeltList.size());
        float d = Draw(minDistance, maxDistance);
        while (m > 0 && d <= L - kEndMargin) {
            vessa::SplineSample sample = SampleAt(*spline, d);
            int k = IndexBelow(m);
            // Belts are checked against the obstacles only, not against each other; their own
            // spacing comes from the step drawn below.
            if (FarFromAll(_obstacleQueue, sample.position))
                _acceleratingBeltQueue.emplace_back(_acceleratingBeltList[k], d, ObstacleType::AcceleratingBeltObstacle,
                                                    sample.position, 10.f);
            d += Draw(minAcceleratingBeltDistance, maxAcceleratingBeltDistance);
        }
        vessa::Debug::Log("生成加速带");
    }

    {
        const int p = static_cast<int>(_jumpPlatformList.size());
        float d = Draw(minDistance, maxDistance);
        while (p > 0 && d <= L - kEndMargin) {
            vessa::SplineSample sample = SampleAt(*spline, d);
            int r = IndexBelow(p);
            // Only a draw of the last index plans a platform, and it is the last id in the list
            // that gets used. With four ids, draws of 0, 1 and 2 leave the spot empty and a draw
            // of 3 places the fourth id.
            if (r == p - 1 && !withoutObstacles && FarFromAll(_obstacleQueue, sample.position) &&
                FarFromAll(_acceleratingBeltQueue, sample.position))
                _jumpPlatformQueue.emplace_back(_jumpPlatformList[p - 1], d, ObstacleType::JumpPlatformObstacle,
                                                sample.position, 10.f);
            d += Draw(minJumpPlatformDistance, maxJumpPlatformDistanceDistance);
        }
        vessa::Debug::Log("生成加速带");
    }
}

// ---- streaming -------------------------------------------------------------------------------

void LoadMapManger::HandleEvent(const GameMessage::CreateObstacle& message) {
    const float s = message.splineDistance;
    // Each queue releases at most one object per message, so a backlog drains over several
    // messages. Checking the front is enough because planning appends in rising distance. With an
    // offset of 200 and s = 1000, a head at 1150 is spawned and one at 1200 waits.
    for (auto* queue : {&_obstacleQueue, &_acceleratingBeltQueue, &_jumpPlatformQueue}) {
        if (queue->empty() || !(queue->front().pointDistance < s + createObstacleDistanceOffset)) continue;
        ObstacleData head = queue->front();
        queue->pop_front();
        LoadObstaclePrefab(head.obstacleId, head.pointDistance, head.obstacleType);
    }
    Recycle(_obstacleRecycle, s);
    Recycle(_collisionRecycle, s);
}

// Handles at most the head of the queue per call. A head whose object no longer exists is dropped
// without a despawn, so it cannot block the entries behind it; a live head stays until it is far
// enough behind.
void LoadMapManger::Recycle(std::deque<vessa::Ref<ObstacleMange>>& queue, float s) {
    if (queue.empty()) return;
    ObstacleMange* head = queue.front().get();
    if (head && !(s > head->distance + kRecycleBehind)) return;
    queue.pop_front();
    if (head)
        if (FigmentPool* pools = Pools()) pools->Despawn(&head->figment(), head->prefabName);
}

void LoadMapManger::LoadObstaclePrefab(int32_t obstacleId, float pointDistance, ObstacleType obstacleType) {
    // Static so that the two pointers below still refer to a valid empty string when no branch
    // matches.
    static const std::string kNone;
    const std::string* name = &kNone;
    const std::string* address = &kNone;
    auto& tables = BrindleTableTool::TableHelper::AllTables();
    if (obstacleType == ObstacleType::JumpPlatformObstacle) {
        auto& row = tables.FindTableJumpPlatformById(obstacleId);
        name = &row.Name;
        address = &row.LoadPath;
    } else if (obstacleType == ObstacleType::AcceleratingBeltObstacle) {
        auto& row = tables.FindTableAccelerationBeltById(obstacleId);
        name = &row.Name;
        address = &row.LoadPath;
    } else if (obstacleType == ObstacleType::NormalObstacle) {
        auto& row = tables.FindTableObstacleById(obstacleId);
        name = &row.Name;
        address = &row.LoadPath;
    }
    vessa::SplineComputer* spline = _currentMap ? _currentMap->GetCurvex() : nullptr;
    FigmentPool* pools = Pools();
    if (!spline || !pools) return;
    vessa::SplineSample sample = SampleAt(*spline, pointDistance);
    // The pool is looked up by the table row's Name, whereas PreloadTemplate registers it under
    // the template's name; the two must agree for a spawn to succeed.
    vessa::Figment* obj = pools->Spawn(*name, SpawnPoolId::Common);
    if (!obj) {
        // No pool of that name yet: build it for the next objects of this template and drop this one.
        if (!address->empty()) PreloadTemplate(*address, obstacleType, obstacleId, nullptr, false);
        return;
    }
    // A pooled object may already carry the component from an earlier use, so it is added only
    // when absent. Name and distance are rewritten on each spawn because recycling depends on
    // both.
    ObstacleMange* mange = obj->GetComponent<ObstacleMange>();
    if (!mange) mange = &obj->AddComponent<ObstacleMange>();
    mange->prefabName = *name;
    mange->distance = pointDistance;
    obj->transform().SetParent(&transform(), true);
    obj->transform().SetPosition(sample.position);
    obj->transform().SetLocalScale({1, 1, 1});
    // Jump platforms with ids up to 3 count as low ramps. They share the random lane offset with
    // belt 1 and are tracked in the collision queue instead of the ordinary one.
    const bool lowRamp = obstacleType == ObstacleType::JumpPlatformObstacle && obstacleId <= 3;
    const bool laneObject = (obstacleType == ObstacleType::AcceleratingBeltObstacle && obstacleId == 1) || lowRamp;
    if (laneObject && obj->transform().childCount() > 0 && !_acceleratingBeltOffset.empty()) {
        // The offset goes on the first child, so the root stays on the spline and the shift
        // follows the track's rotation. For example, 3.6 moves the child along the root's own x
        // axis.
        float x = _acceleratingBeltOffset[IndexBelow(static_cast<int>(_acceleratingBeltOffset.size()))];
        obj->transform().GetChild(0)->SetLocalPosition({x, 0, 0});
    }
    obj->transform().SetRotation(sample.rotation);
    // Activated only after position, scale, lane and rotation are set, so the object does not show
    // up at its previous place.
    obj->SetActive(true);
    (lowRamp ? _collisionRecycle : _obstacleRecycle).emplace_back(mange);
}

// Takes the first tracked ramp with the reported name out of the queue, so distance recycling no
// longer considers it. Nothing is despawned here, and an unknown name changes nothing.
void LoadMapManger::HandleCollisionRecycle(const GameMessage::GameCollisionRecycle& message) {
    auto it = std::find_if(_collisionRecycle.begin(), _collisionRecycle.end(), [&](const vessa::Ref<ObstacleMange>& m) {
        return m && m->prefabName == message.name;
    });
    if (it != _collisionRecycle.end()) _collisionRecycle.erase(it);
}

// Runs on game over and on destruction. Placed pieces are destroyed, while streamed objects return
// to their pools, which must happen before the queues that name them are cleared. The id lists and
// the cached level list are kept for the next level.
void LoadMapManger::ClearSpawnedObjects() {
    _currentMap.Reset();
    for (auto& piece : _spawnedObjects)
        if (piece) vessa::Object::Destroy(piece.get());
    if (FigmentPool* pools = Pools()) {
        for (auto* queue : {&_obstacleRecycle, &_collisionRecycle})
            for (auto& m : *queue)
                if (ObstacleMange* mange = m.get()) pools->Despawn(&mange->figment(), mange->prefabName);
    }
    _spawnedObjects.clear();
    _obstacleRecycle.clear();
    _collisionRecycle.clear();
    _obstacleQueue.clear();
    _acceleratingBeltQueue.clear();
    _jumpPlatformQueue.clear();
    if (_startPrefab) vessa::Object::Destroy(_startPrefab.get());
    if (_endPrefab) vessa::Object::Destroy(_endPrefab.get());
    _startPrefab.Reset();
    _endPrefab.Reset();
    // Dropped last, after the map that uses these settings has been given up for destruction.
    keptMapLoads_.clear();
}

}  // namespace Harrowdale

// The names must match members of the class. Queues, id lists and counters are absent because they
// are built at run time.
VESSA_COMPONENT(Harrowdale::LoadMapManger, "Harrowdale.LoadMapManger",
                (path, createObstacleDistance, createObstacleDistanceOffset, minDistance, maxDistance,
                 minAcceleratingBeltDistance, maxAcceleratingBeltDistance, minJumpPlatformDistance,
                 maxJumpPlatformDistanceDistance, _acceleratingBeltOffset, light, explosionForce, force))
