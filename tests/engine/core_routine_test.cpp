/*
 * Checks when routines and delayed calls run, stop and release what they hold. The probes start
 * coroutines through StartRoutine, which runs the first step at once; stepping the world then
 * resumes them where their wait ends. They leave counts or trace entries behind, and
 * Engine::RoutineCount tells whether a finished or stopped routine is really gone.
 */
#include <gtest/gtest.h>

#include "engine/core/Figment.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"

using namespace vessa;

namespace {
class StepProbe : public Behaviour {
public:
    int steps = 0;
    std::vector<std::string> trace;
    bool inUpdate = false;
    void Update() override { trace.push_back("Update"); }
    void LateUpdate() override { trace.push_back("LateUpdate"); }
    void OnGUI() override { trace.push_back("OnGUI"); }

    Routine CountSteps() {
        ++steps;
        co_await WaitForNextFrame{};
        ++steps;
        co_await WaitForNextFrame{};
        ++steps;
    }
    Routine EndOfFrame() {
        trace.push_back("first");
        co_await WaitForEndOfFrame{};
        trace.push_back("end");
    }
    // The frame number goes into the mark, so the test can tell the exact frame of the resume. The
    // '@' sets marks apart from the callback names in the same trace.
    Routine Seconds(double s) {
        co_await WaitForSeconds(s);
        trace.push_back("seconds@" + std::to_string(Time::frameCount()));
    }
    Routine Frames(int n) {
        co_await WaitForFrames(n);
        trace.push_back("frames@" + std::to_string(Time::frameCount()));
    }
    Routine Inner() {
        trace.push_back("inner1");
        co_await WaitForNextFrame{};
        trace.push_back("inner2");
    }
    Routine Outer() {
        trace.push_back("outer1");
        co_await Inner();
        trace.push_back("outer2");
    }
    Routine Forever() {
        for (;;) {
            ++steps;
            co_await WaitForNextFrame{};
        }
    }
    // Stops its routines while one of them is executing. The coroutine's frame has to last until
    // the next co_await suspends it, and the second increment must never run.
    Routine StopsItself() {
        ++steps;
        StopAllRoutines();
        co_await WaitForNextFrame{};
        ++steps;
    }
};
}  // namespace

TEST(Routine, FirstStepRunsBeforeStartReturns) {
    vessa::testing::World world;
    auto& probe = world.Spawn("probe").AddComponent<StepProbe>();
    probe.StartRoutine(probe.CountSteps());
    EXPECT_EQ(probe.steps, 1);
    world.Step();
    EXPECT_EQ(probe.steps, 2);
    world.Step();
    EXPECT_EQ(probe.steps, 3);
    EXPECT_EQ(Engine::RoutineCount(), 0u);
}

TEST(Routine, EachWaitResumesAtItsPoint) {
    vessa::testing::World world;
    auto& probe = world.Spawn("probe").AddComponent<StepProbe>();
    world.Step();  // started
    probe.trace.clear();
    probe.StartRoutine(probe.EndOfFrame());
    world.Step();
    // WaitForEndOfFrame resumes in the same frame, after OnGUI.
    EXPECT_EQ(probe.trace, (std::vector<std::string>{"first", "Update", "LateUpdate", "OnGUI", "end"}));

    probe.trace.clear();
    int64_t f0 = Time::frameCount();
    probe.StartRoutine(probe.Seconds(0.5));  // 30 frames at 60 fps
    probe.StartRoutine(probe.Frames(3));
    world.Step(40);
    std::vector<std::string> marks;
    for (auto& t : probe.trace)
        if (t.find('@') != std::string::npos) marks.push_back(t);
    EXPECT_EQ(marks, (std::vector<std::string>{"frames@" + std::to_string(f0 + 3), "seconds@" + std::to_string(f0 + 30)}));
}

TEST(Routine, NestedRoutineRunsThenResumesParent) {
    vessa::testing::World world;
    auto& probe = world.Spawn("probe").AddComponent<StepProbe>();
    probe.StartRoutine(probe.Outer());
    EXPECT_EQ(probe.trace, (std::vector<std::string>{"outer1", "inner1"}));
    world.Step();
    std::vector<std::string> marks;
    // Picks out "inner" and "outer"; none of the callback names contains "er". The parent's
    // "outer2" comes in the same step as "inner2", so no frame is lost when a nested routine ends.
    for (auto& t : probe.trace)
        if (t.find("er") != std::string::npos) marks.push_back(t);
    EXPECT_EQ(marks, (std::vector<std::string>{"outer1", "inner1", "inner2", "outer2"}));
}

