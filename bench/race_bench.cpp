// What a headless race costs: the mean CPU time of one race frame (the player, the mission's
// computer riders, the streamed track objects), beside a frame of the bare engine loop with the
// same level scene idle; and the wall time of one whole race beside the game time it plays.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>

#include "app/RaceHarness.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/testing/World.h"

namespace {
// The program logs from Warning up; so do these races.
void QuietLogs() { vessa::Debug::SetFilter(vessa::LogLevel::Warning); }

Harrowdale::App::HarnessOptions Options(const vessa::testing::TempDir& data) {
    Harrowdale::App::HarnessOptions o;
    o.assetDir = HARROWDALE_ASSET_DIR;
    o.dataDir = data.path();
    return o;
}
}  // namespace

// One frame of a race in progress (races follow each other through the next-level path).
static void BM_RaceFrame(benchmark::State& state) {
    vessa::testing::World world;
    QuietLogs();
    vessa::testing::TempDir data;
    Harrowdale::App::RaceHarness harness(Options(data));
    harness.Boot();
    int64_t frames = 0;
    harness.onFrame = [&] { ++frames; };
    // Each iteration is a whole race; its time is reported per frame of that race.
    int64_t races = 0;
    for (auto _ : state) {
        int64_t before = frames;
        std::clock_t c0 = std::clock();  // CPU time of the process: the race runs on this thread alone
        if (races++ == 0) harness.RunFirst(1); else harness.RunNext();
        std::clock_t c1 = std::clock();
        state.SetIterationTime(double(c1 - c0) / CLOCKS_PER_SEC / double(frames - before));
    }
    state.counters["frames_per_race"] = double(frames) / double(races);
}
BENCHMARK(BM_RaceFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);

// The reference: one frame of the engine loop with the level scene loaded and no race running.
static void BM_IdleLevelFrame(benchmark::State& state) {
    vessa::testing::World world;
    QuietLogs();
    vessa::testing::TempDir data;
    Harrowdale::App::RaceHarness harness(Options(data));
    harness.Boot();
    for (auto _ : state) vessa::Engine::Step(1);
}
BENCHMARK(BM_IdleLevelFrame)->Unit(benchmark::kMicrosecond);

// A whole race: wall time beside the game time it plays (frames x 1/60 s).
static void BM_WholeRace(benchmark::State& state) {
    vessa::testing::World world;
    QuietLogs();
    vessa::testing::TempDir data;
    Harrowdale::App::RaceHarness harness(Options(data));
    harness.Boot();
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
