// The frame loop's own cost: one Update over many behaviours, and one routine resume, each beside
// a plain virtual-call loop over the same number of objects, measured in the same run.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <memory>
#include <vector>

#include "engine/core/Figment.h"
#include "engine/testing/World.h"

namespace {
struct Plain {
    virtual ~Plain() = default;
    virtual void Update() = 0;
};
struct PlainCounter : Plain {
    int n = 0;
    void Update() override { ++n; }
};
class Counter : public vessa::Behaviour {
public:
    int n = 0;
    void Update() override { ++n; }
    vessa::Routine Loop() {
        for (;;) {
            ++n;
            co_await vessa::WaitForNextFrame{};
        }
    }
};
constexpr int kCount = 10000;
}  // namespace

static void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<Plain>> items;
    for (int i = 0; i < kCount; ++i) items.push_back(std::make_unique<PlainCounter>());
    for (auto _ : state)
        for (auto& p : items) p->Update();
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainVirtualLoop);

// The same loop over objects spread through memory as behaviours are (each one beside its scene
// object and transform, about 600 bytes apart).
struct PaddedCounter : Plain {
    int n = 0;
    char pad[600];
    void Update() override { ++n; }
};
static void BM_PlainVirtualLoopSpread(benchmark::State& state) {
    std::vector<std::unique_ptr<Plain>> items;
    for (int i = 0; i < kCount; ++i) items.push_back(std::make_unique<PaddedCounter>());
    for (auto _ : state)
        for (auto& p : items) p->Update();
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainVirtualLoopSpread);

// A whole frame with nothing but 10,000 behaviours to update (the per-behaviour figure is what
// counts; the frame's fixed costs are shared by all of them).
static void BM_FrameUpdate10000Behaviours(benchmark::State& state) {
    vessa::testing::World world;
    for (int i = 0; i < kCount; ++i) vessa::Figment::Create("b")->AddComponent<Counter>();
    world.Step();
    vessa::Engine::clock().fixedDelta = 0;  // no fixed steps: measure the Update pass
    for (auto _ : state) world.Step();
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FrameUpdate10000Behaviours);

// A frame of 10,000 behaviours of which nine in ten are stood down by `standDown` before the
// timed frames. Items are the behaviours still updated.
template <class F> static void FrameWithOneInTenUpdated(benchmark::State& state, F standDown) {
    vessa::testing::World world;
    std::vector<Counter*> all;
    for (int i = 0; i < kCount; ++i) all.push_back(&vessa::Figment::Create("b")->AddComponent<Counter>());
    world.Step();
    for (int i = 0; i < kCount; ++i)
        if (i % 10 != 0) standDown(*all[static_cast<size_t>(i)]);
    world.Step();
    vessa::Engine::clock().fixedDelta = 0;
    for (auto _ : state) world.Step();
    state.SetItemsProcessed(state.iterations() * kCount / 10);
}

// The same frame with nine behaviours in ten disabled, as most of a game's screens are while it
// races: a pass costs what the running ones cost.
static void BM_FrameUpdate1000Of10000Behaviours(benchmark::State& state) {
    FrameWithOneInTenUpdated(state, [](Counter& c) { c.SetEnabled(false); });
}
BENCHMARK(BM_FrameUpdate1000Of10000Behaviours);

// The same again with the nine in ten enabled but idle in the update pass (graphics between
// fades): it should cost what the disabled row costs.
static void BM_FrameUpdate1000Of10000BehavioursIdle(benchmark::State& state) {
    FrameWithOneInTenUpdated(state, [](Counter& c) { vessa::Engine::SetUpdateIdle(&c, true); });
}
BENCHMARK(BM_FrameUpdate1000Of10000BehavioursIdle);

// The reference for a routine resume: bare coroutines, each resumed from a list of handles, with
// no owner, no waiting rule and no bookkeeping beside the frame.
namespace {
struct BareTask {
    struct promise_type {
        BareTask get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};
BareTask BareLoop(int& n) {
    for (;;) {
        ++n;
        co_await std::suspend_always{};
    }
}
}  // namespace
static void BM_BareCoroutineResume10000(benchmark::State& state) {
    int n = 0;
    std::vector<std::coroutine_handle<BareTask::promise_type>> handles;
    for (int i = 0; i < kCount; ++i) handles.push_back(BareLoop(n).handle);
    for (auto h : handles) h.resume();
    for (auto _ : state)
        for (auto h : handles) h.resume();
    benchmark::DoNotOptimize(n);
    for (auto h : handles) h.destroy();
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_BareCoroutineResume10000);

static void BM_RoutineResume10000(benchmark::State& state) {
    vessa::testing::World world;
    std::vector<Counter*> cs;
    auto* f = vessa::Figment::Create("r");
    auto& c = f->AddComponent<Counter>();
    for (int i = 0; i < kCount; ++i) c.StartRoutine(c.Loop());
    world.Step();
    vessa::Engine::clock().fixedDelta = 0;
    c.SetEnabled(false);  // only the routines run
    for (auto _ : state) world.Step();
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_RoutineResume10000);

BENCHMARK_MAIN();