TEST(Routine, StopByHandleStopAllDeactivationAndDestruction) {
    vessa::testing::World world;
    auto& f = world.Spawn("probe");
    auto& probe = f.AddComponent<StepProbe>();
    auto h = probe.StartRoutine(probe.Forever());
    world.Step(2);
    // One step inside StartRoutine and one for each of the two frames.
    EXPECT_EQ(probe.steps, 3);
    probe.StopRoutine(h);
    EXPECT_FALSE(probe.IsRoutineRunning(h));
    world.Step(2);
    EXPECT_EQ(probe.steps, 3);

    probe.StartRoutine(probe.Forever());
    f.SetActive(false);
    EXPECT_EQ(Engine::RoutineCount(), 0u) << "deactivation stops routines";
    f.SetActive(true);
    probe.StartRoutine(probe.Forever());
    // Disabling the component and deactivating its object differ here: only the second ends its
    // routines.
    probe.SetEnabled(false);
    EXPECT_EQ(Engine::RoutineCount(), 1u) << "disabling the component alone does not";
    probe.StopAllRoutines();
    EXPECT_EQ(Engine::RoutineCount(), 0u);

    probe.SetEnabled(true);
    probe.StartRoutine(probe.Forever());
    Object::Destroy(&f);
    world.Step();
    EXPECT_EQ(Engine::RoutineCount(), 0u);
}

TEST(Routine, StoppingFromInsideItsOwnStepIsSafe) {
    vessa::testing::World world;
    auto& probe = world.Spawn("probe").AddComponent<StepProbe>();
    probe.StartRoutine(probe.StopsItself());
    world.Step(2);
    EXPECT_EQ(probe.steps, 1);
    EXPECT_EQ(Engine::RoutineCount(), 0u);
}

TEST(Invoke, DelayedCallsRunOnceAndCancel) {
    vessa::testing::World world;
    auto& probe = world.Spawn("probe").AddComponent<StepProbe>();
    int calls = 0, repeats = 0;
    probe.Invoke([&] { ++calls; }, 0.1f);
    probe.InvokeRepeating([&] { ++repeats; }, 0.f, 0.25f);
    // At 60 frames a second, 5 frames are about 0.083 s, short of 0.1; two more make about 0.117
    // s, so the call has run by then.
    world.Step(5);
    EXPECT_EQ(calls, 0);
    world.Step(2);
    EXPECT_EQ(calls, 1);
    world.Step(60);
    EXPECT_EQ(calls, 1);
    // By now 67 frames, about 1.12 s, have passed. Repeats at 0, 0.25, 0.5, 0.75 and 1 s would
    // make five; the check leaves room for one less.
    EXPECT_GE(repeats, 4);
    probe.CancelInvoke();
    int before = repeats;
    world.Step(60);
    EXPECT_EQ(repeats, before);
}

namespace {
class UntilProbe : public Behaviour {
public:
    int resumed = 0;
    // The flag is taken by value, so the coroutine's frame owns a share of it across the wait. The
    // predicate holds another, and the test expects its own to be the last one left.
    Routine WaitFor(std::shared_ptr<bool> flag) {
        auto ready = [flag] { return *flag; };
        co_await WaitUntil(ready);
        ++resumed;
    }
};
}  // namespace

TEST(Routine, WaitUntilResumesAfterThePredicateHoldsAndKeepsItsCaptures) {
    vessa::testing::World world;
    auto& probe = world.Spawn("probe").AddComponent<UntilProbe>();
    auto flag = std::make_shared<bool>(false);
    probe.StartRoutine(probe.WaitFor(flag));
    world.Step(3);
    EXPECT_EQ(probe.resumed, 0);
    *flag = true;
    world.Step();
    EXPECT_EQ(probe.resumed, 1);
    EXPECT_EQ(flag.use_count(), 1) << "the predicate and its captures are released with the routine";
}
