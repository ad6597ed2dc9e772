// What a race costs on screen: the mean time of one race frame at 720x1280 as a player sees it
// while riding (the level drawn by the GL renderer with the race HUD over it; under the software
// rasteriser when run with LIBGL_ALWAYS_SOFTWARE=1 in a virtual display). Beside it, in the same
// run: the same race frame without the HUD, the race frame with the null renderer (simulation
// only), and a frame that only clears and shows the window (the floor of a drawn frame).
// The races are played from the splash on through the real screens (home screen, HUD, result
// screen) by the autoplay bot on the fixed frame clock and seed 1; only frames of a race being
// ridden are timed, the same 2000 of them in each race benchmark. The aim is 60 frames per second:
// a drawn frame with its HUD within 16.7 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/ScreenAutoplay.h"
#include "app/StandInAndroid.h"
#include "app/StartupFlow.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/SceneSnapshot.h"
#include "engine/render/gl/Window.h"
#include "engine/testing/World.h"
#include "game/racing/LevelManager.h"
#include "game/services/GameConfig.h"

namespace {

using Clock = std::chrono::steady_clock;
using Harrowdale::App::ScreenAutoplay;
using Project_Assets::Scripts::Global::LevelState;
constexpr int64_t kFramesToRace = 60 * 60 * 5;  // frames the screens may take to put a race on

// Processor time of every thread of the process so far.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Races through the screens, from the splash on, one frame at a time.
struct ScreenRaces {
    vessa::testing::World world;
    std::shared_ptr<vessa::AndroidStandIn> android;
    std::unique_ptr<ScreenAutoplay> autoplay;

