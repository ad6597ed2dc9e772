// What a player waits for at start: the time from a fresh start to the splash's first drawn frame
// and to the home screen, headless (fixed 1/60 s frames as fast as they run) and in a 720x1280
// window (real-time frames drawn by the GL renderer; under a virtual display with the software
// rasteriser in CI). Beside each, the least the start-up's own tweens and waits allow: once the
// seventh command completes, the bar's last tween (1 s) and the splash's leaving wait (1 s).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/StandInAndroid.h"
#include "app/StartupFlow.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Figment.h"
#include "engine/core/Screen.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/SceneSnapshot.h"
#include "engine/render/gl/Window.h"
#include "engine/testing/World.h"
#include "game/startup/SplashStartIn.h"
#include "tests/support/StartupCatalog.h"

namespace {

using Clock = std::chrono::steady_clock;
using Harrowdale::App::StartupFlow;
constexpr double kFloorAfterLastCommand = 2.0;  // the last bar tween, then the leaving wait
constexpr int kFrameCap = 20000;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

bool AllCommandsDone() {
    auto drivers = vessa::FindObjectsOfType<Harrowdale::SplashStartIn>(true);
    return !drivers.empty() && drivers.front()->commandQueue() && drivers.front()->commandQueue()->CompleteTaskCount == 7;
}

struct Timings {
    double firstFrame = -1, lastCommand = -1, home = -1;
    int64_t frames = 0, lastCommandFrame = -1;
};

// One start-up from a fresh engine; `frame` runs one frame and returns when it is on screen.
template <class Frame> Timings RunStartup(Clock::time_point start, Frame frame) {
    Timings t;
    StartupFlow::Begin();
    while (t.home < 0 && t.frames < kFrameCap) {
        frame();
        ++t.frames;
        if (t.firstFrame < 0 && StartupFlow::SplashShown()) t.firstFrame = Seconds(start);
        if (t.lastCommand < 0 && AllCommandsDone()) {
            t.lastCommand = Seconds(start);
            t.lastCommandFrame = t.frames;
        }
        if (StartupFlow::HomeScreenShown()) t.home = Seconds(start);
    }
    return t;
}

void Report(benchmark::State& state, const Timings& t, double gameSecondsPerFrame) {
    if (t.home < 0) {
        state.SkipWithError("start-up never reached the home screen");
        return;
    }
    state.SetIterationTime(t.home);
    state.counters["first_frame_ms"] = t.firstFrame * 1e3;
    state.counters["home_ms"] = t.home * 1e3;
    state.counters["frames"] = static_cast<double>(t.frames);
    // From the last command to the home screen, against the tweens' and waits' least: in game
    // time on the fixed clock, in real time in the window.
    state.counters["after_commands_s"] =
        gameSecondsPerFrame > 0 ? (t.frames - t.lastCommandFrame) * gameSecondsPerFrame : t.home - t.lastCommand;
    state.counters["floor_after_commands_s"] = kFloorAfterLastCommand;
    if (gameSecondsPerFrame > 0) state.counters["game_time_s"] = t.frames * gameSecondsPerFrame;
}

}  // namespace

static void BM_StartupToHomeHeadless(benchmark::State& state) {
    for (auto _ : state) {
        auto start = Clock::now();
        vessa::testing::World world;
        // The shipped channel talks to the Android side; here, our stand-in for it.
        auto android = Harrowdale::App::InstallStandInAndroid(HARROWDALE_ASSET_DIR, world.dataDir());
        vessa::Assets::UseCatalog(testsupport::WriteStartupCatalog(world.dataDir()));
        Timings t = RunStartup(start, [] { vessa::Engine::Step(1); });
        Report(state, t, vessa::Engine::FrameDelta());
        vessa::Assets::UseCatalog("");
    }
}
BENCHMARK(BM_StartupToHomeHeadless)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

static void BM_StartupToHomeWindowed720x1280(benchmark::State& state) {
    for (auto _ : state) {
        auto start = Clock::now();
        std::string why;
        auto window = vessa::gl::Window::OpenHidden(720, 1280, why);
        if (!window) {
            state.SkipWithError(("no display: " + why).c_str());
            return;
        }
        auto renderer = std::make_unique<vessa::gl::Renderer>();
        vessa::testing::World world;
        vessa::Application::SetHeadless(false);
        vessa::Screen::SetSize(window->drawableWidth(), window->drawableHeight());
        auto android = Harrowdale::App::InstallStandInAndroid(HARROWDALE_ASSET_DIR, world.dataDir());
        vessa::Assets::UseCatalog(testsupport::WriteStartupCatalog(world.dataDir()));
        vessa::gl::FrameSnapshot snapshot;
        auto last = Clock::now();
        Timings t = RunStartup(start, [&] {
            auto now = Clock::now();
            vessa::Engine::Frame(std::chrono::duration<float>(now - last).count());
            last = now;
            vessa::gl::BuildSceneSnapshot(snapshot, window->drawableWidth(), window->drawableHeight());
            vessa::gl::AddCanvasSnapshot(snapshot);
            renderer->Render(snapshot);
            renderer->Finish();
            window->Swap();
        });
        Report(state, t, 0);
        vessa::Assets::UseCatalog("");
    }
}
BENCHMARK(BM_StartupToHomeWindowed720x1280)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

BENCHMARK_MAIN();
