// Building the UI draw lists of a screen of 300 widgets (100 buttons with a label, 100 filled
// bars, 100 icons under a mask), beside a plain copy of the same vertex data in the same run.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasDrawList.h"
#include "engine/canvas/Mask.h"
#include "engine/canvas/testing/UIDriver.h"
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

}  // namespace

BENCHMARK_MAIN();
