/*
 * Loads a level list, finds the entry for MapId and places its pieces over several frames.
 * Ordinary pieces come from the pool or from a loaded template and hang under this object; a
 * spline piece brings a whole map, whose arrival starts the load of the object set along its
 * track. Loads finish later than the calls that start them, so the handlers hold a weak-style
 * reference to this component and test it before use.
 */
#include "game/racing/track/TestLoadScene.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "game/racing/track/GameEntry.h"
#include "game/racing/track/Map.h"

using Harrowdale::SceneData;

void TestLoadScene::Update() {
    if (vessa::Input::GetKeyDown(vessa::KeyCode::A)) LoadLevel();
}

void TestLoadScene::LoadLevel() {
    auto handle = vessa::Assets::LoadAssetAsync<Harrowdale::AllScenesResources>(path);
    handle.Completed([self = vessa::Ref<TestLoadScene>(this)](vessa::LoadHandle<Harrowdale::AllScenesResources>& h) {
        TestLoadScene* me = self.get();
        // A failed load becomes a null list here, so nothing is spawned.
        Harrowdale::AllScenesResources* list = h.Status() == vessa::LoadStatus::Succeeded ? h.Result() : nullptr;
        if (me && list) {
            for (const Harrowdale::KeyValuePair& entry : list->scenesResources) {
                if (entry.key != me->MapId) continue;
                if (const Harrowdale::ScenesResource* level = entry.value.get())
                    me->StartRoutine(me->SpawnObjectsOverFrames(level->sceneDataList));
                // Stands outside the null test: the first entry with the right key ends the search
                // even when its value is empty.
                break;
            }
        }
    });
}

// The list is taken by value because the routine outlives its caller's statement. Its own copy
// keeps `piece` valid across each co_await.
vessa::Routine TestLoadScene::SpawnObjectsOverFrames(std::vector<SceneData> sceneDataList) {
    vessa::Ref<TestLoadScene> self(this);
    size_t spawned = 0;
    for (const SceneData& piece : sceneDataList) {
        if (piece.prefabType == Harrowdale::GamePrefabType::Spline) {
            auto handle = vessa::Assets::LoadAssetAsync<Harrowdale::MapData>(piece.path);
            // One frame passes after each load is started, which spreads the loads out. Pieces
            // served by the pool do not wait, so a run of them is placed within one frame.
            co_await vessa::WaitForNextFrame{};
            handle.Completed([self](vessa::LoadHandle<Harrowdale::MapData>& h) {
                if (TestLoadScene* me = self.get()) me->OnLoadComplete(h);
            });
        } else {
            // With no pool entry or no figment pool, `obj` stays null and the piece takes the
            // template route below.
            auto* pools = Harrowdale::GameEntry::Pool ? Harrowdale::GameEntry::Pool->FigmentPool.get() : nullptr;
            vessa::Figment* obj = pools ? pools->Spawn(piece.name, Harrowdale::SpawnPoolId::Common) : nullptr;
            if (obj) {
                obj->transform().SetParent(&transform(), false);
                obj->transform().SetLocalPosition(piece.pos);
                obj->transform().SetLocalScale(piece.scale);
                obj->transform().SetEulerAngles(piece.eulerAngles);
                obj->SetActive(true);
            } else {
                auto handle = vessa::Assets::LoadAssetAsync<vessa::Template>(piece.path);
                co_await vessa::WaitForNextFrame{};
                // `piece` is captured by value since the handler may run after the routine and its
                // list are gone. If the component is gone too, the handle is released here, as
                // OnLoadComplete will not run to do it.
                handle.Completed([self, piece](vessa::LoadHandle<vessa::Template>& h) {
                    if (TestLoadScene* me = self.get()) me->OnLoadComplete(piece, h);
                    else vessa::Assets::Release(h);
                });
            }
        }
        ++spawned;
    }
    co_await vessa::WaitForNextFrame{};
    (void)spawned;  // the routine ends once every piece has been started
}

