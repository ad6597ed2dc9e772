// Building the UI draw lists of a screen of 300 widgets (100 buttons with a label, 100 filled
// bars, 100 icons under a mask), beside a plain copy of the same vertex data in the same run.
// Then a race HUD's frame with a finger held on the screen, beside the same frame without it.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasDrawList.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/LayoutGroup.h"
#include "engine/canvas/Mask.h"
#include "engine/canvas/testing/UIDriver.h"
#include "engine/input/Input.h"
#include "engine/testing/World.h"

namespace {
using namespace vessa;

struct Screen300 {
    vessa::testing::World world;
    std::vector<Graphic*> graphics;
    Screen300() {
        Screen::SetResolution(1080, 1920);
        Canvas& c = vessa::testing::CreateCanvas();
        auto& list = vessa::testing::CreateUIObject("List", c.transform(), {1000, 1800});
        list.AddComponent<RectMask2D>();
        for (int i = 0; i < 100; ++i) {
            Vector2 at{-400.f + static_cast<float>(i % 5) * 200.f, 850.f - static_cast<float>(i / 5) * 90.f};
            auto& btn = vessa::testing::CreateUIObject("Btn" + std::to_string(i), list.transform(), {180, 40}, at);
            graphics.push_back(&btn.AddComponent<Image>());
            btn.AddComponent<Button>();
            auto& label = vessa::testing::CreateUIObject("Txt", btn.transform(), {180, 40});
            auto& t = label.AddComponent<Inkline>();
            t.SetText("Buy <color=#FFCC00>" + std::to_string(i * 10) + "</color> 金币");
            t.SetFontSize(24);
            graphics.push_back(&t);
            auto& bar = vessa::testing::CreateUIObject("Bar", list.transform(), {180, 10}, at + Vector2(0, -30));
            auto& img = bar.AddComponent<Image>();
            img.SetType(Image::Type::Filled);
            img.SetFillMethod(Image::FillMethod::Horizontal);
            img.SetFillAmount(static_cast<float>(i) / 100.f);
            graphics.push_back(&img);
            auto& icon = vessa::testing::CreateUIObject("Icon", list.transform(), {32, 32}, at + Vector2(-70, 0));
            auto& ii = icon.AddComponent<Image>();
            ii.SetSprite(Sprite::Create("icon", 32, 32, {8, 8, 8, 8}));
            ii.SetType(Image::Type::Sliced);
            graphics.push_back(&ii);
        }
    }
};

// Every graphic rebuilds its mesh (a screen opening, or a language change).
void BM_BuildDrawListsRebuilt(benchmark::State& state) {
    Screen300 s;
    std::vector<CanvasDrawList> lists;
    size_t vertices = 0;
    for (auto _ : state) {
        for (Graphic* g : s.graphics) g->SetVerticesDirty();
        CanvasDrawing::Build(lists);
        vertices = lists.empty() ? 0 : lists[0].vertices.size();
        benchmark::DoNotOptimize(lists.data());
    }
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_BuildDrawListsRebuilt)->Unit(benchmark::kMicrosecond);

// Nothing changed since the last frame: meshes come from the cache.
void BM_BuildDrawListsCached(benchmark::State& state) {
    Screen300 s;
    std::vector<CanvasDrawList> lists;
    for (auto _ : state) {
        CanvasDrawing::Build(lists);
        benchmark::DoNotOptimize(lists.data());
    }
}
BENCHMARK(BM_BuildDrawListsCached)->Unit(benchmark::kMicrosecond);

// Reference: copying the same vertices and indices into the same buffers.
void BM_CopySameVertexData(benchmark::State& state) {
    Screen300 s;
    std::vector<CanvasDrawList> lists;
    CanvasDrawing::Build(lists);
    const CanvasDrawList& src = lists.at(0);
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    for (auto _ : state) {
        vertices.assign(src.vertices.begin(), src.vertices.end());
        indices.assign(src.indices.begin(), src.indices.end());
        benchmark::DoNotOptimize(vertices.data());
        benchmark::DoNotOptimize(indices.data());
    }
    state.counters["vertices"] = static_cast<double>(src.vertices.size());
}
BENCHMARK(BM_CopySameVertexData)->Unit(benchmark::kMicrosecond);

// The race's HUD as the autoplay bot sees it: seven canvases through one UI camera, four of them
// empty; the lower one holds a panel in a canvas group with six buttons and their labels, a
// progress bar that changes size every frame and a two-item row laid out by a horizontal group,
// the upper one a rank and a gauge.
struct Hud {
    vessa::testing::World world;
    RectTransform* bar = nullptr;
    float progress = 0;
    explicit Hud(bool finger) {
        Screen::SetResolution(720, 1280);
        Figment& camObject = world.Spawn("UICamera");
        auto& cam = camObject.AddComponent<Camera>();
        camObject.transform().SetPosition({0, 0, -1000});
        vessa::testing::CreateEventSystem();
        std::vector<Canvas*> canvases;
        const char* names[] = {"Bottom", "BottomRise", "Middle", "Top", "TopRise", "Upper", "Notice"};
        for (int i = 0; i < 7; ++i) {
            Canvas& c = vessa::testing::CreateCanvas(names[i], i);
            c.SetRenderMode(RenderMode::ScreenSpaceCamera);
            c.SetWorldCamera(&cam);
            auto& scaler = c.figment().AddComponent<CanvasScaler>();
            scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
            scaler.referenceResolution = {720, 1280};
            c.figment().AddComponent<CanvasGroup>();
            canvases.push_back(&c);
        }
        using vessa::testing::CreateUIObject;
        auto& panel = CreateUIObject("HudPanel", canvases[0]->transform(), {720, 1280});
        panel.AddComponent<CanvasGroup>();
        for (int i = 0; i < 6; ++i) {
            auto& btn = CreateUIObject("Btn" + std::to_string(i), panel.transform(), {150, 150},
                                       {-300.f + static_cast<float>(i) * 120.f, -500.f});
            btn.AddComponent<Image>();
            btn.AddComponent<Button>();
            auto& label = CreateUIObject("Txt", btn.transform(), {150, 40});
            auto& t = label.AddComponent<Inkline>();
            t.SetText("x" + std::to_string(i));
            t.SetRaycastTarget(false);
        }
        auto& track = CreateUIObject("Progress", panel.transform(), {600, 20}, {0, 560});
        track.AddComponent<Image>().SetRaycastTarget(false);
        auto& fill = CreateUIObject("Fill", track.transform(), {0, 20});
        fill.AddComponent<Image>().SetRaycastTarget(false);
        bar = &static_cast<RectTransform&>(fill.transform());
        auto& row = CreateUIObject("Row", panel.transform(), {400, 100}, {0, 300});
        row.AddComponent<HorizontalLayoutGroup>();
        for (int i = 0; i < 2; ++i) CreateUIObject("Item" + std::to_string(i), row.transform(), {100, 100}).AddComponent<Image>();
        auto& rank = CreateUIObject("Rank", canvases[3]->transform(), {200, 80}, {-250, 580});
        rank.AddComponent<Image>();
        CreateUIObject("RankText", rank.transform(), {200, 80}).AddComponent<Inkline>().SetText("1/6");
        auto& gauge = CreateUIObject("Gauge", canvases[3]->transform(), {200, 200}, {250, -500});
        gauge.AddComponent<Image>();
        CreateUIObject("Needle", gauge.transform(), {10, 90}).AddComponent<Image>().SetRaycastTarget(false);
        if (finger) Input::PressFinger(0, {360, 700});
        world.Step(2);
    }
    void Frame() {
        progress = progress >= 600.f ? 0.f : progress + 1.f;
        bar->SetSizeDelta({progress, 20});
        world.Step();
    }
};

// The frame with the finger held: the event system places and lays out the canvases, raycasts
// the finger into each of them, and the buttons check their groups.
void BM_HudFrameFingerHeld(benchmark::State& state) {
    Hud hud(true);
    for (auto _ : state) hud.Frame();
}
BENCHMARK(BM_HudFrameFingerHeld)->Unit(benchmark::kMicrosecond);

// Reference: the same frame with no finger (the canvases' layouts only).
void BM_HudFrameNoFinger(benchmark::State& state) {
    Hud hud(false);
    for (auto _ : state) hud.Frame();
}
BENCHMARK(BM_HudFrameNoFinger)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
