// Event delivery: one publish to N handlers through the event kit, beside a plain loop over N
// std::function handlers, measured in the same run. Items are handler calls, so the two rates
// compare per handler. "allocs" counts heap allocations per publish once the handler set has
// settled (the first publish after a change builds the snapshot).
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/testing/World.h"
#include "framework/event/EventKit.h"

namespace {
struct Message {
    int value;
};
}  // namespace


static void BM_PlainFunctionLoop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    long sum = 0;
    std::vector<std::function<void(const Message&)>> handlers;
    for (int i = 0; i < n; ++i) handlers.emplace_back([&sum](const Message& m) { sum += m.value; });
    Message m{1};
    for (auto _ : state) {
        for (auto& h : handlers) h(m);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PlainFunctionLoop)->Arg(1)->Arg(8)->Arg(64);

static void BM_EventKitPublish(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    vessa::testing::World world;
    long sum = 0;
    std::vector<BrindleEvent::ProxyPtr> proxies;
    for (int i = 0; i < n; ++i)
        proxies.push_back(BrindleEvent::Proxy<Message>([&sum](const Message& m) { sum += m.value; }));
    BrindleEvent::EventKit::NewOperation(proxies);
    Message m{1};
    BrindleEvent::EventKit::Publish(m);  // builds the snapshot
    const long before = g_allocs.load();
    for (auto _ : state) {
        BrindleEvent::EventKit::Publish(m);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(g_allocs.load() - before) /
                                                  static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_EventKitPublish)->Arg(1)->Arg(8)->Arg(64);

BENCHMARK_MAIN();