// Places one piece from its loaded template, with the same local position, scale and angles as a
// pooled piece, then hands the template to the pool. The handle is released at the end whether the
// load succeeded or not.
void TestLoadScene::OnLoadComplete(const SceneData& piece, vessa::LoadHandle<vessa::Template>& handle) {
    auto prefab = handle.Status() == vessa::LoadStatus::Succeeded
                      ? std::dynamic_pointer_cast<vessa::Template>(handle.op()->asset)
                      : nullptr;
    if (prefab) {
        vessa::Figment* instance = vessa::Instantiate(*prefab, &transform());
        instance->transform().SetLocalPosition(piece.pos);
        instance->transform().SetLocalScale(piece.scale);
        instance->transform().SetEulerAngles(piece.eulerAngles);
        if (Harrowdale::GameEntry::Pool && Harrowdale::GameEntry::Pool->FigmentPool)
            Harrowdale::GameEntry::Pool->FigmentPool->PreloadObj(prefab, instance->name(), Harrowdale::SpawnPoolId::Common,
                                                                 true, 0, 10, 0);
    }
    vessa::Assets::Release(handle);
}

void TestLoadScene::OnLoadComplete(vessa::LoadHandle<Harrowdale::MapData>& handle) {
    Harrowdale::MapData* data = handle.Status() == vessa::LoadStatus::Succeeded ? handle.Result() : nullptr;
    const vessa::Template* prefab = data ? data->mapPrefab.get() : nullptr;
    if (!prefab) return;
    // Held as a member because `handle` belongs to the load callback, while the map data is needed
    // for longer. It is kept before anything reads from it.
    keptMaps_.push_back(handle);
    vessa::Figment* map = vessa::Instantiate(*prefab, nullptr);
    map->transform().SetLocalScale(vessa::Vector3(1, 1, 1));
    map->transform().SetLocalPosition(vessa::Vector3(0, 0, 0));
    Harrowdale::Map* component = map->GetComponent<Harrowdale::Map>();
    // A map without the Map component is still shown, but `mapRef` is then null and no objects are
    // set along it. Decompress runs before the obstacle load is started, so the spline is
    // requested from a map already unpacked.
    if (component) component->Decompress();
    data->WriteRenderSettings();
    vessa::Ref<Harrowdale::Map> mapRef(component);
    auto cube = vessa::Assets::LoadAssetAsync<vessa::Template>("Assets/GameData/Cube.prefab");
    cube.Completed([self = vessa::Ref<TestLoadScene>(this), mapRef](vessa::LoadHandle<vessa::Template>& h) {
        TestLoadScene* me = self.get();
        Harrowdale::Map* m = mapRef.get();
        // A failed cube load passes null, which CreateObstacle reports in the log.
        if (me && m) me->CreateObstacle(m->GetCurvex(), h.Status() == vessa::LoadStatus::Succeeded ? h.Result() : nullptr);
    });
}

void TestLoadScene::CreateObstacle(vessa::SplineComputer* spline, const vessa::Template* objectToSpawn) {
    if (!spline || !objectToSpawn) {
        vessa::Debug::LogError("请设置 Curvex 和要生成的对象。");
        return;
    }
    // Written as a negation so that NaN is turned away along with zero and negative values.
    if (!(spacing > 0)) return;  // a spacing that never advances would never end
    const double length = spline->CalculateLength();
    // Both ends count: with a spacing of 100, a length of 250 gives objects at 0, 100 and 200, and
    // a length of 300 adds one at 300.
    for (double d = 0; d <= length; d += spacing) {
        // Evaluate takes a percent, so the distance from the start is first converted by Travel.
        // Stepping in percent directly would not promise even gaps.
        vessa::SplineSample sample = spline->Evaluate(spline->Travel(0.0, d));
        vessa::Figment* obj = vessa::Instantiate(*objectToSpawn, nullptr);
        obj->transform().SetPosition(sample.position);
        obj->transform().SetForward(sample.forward);
        obj->transform().SetRotation(sample.rotation);
    }
}

VESSA_COMPONENT(TestLoadScene, "TestLoadScene", (path, MapId, spacing, objectsPerFrame))
