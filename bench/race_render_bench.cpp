// What a race costs on screen: the mean time of one race frame drawn at 720x1280 by the GL
// renderer (under the software rasteriser when run with LIBGL_ALWAYS_SOFTWARE=1 in a virtual
// display), beside the same race frame with the null renderer (simulation only), in the same run.
// The aim is 60 frames per second: a drawn frame within 16.7 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/RaceHarness.h"
#include "engine/core/Engine.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/SceneSnapshot.h"
#include "engine/render/gl/Window.h"
#include "engine/testing/World.h"

namespace {

struct RaceFrames {
    vessa::testing::World world;
    vessa::testing::TempDir data;
    std::unique_ptr<Harrowdale::App::RaceHarness> harness;

    explicit RaceFrames(bool headless) {
        Harrowdale::App::HarnessOptions o;
        o.assetDir = HARROWDALE_ASSET_DIR;
        o.dataDir = data.path();
        o.headless = headless;
        harness = std::make_unique<Harrowdale::App::RaceHarness>(o);
        harness->Boot();
        harness->PrepareFirst(1);
        harness->StartRace();
    }
    // One frame of the race; a finished race is followed by the next level (outside the timing).
    void Step(benchmark::State& state) {
        vessa::Engine::Step(1);
        if (harness->Settled()) {
            state.PauseTiming();
            harness->PrepareNext();
            harness->StartRace();
            state.ResumeTiming();
        }
    }
};

}  // namespace

static void BM_RaceFrameNullRenderer(benchmark::State& state) {
    RaceFrames race(true);
    for (auto _ : state) race.Step(state);
}
BENCHMARK(BM_RaceFrameNullRenderer)->Unit(benchmark::kMillisecond)->MinTime(1.0);

static void BM_RaceFrameDrawn720x1280(benchmark::State& state) {
    std::string why;
    auto window = vessa::gl::Window::OpenHidden(720, 1280, why);
    if (!window) {
        state.SkipWithError(("no display: " + why).c_str());
        return;
    }
    vessa::gl::Renderer renderer;
    vessa::gl::FrameSnapshot snapshot;
    RaceFrames race(false);
    for (auto _ : state) {
        race.Step(state);
        vessa::gl::BuildSceneSnapshot(snapshot, window->drawableWidth(), window->drawableHeight());
        vessa::gl::AddCanvasSnapshot(snapshot);
        renderer.Render(snapshot);
        window->Swap();
        renderer.Finish();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RaceFrameDrawn720x1280)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

BENCHMARK_MAIN();
