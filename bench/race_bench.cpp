// What a headless race costs, each figure beside its floor measured in the same run:
// - a riding frame (the player, the mission's computer riders, the streamed track objects) beside
//   the same number of riders as bare spline followers with one box test each, on the same track;
// - a race's build-up (the next-level path up to the start), and one on a level already built in
//   the run, beside copying the level's templates;
// - the idle level frame, and a whole race's wall time beside the game time it plays.
// Frames report their heap allocations too.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"

#include "app/RaceHarness.h"
#include "engine/assets/Assets.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Figment.h"
#include "engine/physics/Physics.h"
#include "engine/spline/SplineFollower.h"
#include "engine/testing/World.h"
#include "game/racing/LevelManager.h"
#include "game/racing/data/AllScenesResources.h"
#include "game/racing/data/MapData.h"
#include "game/racing/racers/MainCharacterController.h"
#include "game/services/ArchiveKit.h"

namespace {
// The program logs from Warning up; so do these races.
void QuietLogs() { vessa::Debug::SetFilter(vessa::LogLevel::Warning); }

Harrowdale::App::HarnessOptions Options(const vessa::testing::TempDir& data) {
    Harrowdale::App::HarnessOptions o;
    o.assetDir = HARROWDALE_ASSET_DIR;
    o.dataDir = data.path();
    return o;
}

// A fresh engine with the services, the save archive in a temporary folder and the level scene.
struct BootedHarness {
    vessa::testing::World world;
    struct Quiet {
        Quiet() { QuietLogs(); }
    } quiet;  // after the world's own log settings
    vessa::testing::TempDir data;
    Harrowdale::App::RaceHarness harness{Options(data)};
    BootedHarness() { harness.Boot(); }
};

double CpuSeconds(std::clock_t from, std::clock_t to) { return double(to - from) / CLOCKS_PER_SEC; }

// A rider reduced to its floor: a spline follower carries it, and each frame it asks once which
// colliders its check box touches (the racer's box, in its pose).
class BareRider : public vessa::Behaviour {
public:
    std::array<vessa::Collider*, 10> around{};
    int touched = 0;
    void Update() override {
        touched = vessa::Physics::OverlapBoxNonAlloc(transform().position(), {1.2f, 1.8f, 3.0f}, around,
                                                     transform().rotation());
    }
};

// One engine frame per iteration, with the heap allocations per frame beside the time.
void StepFrames(benchmark::State& state) {
    long allocsBefore = g_allocs.load();
    int64_t frames = 0;
    for (auto _ : state) {
        vessa::Engine::Step(1);
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(g_allocs.load() - allocsBefore) / double(std::max<int64_t>(frames, 1));
}

int RiderCount() { return static_cast<int>(LevelManager::Instance()->allBaseCharacterControllerArray.size()); }
}  // namespace

// One riding frame: races follow each other through the next-level path; only the frames from
// the start to the settlement are timed (CPU time of the process: the race runs on this thread).
static void BM_RaceRidingFrame(benchmark::State& state) {
    BootedHarness booted;
    Harrowdale::App::RaceHarness& harness = booted.harness;
    int64_t races = 0, frames = 0;
    long allocs = 0;
    for (auto _ : state) {
        if (races++ == 0) harness.PrepareFirst(1);
        else harness.PrepareNext();
        harness.StartRace();
        int64_t before = frames;
        long allocsBefore = g_allocs.load();
        std::clock_t c0 = std::clock();
        while (!harness.Settled()) {
            vessa::Engine::Step(1);
            ++frames;
        }
        std::clock_t c1 = std::clock();
        allocs += g_allocs.load() - allocsBefore;
        state.SetIterationTime(CpuSeconds(c0, c1) / double(frames - before));
    }
    state.counters["frames_per_race"] = double(frames) / double(races);
    state.counters["allocs_per_frame"] = double(allocs) / double(frames);
}
BENCHMARK(BM_RaceRidingFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);

// Its floor: the level built and waiting for the start, and as many bare riders as the race has,
// following the player's route at racing speed with one box test each.
static void BM_RaceRidingFloor(benchmark::State& state) {
    BootedHarness booted;
    Harrowdale::App::RaceHarness& harness = booted.harness;
    harness.PrepareFirst(1);
    auto* player = LevelManager::Instance()->mainCharacterController.get();
    vessa::SplineComputer* route = player ? player->activeCurvex.get() : nullptr;
    if (!route) {
        state.SkipWithError("no route");
        return;
    }
    const int riders = RiderCount();
    for (int i = 0; i < riders; ++i) {
        vessa::Figment* f = vessa::Figment::Create("BareRider");
        auto& follower = f->AddComponent<vessa::SplineFollower>();
        follower.SetSpline(route);
        follower.followSpeed = 40.f;
        follower.motion.offset = {-4.f + 1.6f * float(i % 6), 0.5f};
        f->AddComponent<BareRider>();
    }
    vessa::Engine::Step(2);
    StepFrames(state);
    state.counters["riders"] = riders;
}
BENCHMARK(BM_RaceRidingFloor)->Unit(benchmark::kMicrosecond);

// A race's build-up: the next-level path from the settlement to the race waiting for its start.
static void BM_RaceBuildUp(benchmark::State& state) {
    BootedHarness booted;
    Harrowdale::App::RaceHarness& harness = booted.harness;
    harness.RunFirst(1);
    for (auto _ : state) {
        std::clock_t c0 = std::clock();
        harness.PrepareNext();
        std::clock_t c1 = std::clock();
        state.SetIterationTime(CpuSeconds(c0, c1));
        state.PauseTiming();
        harness.StartRace();
        while (!harness.Settled()) vessa::Engine::Step(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RaceBuildUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The same on a level this run has built before (what most races of a long run meet): races follow
// each other until the next-level path lands on a level already seen, and only that build-up is
// timed.
static void BM_RaceBuildUpSeenLevel(benchmark::State& state) {
    BootedHarness booted;
    Harrowdale::App::RaceHarness& harness = booted.harness;
    harness.RunFirst(1);
    std::set<int32_t> seen{harness.CurrentLevel()};
    int64_t races = 0;
    for (auto _ : state) {
        for (bool timed = false; !timed;) {
            std::clock_t c0 = std::clock();
            harness.PrepareNext();
            std::clock_t c1 = std::clock();
            timed = !seen.insert(harness.CurrentLevel()).second;
            if (timed) state.SetIterationTime(CpuSeconds(c0, c1));
            harness.StartRace();
            while (!harness.Settled()) vessa::Engine::Step(1);
            ++races;
        }
    }
    state.counters["races_per_timed"] = double(races) / double(state.iterations());
}
BENCHMARK(BM_RaceBuildUpSeenLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Its floor: copying every template a level places (its map and pieces, loaded beforehand) and
// destroying the copies, for each of the first five levels in turn.
static void BM_RaceBuildUpFloor(benchmark::State& state) {
    BootedHarness booted;
    auto levels = vessa::Assets::LoadNow<Harrowdale::AllScenesResources>(
        "Assets/GameData/AllScenesResource/AllScenesResource.asset");
    std::vector<std::vector<const vessa::Template*>> perLevel;
    std::vector<std::shared_ptr<vessa::Object>> kept;
    for (auto& entry : levels->scenesResources) {
        if (perLevel.size() == 5) break;
        const Harrowdale::ScenesResource* level = entry.value.get();
        if (!level) continue;
        auto& templates = perLevel.emplace_back();
        for (const Harrowdale::SceneData& piece : level->sceneDataList) {
            if (piece.prefabType == Harrowdale::GamePrefabType::Spline) {
                auto map = vessa::Assets::LoadNow<Harrowdale::MapData>(piece.path);
                if (map && map->mapPrefab) templates.push_back(map->mapPrefab.get());
                kept.push_back(map);
            } else {
                auto t = vessa::Assets::LoadNow<vessa::Template>(piece.path);
                if (t) templates.push_back(t.get());
                kept.push_back(t);
            }
        }
    }
    size_t next = 0;
    for (auto _ : state) {
        std::vector<vessa::Figment*> copies;
        for (const vessa::Template* t : perLevel[next++ % perLevel.size()]) copies.push_back(vessa::Instantiate(*t));
        for (vessa::Figment* f : copies) vessa::Object::DestroyImmediate(f);
    }
}
BENCHMARK(BM_RaceBuildUpFloor)->Unit(benchmark::kMillisecond)->Iterations(10);

// The idle level frame: the engine loop with the level scene loaded and no race running.
static void BM_IdleLevelFrame(benchmark::State& state) {
    BootedHarness booted;
    vessa::Engine::Step(30);
    StepFrames(state);
}
BENCHMARK(BM_IdleLevelFrame)->Unit(benchmark::kMicrosecond);

// A whole race: wall time beside the game time it plays (frames x 1/60 s).
static void BM_WholeRace(benchmark::State& state) {
    BootedHarness booted;
    Harrowdale::App::RaceHarness& harness = booted.harness;
    int64_t races = 0;
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        auto s = races++ == 0 ? harness.RunFirst(1) : harness.RunNext();
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        gameSeconds += double(s.frames) / 60.0;
    }
    state.counters["game_s_per_race"] = gameSeconds / double(races);
    state.counters["speedup"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_WholeRace)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
