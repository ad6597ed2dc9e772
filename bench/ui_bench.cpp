// A scrolled list's redraw: one position change of a 1000-item list in a 250-unit viewport (the
// scroller's listener, the start-index search and the cell pass over the drawn cells), beside a
// reference that only writes the drawn cells' local positions, measured in the same run. Items
// are drawn cells. "allocs" counts heap allocations per redraw once the pools have settled.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/testing/UIDriver.h"
#include "engine/testing/World.h"
#include "ui/scroll/UIScrollRect.h"

namespace {

struct Item : vessa::reflect::Dynamic {};

class Cell : public BrindleUI::ScrollCell {
public:
    int index = -1;
    void UpdateContent(int i, vessa::reflect::Dynamic*) override { index = i; }
};
}  // namespace


static void BM_ReferencePlaceCells(benchmark::State& state) {
    vessa::testing::World world;
    auto& canvas = vessa::testing::CreateCanvas();
    std::vector<vessa::Transform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&vessa::testing::CreateUIObject("Cell", canvas.transform()).transform());
    float p = 0;
    for (auto _ : state) {
        p += 7;
        for (size_t i = 0; i < cells.size(); ++i) cells[i]->SetLocalPosition({0, p - 100.f * static_cast<float>(i), 0});
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cells.size()));
}

static void BM_ListRedraw(benchmark::State& state) {
    vessa::testing::World world;
    auto& canvas = vessa::testing::CreateCanvas();
    auto& root = vessa::testing::CreateUIObject("List", canvas.transform(), {300, 250});
    auto& scroller = root.AddComponent<BrindleUI::Scroller>();
    scroller.viewport = &vessa::RectTransform::Ensure(root);
    auto& view = root.AddComponent<BrindleUI::UIScrollRect>();
    view._cellContainer = &vessa::RectTransform::Ensure(root);
    view.FixScroller();
    view.Initialize([&]() -> BrindleUI::IScrollCell* {
        return &vessa::testing::CreateUIObject("Cell", root.transform()).AddComponent<Cell>();
    });
    auto items = std::make_shared<BrindleUI::ScrollItemList>();
    for (int i = 0; i < 1000; ++i) items->push_back(std::make_shared<Item>());
    view.UpdateData(items);
    float p = 0;
    for (int i = 0; i < 2000; ++i) scroller.JumpToScrollPosition(p += 7);  // settle the pools
    p = 0;
    long before = g_allocs.load();
    int64_t drawn = 0;
    for (auto _ : state) {
        p += 7;
        if (p > 99000) p = 0;
        scroller.JumpToScrollPosition(p);
        drawn += 5;
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(g_allocs.load() - before),
                                                  benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(drawn);
}

BENCHMARK(BM_ReferencePlaceCells);
BENCHMARK(BM_ListRedraw);
BENCHMARK_MAIN();