    explicit ScreenRaces(bool headless) {
        vessa::Application::SetHeadless(headless);
        android = Harrowdale::App::InstallStandInAndroid(vessa::Application::generatedPath(), world.dataDir());
        vessa::Random::InitState(1);
        Harrowdale::GameConfig::GamePlayTime = -1;  // a fresh program: no opening offer shown yet
        Harrowdale::GameConfig::GamePropTime = 0;
        vessa::Assets::UseCatalog(std::string(HARROWDALE_ASSET_DIR) + "/catalog.json");
        Harrowdale::App::StartupFlow::Begin();
        vessa::Engine::Step(1);
        if (std::string why = Harrowdale::App::StartupFlow::SceneError(); !why.empty())
            throw std::runtime_error("cannot load the start scene: " + why);
        autoplay = std::make_unique<ScreenAutoplay>(1 << 30);
    }
    ~ScreenRaces() {
        autoplay.reset();
        vessa::Assets::UseCatalog("");
    }
    static bool Riding() {
        auto* m = ::LevelManager::Instance();
        return m && m->CurrentLevelState() == LevelState::Gaming;
    }
    // One frame; `drawn` runs after the frame's simulation (drawing it). Returns whether it was a
    // frame of a race being ridden.
    template <class Draw> bool Frame(Draw&& drawn) {
        bool riding = Riding();
        vessa::Engine::Step(1);
        drawn();
        autoplay->AfterFrame();
        if (!autoplay->Error().empty()) throw std::runtime_error(autoplay->Error());
        return riding && Riding();
    }
    // Untimed frames until a race is being ridden.
    template <class Draw> void UntilRiding(Draw&& drawn) {
        for (int64_t i = 0; !Riding(); ++i) {
            if (i > kFramesToRace) throw std::runtime_error("no race came on within the frame cap");
            Frame(drawn);
        }
    }
};

// Each iteration: one timed frame of a race being ridden (then `timed` runs); frames between races
// (result screen, loading, home screen) are stepped outside the timing.
template <class Draw, class Timed> void TimeRaceFrames(benchmark::State& state, ScreenRaces& races, Draw&& drawn, Timed&& timed) {
    int64_t frames = 0;
    double coreMs = 0;
    for (auto _ : state) {
        for (;;) {
            races.UntilRiding(drawn);
            auto start = Clock::now();
            double cpuStart = ProcessCpuMs();
            bool riding = races.Frame(drawn);
            double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            if (!riding) continue;  // the race ended in this frame: time another one
            coreMs += ProcessCpuMs() - cpuStart;
            state.SetIterationTime(seconds);
            timed();
            ++frames;
            break;
        }
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    // The work of a frame on every thread of the process (the rasteriser's included): what a
    // busy machine makes wait for free cores.
    if (frames) state.counters["core_ms"] = coreMs / static_cast<double>(frames);
}

struct Drawn {
    std::unique_ptr<vessa::gl::Window> window;
    std::unique_ptr<vessa::gl::Renderer> renderer;
    vessa::gl::FrameSnapshot snapshot;
    // The last frame's milliseconds: gathering the snapshot, submitting it (the software
    // rasteriser shades vertices and bins triangles here), and showing it (rasterising).
    double snapshotMs = 0, submitMs = 0, showMs = 0;
    // The same and the renderer's counts, summed over the timed frames.
    double sums[6] = {};
    int64_t timed = 0;
    static double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

    bool Open(benchmark::State& state) {
        std::string why;
        window = vessa::gl::Window::OpenHidden(720, 1280, why);
        if (!window) {
            state.SkipWithError(("no display: " + why).c_str());
            return false;
        }
        renderer = std::make_unique<vessa::gl::Renderer>();
        return true;
    }
    // The frame as the program draws it; `hud` false leaves out the canvases.
    void Draw(bool hud) {
        auto t0 = Clock::now();
        vessa::gl::BuildSceneSnapshot(snapshot, window->drawableWidth(), window->drawableHeight());
        if (hud) vessa::gl::AddCanvasSnapshot(snapshot);
        auto t1 = Clock::now();
        renderer->Render(snapshot);
        auto t2 = Clock::now();
        window->Swap();
        renderer->Finish();
        auto t3 = Clock::now();
        snapshotMs = Ms(t0, t1);
        submitMs = Ms(t1, t2);
        showMs = Ms(t2, t3);
    }
    void Timed() {
        const double last[6] = {snapshotMs, submitMs, showMs, static_cast<double>(renderer->meshDrawCalls()),
                                static_cast<double>(renderer->culledMeshes()), static_cast<double>(renderer->meshTriangles())};
        for (int i = 0; i < 6; ++i) sums[i] += last[i];
        ++timed;
    }
    void Report(benchmark::State& state) const {
        if (timed == 0) return;
        const char* names[6] = {"snapshot_ms", "submit_ms", "show_ms", "mesh_draws", "culled", "triangles"};
        for (int i = 0; i < 6; ++i) state.counters[names[i]] = sums[i] / static_cast<double>(timed);
        state.counters["ui_calls"] = renderer->uiDrawCalls();
        state.counters["scene_w"] = renderer->sceneBufferWidth();
        state.counters["scene_h"] = renderer->sceneBufferHeight();
    }
};

void RaceFrameDrawn(benchmark::State& state, bool hud) {
    Drawn d;
    if (!d.Open(state)) return;
    ScreenRaces races(false);
    vessa::Screen::SetSize(d.window->drawableWidth(), d.window->drawableHeight());
    TimeRaceFrames(state, races, [&] { d.Draw(hud); }, [&] { d.Timed(); });
    d.Report(state);
}

}  // namespace

// The target: a race frame with its HUD, as a player sees it while riding.
static void BM_RaceFrameWithHud720x1280(benchmark::State& state) { RaceFrameDrawn(state, true); }
BENCHMARK(BM_RaceFrameWithHud720x1280)->Unit(benchmark::kMillisecond)->Iterations(2000)->UseManualTime();

// The same race frame without the HUD.
static void BM_RaceFrameDrawn720x1280(benchmark::State& state) { RaceFrameDrawn(state, false); }
BENCHMARK(BM_RaceFrameDrawn720x1280)->Unit(benchmark::kMillisecond)->Iterations(2000)->UseManualTime();

// The same race frame simulated only (the null renderer).
static void BM_RaceFrameNullRenderer(benchmark::State& state) {
    ScreenRaces races(true);
    TimeRaceFrames(state, races, [] {}, [] {});
}
BENCHMARK(BM_RaceFrameNullRenderer)->Unit(benchmark::kMillisecond)->Iterations(2000)->UseManualTime();

// The floor of a drawn frame: the window cleared and shown, nothing simulated or drawn.
static void BM_ClearOnlyFrame720x1280(benchmark::State& state) {
    Drawn d;
    if (!d.Open(state)) return;
    vessa::gl::FrameSnapshot empty;
    empty.width = d.window->drawableWidth();
    empty.height = d.window->drawableHeight();
    empty.background = vessa::gl::Background::Nothing;
    double coreMs = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        double cpuStart = ProcessCpuMs();
        d.renderer->Render(empty);
        d.window->Swap();
        d.renderer->Finish();
        coreMs += ProcessCpuMs() - cpuStart;
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["core_ms"] = coreMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ClearOnlyFrame720x1280)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseManualTime();

BENCHMARK_MAIN();
