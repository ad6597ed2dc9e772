// One frame of the home screen and of the race HUD built as canvas draw lists, beside a plain
// copy of the same vertices and indices in the same run. The HUD frame takes the messages the
// racer sends every frame (speed and place) first. The garage beside them: its opening with both
// card grids filled, a frame of it, and frames scrolling its motorcycle grid one screen.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/assets/Assets.h"
#include "engine/canvas/CanvasDrawList.h"
#include "engine/core/Screen.h"
#include "engine/storage/Storage.h"
#include "engine/testing/World.h"
#include "framework/event/EventKit.h"
#include "framework/localize/Localize.h"
#include "framework/table/TableHelper.h"
#include "game/screens/GaragePanelMediator.h"
#include "game/screens/MainPanelMediator.h"
#include "game/screens/MotorUpGradePanelMediator.h"
#include "game/screens/UIManagerExtensions.h"
#include "game/screens/UIMessage.h"
#include "game/services/App.h"
#include "game/services/Blackboard.h"
#include "game/services/archive/Archive.h"
#include "ui/core/UIManger.h"

namespace {
using namespace Harrowdale;

// Brings up the services and the UI in a fresh world and leaves the home screen open and ready to
// draw. The benchmarks build it ahead of their timed part, then go on to the race HUD or the
// garage from it.
struct HomeScreen {
    vessa::testing::World world;
    // Null until the wait in the constructor finds the panel; not owned here.
    UI::MainPanelMediator* main = nullptr;
    HomeScreen() {
        vessa::Screen::SetResolution(720, 1280);
        vessa::Assets::UseCatalog(std::string(HARROWDALE_ASSET_DIR) + "/catalog.json");
        BrindleTableTool::TableHelper::CreateAllTable(
            vessa::File::ReadAllText(vessa::Application::generatedPath() + "/TableTool/allInOne.json"), false);
        BrindleArchive::InitializeParams params;
        params.User = "bench";
        BrindleArchive::Archive::Initialize(params);
        BrindleEvent::EventKit::Build();
        BrindleLocalize::Localize::Build();
        // The library may call a benchmark function several times while settling its iteration
        // count, and each call builds a HomeScreen in the same process, so state held outside the
        // world has to be put back here.
        App::ResetForTests();
        vessa::Figment::Create("Blackboard")->AddComponent<Blackboard>().Initialize();
        BrindleUI::UIManger::Initialize();
        ::UIManagerExtensions::OpenPanel<UI::MainPanelMediator>(UI::UIPanelType::MainPanel);
        // Opening does not hand back a ready panel, so frames are stepped until the manager
        // returns one. The assignment inside the condition is intended: it keeps the pointer that
        // ended the wait.
        world.StepUntil([this] { return (main = BrindleUI::UIManger::GetPanel<UI::MainPanelMediator>()) != nullptr; });
        world.Step(2);
    }
    ~HomeScreen() { vessa::Assets::UseCatalog(""); }
    // Returns once both the garage and its upgrade panel are up and visible. The upgrade panel is
    // not asked for here, but it is part of what the player sees, so stopping at the garage alone
    // would cut the opening short.
    GaragePanelMediator* OpenGarage() {
        ::UIManagerExtensions::OpenPanel<GaragePanelMediator>(UI::UIPanelType::GaragePanel);
        GaragePanelMediator* garage = nullptr;
        world.StepUntil([&garage] {
            garage = BrindleUI::UIManger::GetPanel<GaragePanelMediator>();
            auto* upgrade = BrindleUI::UIManger::GetPanel<MotorUpGradePanelMediator>();
            return garage && garage->IsVisible && upgrade && upgrade->IsVisible;
        });
        return garage;
    }
    // The HUD belongs to the same main panel, which is why BM_RaceHudFrame reaches the speed label
    // through `main`. The two frames let the start take effect before anything is measured.
    void StartRace() {
        main->GameStart();
        world.Step(2);
    }
};

size_t CountVertices(const std::vector<vessa::CanvasDrawList>& lists) {
    size_t n = 0;
    for (const auto& l : lists) n += l.vertices.size();
    return n;
}

// The world is not stepped in the loop, so this times the list building alone, on an unchanged
// screen. The lists live outside the loop so that their storage can be reused from frame to frame.
void BM_HomeScreenFrame(benchmark::State& state) {
    HomeScreen s;
    std::vector<vessa::CanvasDrawList> lists;
    for (auto _ : state) {
        vessa::CanvasDrawing::Build(lists);
        benchmark::DoNotOptimize(lists.data());
    }
    state.counters["vertices"] = static_cast<double>(CountVertices(lists));
}
BENCHMARK(BM_HomeScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_RaceHudFrame(benchmark::State& state) {
    HomeScreen s;
    s.StartRace();
    std::vector<vessa::CanvasDrawList> lists;
    int speed = 0;
    for (auto _ : state) {
        // Steps 7, 14, ... 154, then 1. As 7 and 160 share no factor, all 160 values come up
        // before one repeats, and the label gets a different text in each iteration.
        speed = (speed + 7) % 160;
        BrindleEvent::EventKit::Publish(UIMessage::RefreshMotoSpeedUI{speed, 160});
        // Places stay within 1 to 4: speeds 7, 14, 21 and 28 give 4, 3, 2 and 1.
        BrindleEvent::EventKit::Publish(UIMessage::RefreshRankUI{1 + speed % 4});
        s.main->view().TxtSpeed->SetText(std::to_string(speed));
        vessa::CanvasDrawing::Build(lists);
        benchmark::DoNotOptimize(lists.data());
    }
    state.counters["vertices"] = static_cast<double>(CountVertices(lists));
}
BENCHMARK(BM_RaceHudFrame)->Unit(benchmark::kMicrosecond);

// Reference: copying the HUD frame's vertices and indices into reused buffers.
void BM_CopyHudVertices(benchmark::State& state) {
    HomeScreen s;
    s.StartRace();
    std::vector<vessa::CanvasDrawList> lists;
    vessa::CanvasDrawing::Build(lists);
    std::vector<vessa::DrawVertex> vertices;
    std::vector<uint32_t> indices;
    for (auto _ : state) {
        // Clearing keeps the capacity, so after the first iteration the copies go into memory
        // already held and no allocation is timed.
        vertices.clear();
        indices.clear();
        for (const auto& l : lists) {
            vertices.insert(vertices.end(), l.vertices.begin(), l.vertices.end());
            // Indices are copied as they are, without an offset for the vertices of earlier lists:
            // this is a measure of copying, not a merged list to draw.
            indices.insert(indices.end(), l.indices.begin(), l.indices.end());
        }
        benchmark::DoNotOptimize(vertices.data());
        benchmark::DoNotOptimize(indices.data());
    }
    state.counters["vertices"] = static_cast<double>(CountVertices(lists));
}
BENCHMARK(BM_CopyHudVertices)->Unit(benchmark::kMicrosecond);

// The garage's first opening: its package, both grids filled with their cards, the upgrade panel.
void BM_GarageOpen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            // A new HomeScreen per iteration makes each opening a first one. The inner braces end
            // its life while the timer is paused, which keeps both setup and teardown out of the
            // result.
            HomeScreen s;
            state.ResumeTiming();
            // The time includes the whole world frames stepped while waiting for the panels, not
            // just the call that opens them.
            benchmark::DoNotOptimize(s.OpenGarage());
            state.PauseTiming();
        }
        // The timer must be running again when the iteration ends, because the library stops it
        // itself after the last one.
        state.ResumeTiming();
    }
}
// A fixed count, since the costly setup is untimed: iterations chosen by measured time alone could
// make the run far longer than it reports.
BENCHMARK(BM_GarageOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_GarageFrame(benchmark::State& state) {
    HomeScreen s;
    s.OpenGarage();
    std::vector<vessa::CanvasDrawList> lists;
    for (auto _ : state) {
        vessa::CanvasDrawing::Build(lists);
        benchmark::DoNotOptimize(lists.data());
    }
    state.counters["vertices"] = static_cast<double>(CountVertices(lists));
}
BENCHMARK(BM_GarageFrame)->Unit(benchmark::kMicrosecond);

// Frames of the motorcycle grid scrolled down one screen and back in 16 steps, cards recycled
// as they leave and enter.
void BM_GarageGridScrollFrame(benchmark::State& state) {
    HomeScreen s;
    GaragePanelMediator* garage = s.OpenGarage();
    BrindleUI::UIGridView& grid = *garage->view().UIGridViewMotor;
    const float screen = grid.Scroller().ViewportSize();
    std::vector<vessa::CanvasDrawList> lists;
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 32;
        // A triangle wave: step 8 gives 0.5, step 16 gives 1, step 24 gives 0.5 again and step 0
        // gives 0. Neighbouring frames are thus 1/16 of a screen apart, with no jump where the
        // cycle of 32 restarts.
        float t = static_cast<float>(step < 16 ? step : 32 - step) / 16.f;
        // Moving the grid is timed together with the build. No world frame runs in between, so
        // work left for a later frame would not show up here.
        grid.Scroller().SetPosition(t * screen);
        vessa::CanvasDrawing::Build(lists);
        benchmark::DoNotOptimize(lists.data());
    }
    // Counts the last build, so the figure belongs to whichever scroll position the loop stopped
    // at.
    state.counters["vertices"] = static_cast<double>(CountVertices(lists));
}
BENCHMARK(BM_GarageGridScrollFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
