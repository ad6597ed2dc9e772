// Streaming one track object in and one out (what each of the player's messages does), beside a
// fresh copy and destruction of the same template (what the pools spare), and the planning of the
// longest shipped track. Built on the shipped level scene, sheets and tracks.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/assets/Assets.h"
#include "engine/testing/World.h"
#include "framework/event/EventKit.h"
#include "framework/table/TableHelper.h"
#include "game/racing/track/GameEntry.h"
#include "game/racing/track/LoadMapManger.h"
#include "game/services/ArchiveKit.h"
#include "game/services/archive/Archive.h"

using namespace Harrowdale;

namespace {
constexpr const char* kTrap = "Assets/Art/Map/Shared/TrackObjects/Breakable_Crates_01.prefab";

// The level scene with every pool preloaded and level 8 placed.
struct ShippedTrack {
    vessa::testing::World world;
    LoadMapManger* loader = nullptr;
    ShippedTrack() {
        vessa::Assets::UseCatalog(std::string(HARROWDALE_ASSET_DIR) + "/catalog.json");
        BrindleTableTool::TableHelper::Clear();
        BrindleArchive::InitializeParams params;
        params.User = "bench";
        BrindleArchive::Archive::Initialize(params);
        ArchiveKit::SetCurrentLevelId(8);
        vessa::SceneManager::LoadSceneAsync("Assets/Project_Assets/Scenes/Level.vessa");
        world.Step(2);
        loader = LoadMapManger::instance.get();
        loader->CreateObstaclePrefabPool(nullptr);
        loader->LoadPrefab("ScenesResource_8", nullptr);
        world.Step(60);
    }
    ~ShippedTrack() { vessa::Assets::UseCatalog(""); }
};
}  // namespace

static void BM_InstantiateAndDestroyTemplate(benchmark::State& state) {
    ShippedTrack track;
    auto tpl = vessa::Assets::LoadNow<vessa::Template>(kTrap);
    for (auto _ : state) {
        vessa::Figment* f = vessa::Instantiate(*tpl, &track.loader->transform());
        vessa::Object::DestroyImmediate(f);
    }
}
BENCHMARK(BM_InstantiateAndDestroyTemplate);

static void BM_StreamOneInOneOut(benchmark::State& state) {
    ShippedTrack track;
    LoadMapManger& loader = *track.loader;
    loader._obstacleQueue.clear();
    float s = 0;
    const float end = static_cast<float>(loader._currentMap->GetCurvex()->CalculateLength()) - 300.f;
    for (auto _ : state) {
        s += 30.f;
        if (s > end) s = 0;
        loader._obstacleQueue.push_back({5, s + 10.f, ObstacleType::NormalObstacle, {}, 10.f});
        BrindleEvent::EventKit::Publish(GameMessage::CreateObstacle{s});
        if (loader._obstacleRecycle.size() > 8) {  // after a wrap, return what is still out
            state.PauseTiming();
            while (!loader._obstacleRecycle.empty()) BrindleEvent::EventKit::Publish(GameMessage::CreateObstacle{1e9f});
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_StreamOneInOneOut);

static void BM_PlanLongestTrack(benchmark::State& state) {
    ShippedTrack track;
    LoadMapManger& loader = *track.loader;
    for (auto _ : state) {
        loader.CreateObstacleData();
        state.PauseTiming();
        loader._obstacleQueue.clear();
        loader._acceleratingBeltQueue.clear();
        loader._jumpPlatformQueue.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlanLongestTrack);

BENCHMARK_MAIN();
