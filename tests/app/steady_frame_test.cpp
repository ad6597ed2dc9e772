// Heap allocations in frames that should need none: the steady frames of a race in progress on
// the shipped content (riding, no trigger message that frame) and the level scene idle before a
// race. Counted by replacing the global operator new.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/AllocationCounter.h"

#include "app/RaceHarness.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/testing/World.h"
#include "game/racing/LevelManager.h"
#include "game/racing/racers/BaseCharacterController.h"

namespace {

using Harrowdale::App::HarnessOptions;
using Harrowdale::App::RaceHarness;

// Counts the trigger messages its racer receives: a frame with one is an event (a hit, a belt),
// which may start routines or sound; the frames between are the steady ones.
class TriggerCount : public vessa::Behaviour {
public:
    static inline long messages = 0;
    void OnTriggerEnter(vessa::Collider&) override { ++messages; }
    void OnTriggerExit(vessa::Collider&) override { ++messages; }
};

// Allocations made by each of `frames` frames; -1 for a frame with a trigger message.
std::vector<long> AllocationsPerFrame(int frames) {
    std::vector<long> counts;
    counts.reserve(frames);
    for (int i = 0; i < frames; ++i) {
        long before = g_allocs.load(), messages = TriggerCount::messages;
        vessa::Engine::Step(1);
        counts.push_back(TriggerCount::messages != messages ? -1 : g_allocs.load() - before);
    }
    return counts;
}

std::string Show(const std::vector<long>& counts) {
    std::string out;
    for (long c : counts) out += std::to_string(c) + " ";
    return out;
}

// Allocations in the steady frames, and how many steady frames there were.
long Sum(const std::vector<long>& counts, int* steady = nullptr) {
    long n = 0;
    int frames = 0;
    for (long c : counts)
        if (c >= 0) n += c, ++frames;
    if (steady) *steady = frames;
    return n;
}

}  // namespace

TEST(SteadyFrames, IdleLevelAndRaceInProgressAllocateNothing) {
#if defined(__SANITIZE_ADDRESS__)
    // Under AddressSanitizer routine frames are not pooled (so that a frame used after its end is
    // caught): every routine started allocates there by design.
    GTEST_SKIP() << "routine frames are not pooled under AddressSanitizer";
#endif
    vessa::testing::World world;
    vessa::Debug::SetFilter(vessa::LogLevel::Warning);
    vessa::testing::TempDir data;
    vessa::Random::InitState(3);
    HarnessOptions o;
    o.assetDir = HARROWDALE_ASSET_DIR;
    o.dataDir = data.path();
    RaceHarness harness(o);
    harness.Boot();

    AllocationsPerFrame(30);  // buffers grow to their working size
    auto idle = AllocationsPerFrame(60);
    EXPECT_EQ(Sum(idle), 0) << "idle level frames: " << Show(idle);

    // A whole race first: routine frames, pools and scratch lists reach their working size; the
    // second race (the next-level path) is the one measured, a second of riding after five.
    harness.RunFirst(1);
    harness.PrepareNext();
    for (const auto& racer : LevelManager::Instance()->allBaseCharacterControllerArray)
        racer->figment().AddComponent<TriggerCount>();
    harness.StartRace();
    AllocationsPerFrame(300);
    ASSERT_FALSE(harness.Settled());
    auto racing = AllocationsPerFrame(60);
    ASSERT_FALSE(harness.Settled());
    int steady = 0;
    EXPECT_EQ(Sum(racing, &steady), 0) << "race frames (-1: a trigger message): " << Show(racing);
    EXPECT_GT(steady, 40);

    // A finger held on the road and moved, as a rider steers: the UI's pointer pass (raycasts,
    // hover, drag) allocates nothing either.
    const vessa::Vector2 centre{vessa::Screen::width() * 0.5f, vessa::Screen::height() * 0.4f};
    vessa::Input::PressFinger(0, centre);
    for (int i = 0; i < 30; ++i) {
        vessa::Input::MoveFinger(0, centre + vessa::Vector2{float(i % 7) * 6.f, 0.f});
        vessa::Engine::Step(1);
    }
    std::vector<long> steering;
    for (int i = 0; i < 30 && !harness.Settled(); ++i) {
        vessa::Input::MoveFinger(0, centre + vessa::Vector2{float(i % 7) * 6.f, 0.f});
        long before = g_allocs.load(), messages = TriggerCount::messages;
        vessa::Engine::Step(1);
        steering.push_back(TriggerCount::messages != messages ? -1 : g_allocs.load() - before);
    }
    vessa::Input::ReleaseFinger(0);
    EXPECT_EQ(Sum(steering), 0) << "frames with a finger held (-1: a trigger message): " << Show(steering);
}