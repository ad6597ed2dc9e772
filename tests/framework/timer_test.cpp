/*
 * Checks frame and time based waits, two kinds of singleton and a queue that runs commands one
 * after another. The timer and singleton tests need a world, whose steps drive the ticks; the
 * queue tests need none, because a command's own completion report moves the queue on. Many
 * expectations depend on order within a tick: due timers run first, in the order they were added,
 * and the manager's event is raised after them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Figment.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "framework/utils/MonoSingleton.h"
#include "framework/utils/SingletonMono.h"
#include "framework/utils/TaskCommand.h"
#include "framework/utils/TimerManager.h"

using namespace BrindleUtils;

TEST(TimerManager, ZeroDelayRunsAtOnce) {
    vessa::testing::World world;
    auto& timers = TimerManager::Instance();
    int runs = 0;
    // A wait of zero or less runs its action inside the call, so the returned handle is already
    // complete and nothing is left active.
    auto a = timers.WaitUpdateTimeToDo(0, [&] { ++runs; });
    auto b = timers.WaitFrameToDo(0, [&] { ++runs; });
    auto c = timers.WaitFixedUpdateTimeToDo(-1, [&] { ++runs; });
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(a->IsComplete && b->IsComplete && c->IsComplete);
    EXPECT_EQ(timers.ActiveCount(), 0u);
}

TEST(TimerManager, ScaledAndUnscaledSeconds) {
    vessa::testing::World world;
    vessa::Engine::SetFrameDelta(0.2f);
    auto& timers = TimerManager::Instance();
    int ticksScaled = 0, ticksUnscaled = 0, frame = 0;
    bool scaled = false, unscaled = false;
    timers.UpdateEvent.Add([&] {
        ++frame;
        if (!scaled) ++ticksScaled;
        if (!unscaled) ++ticksUnscaled;
    });
    // Time is gathered in steps of 0.2 s, so 0.5 s is first passed at 0.6, in the third frame. A
    // wait ends on the first tick that reaches it, not at the exact moment.
    timers.WaitUpdateTimeToDo(0.5f, [&] { scaled = true; });
    world.Step(2);  // 0.2, 0.4
    EXPECT_FALSE(scaled);
    world.Step();  // 0.6
    EXPECT_TRUE(scaled);
    EXPECT_EQ(ticksScaled, 2);  // fired in the third tick, before its event

    // At scale 0 the scaled wait gathers no time however many frames pass, while the unscaled one
    // still gets through its 0.5 s within the ten frames.
    vessa::Time::SetTimeScale(0);
    bool frozen = false;
    timers.WaitUpdateTimeToDo(0.5f, [&] { frozen = true; });
    timers.WaitUnScaleUpdateTimeToDo(0.5f, [&] { unscaled = true; });
    world.Step(10);
    EXPECT_FALSE(frozen);
    EXPECT_TRUE(unscaled);
}

TEST(TimerManager, PhysicsStepSeconds) {
    vessa::testing::World world;
    auto& timers = TimerManager::Instance();
    int steps = 0;
    timers.FixedUpdateEvent.Add([&] { ++steps; });
    int firedAtStep = -1, unscaledAtStep = -1;
    // The event that counts steps is raised after the timers, so steps does not yet include the
    // current one and 1 is added. The same correction is used for frames in the next test.
    timers.WaitFixedUpdateTimeToDo(0.1f, [&] { firedAtStep = steps + 1; });
    timers.WaitUnScaleFixedUpdateTimeToDo(0.1f, [&] { unscaledAtStep = steps + 1; });
    // Both values start at -1, meaning not fired yet. The limit of 60 keeps a timer that never
    // fires from hanging the test.
    world.StepUntil([&] { return firedAtStep > 0 && unscaledAtStep > 0; }, 60);
    // Steps of 0.02 s: the fifth sums to 0.1 (within float rounding, the fifth or sixth).
    EXPECT_GE(firedAtStep, 5);
    EXPECT_LE(firedAtStep, 6);
    EXPECT_EQ(unscaledAtStep, firedAtStep);
}

TEST(TimerManager, FramesOrderCancellationAndScheduleFromAnAction) {
    vessa::testing::World world;
    auto& timers = TimerManager::Instance();
    std::vector<std::string> log;
    int frame = 0;
    timers.UpdateEvent.Add([&] { ++frame; });
    timers.WaitFrameToDo(2, [&] { log.push_back("two@" + std::to_string(frame + 1)); });
    timers.WaitFrameToDo(1, [&] {
        log.push_back("one@" + std::to_string(frame + 1));
        // Scheduled while frame 1 is being processed, a wait of one frame is due in frame 2, not
        // in the same tick. It is logged after "two", which was added earlier.
        timers.WaitFrameToDo(1, [&] { log.push_back("nested@" + std::to_string(frame + 1)); });
    });
    timers.WaitFrameToDo(1, [&] { log.push_back("one-b@" + std::to_string(frame + 1)); });
    auto cancelled = timers.WaitFrameToDo(1, [&] { log.push_back("cancelled"); });
    // Clearing drops the action, not the timer: IsClear is set at once, but the entry still runs
    // out its wait, then counts as complete and leaves the active list.
    cancelled->ClearAction();
    EXPECT_TRUE(cancelled->IsClear);
    world.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"one@1", "one-b@1", "two@2", "nested@2"}));
    EXPECT_TRUE(cancelled->IsComplete);
    EXPECT_EQ(timers.ActiveCount(), 0u);
}

TEST(TimerManager, AFailingActionEndsTheTickAndNeverRunsAgain) {
    vessa::testing::World world;
    auto& timers = TimerManager::Instance();
    int failures = 0, later = 0, events = 0;
    timers.UpdateEvent.Add([&] { ++events; });
    timers.WaitFrameToDo(1, [&] {
        ++failures;
        // The exception leaves the tick, so neither the second timer nor the event is reached in
        // that frame. In the next frame both run, but this action does not, so its timer must
        // already be spent when the action throws.
        throw std::runtime_error("fail");
    });
    timers.WaitFrameToDo(1, [&] { ++later; });
    world.Step();  // the engine logs the failure
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(events, 0);
    world.Step();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(events, 1);
}

namespace {
// Adds nothing to the base, so the test sees the base's own behaviour.
class Lone : public BrindleUtils::MonoSingleton<Lone> {};
class Placed : public SingletonMono<Placed> {
public:
    int awakeAfterBase = 0;
    void Awake() override {
        // The base has to run first, as it decides which instance is kept. For a duplicate it
        // returns normally, so code after this call runs on an object that is about to be
        // destroyed.
        SingletonMono::Awake();
        ++awakeAfterBase;
    }
};
}  // namespace

TEST(Singletons, MonoSingletonIsMadeOnFirstUse) {
    vessa::testing::World world;
    EXPECT_FALSE(Lone::HasInstance());
    // Asked twice to show that the question itself does not create the instance.
    EXPECT_FALSE(Lone::HasInstance());
    Lone& a = Lone::Instance();
    EXPECT_EQ(&a, &Lone::Instance());
    EXPECT_EQ(a.figment().name(), "Lone");
    EXPECT_FALSE(a.figment().keptAcrossScenes());  // the base does not keep it; subclasses' Init do
    EXPECT_TRUE(TimerManager::Instance().figment().keptAcrossScenes());
    // The object is gone once the frame has been stepped, and the next Instance() call makes a new
    // one.
    vessa::Object::Destroy(&a.figment());
    world.Step();
    EXPECT_FALSE(Lone::HasInstance());
    EXPECT_NE(&Lone::Instance(), nullptr);
}

TEST(Singletons, SceneSingletonKeepsTheFirst) {
    vessa::testing::World world;
    // Unlike MonoSingleton this one is not made on demand: Instance() is a pointer and stays null
    // until a component in the scene wakes.
    EXPECT_EQ(Placed::Instance(), nullptr);
    auto& first = world.Spawn("first").AddComponent<Placed>();
    auto& second = world.Spawn("second").AddComponent<Placed>();
    EXPECT_EQ(second.awakeAfterBase, 1);  // the subclass's own code still runs
    // A Ref can still be tested after its object is destroyed. The plain reference second must not
    // be used after the step.
    vessa::Ref<vessa::Figment> secondObject(&second.figment());
    world.Step();
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(Placed::Instance(), &first);
    EXPECT_TRUE(first.figment().keptAcrossScenes());
}

namespace {
class Step : public BrindleUtils::TaskCommand {
public:
    // In the initializer list the names in parentheses are the parameters, so the member reference
    // binds to the caller's vector, which has to outlive the command.
    Step(std::vector<std::string>& log, std::string name, bool atOnce) : log(log), name(std::move(name)), atOnce(atOnce) {}
    std::vector<std::string>& log;
    std::string name;
    bool atOnce;
    void OnExecute() override {
        log.push_back("start " + name);
        if (atOnce) {
            NoticeComplete();
            NoticeComplete();  // a second report does nothing
        }
    }
};
}  // namespace

TEST(TaskCommandQueue, ReportsProgressAndRunsOneAfterAnother) {
    std::vector<std::string> log;
    auto first = std::make_shared<Step>(log, "1", false);
    auto second = std::make_shared<Step>(log, "2", true);
    auto third = std::make_shared<Step>(log, "3", false);
    TaskCommandQueue queue;
    queue.Add(first);
    queue.Add(second);
    queue.Add(third);
    // Progress is reported once before the first command starts and again after each completion,
    // before the next start. Completing command 1 therefore also runs command 2, which finishes
    // within its own start, and then starts command 3, all inside that one call.
    queue.Execute([&] { log.push_back("done"); },
                  [&](float p) { log.push_back(std::to_string(queue.CompleteTaskCount) + "/3 " + std::to_string(p)); });
    EXPECT_EQ(log, (std::vector<std::string>{"0/3 0.000000", "start 1"}));
    first->NoticeComplete();
    // Must not count again: with two of three already complete, another count would report 3/3
    // while command 3 is still running.
    first->NoticeComplete();
    third->NoticeComplete();
    EXPECT_EQ(log, (std::vector<std::string>{"0/3 0.000000", "start 1", "1/3 0.333333", "start 2", "2/3 0.666667",
                                             "start 3", "3/3 1.000000", "done"}));

    std::vector<float> progress;
    bool done = false;
    TaskCommandQueue empty;
    // With nothing to run, the queue reports full progress once and finishes inside Execute, with
    // no division by a count of zero.
    empty.Execute([&] { done = true; }, [&](float p) { progress.push_back(p); });
    EXPECT_TRUE(done);
    EXPECT_EQ(progress, (std::vector<float>{1.f}));
}

namespace {
// Completes when told to, frames after its start; notes whether it is still alive then.
class LaterStep : public BrindleUtils::TaskCommand {
public:
    // The token is owned by the command alone, so the caller's weak pointer expires exactly when
    // the command is destroyed, without keeping it alive.
    explicit LaterStep(std::weak_ptr<int>& alive) : token_(std::make_shared<int>(1)) { alive = token_; }
    // Shared by all instances: each command that starts replaces the previous one's function.
    static inline std::function<void()> finish;
    void OnExecute() override {
        // Captures a plain pointer on purpose: an owning one would keep the command alive and hide
        // a queue that let go too early.
        finish = [this] { NoticeComplete(); };
    }

private:
    std::shared_ptr<int> token_;
};
}  // namespace

// The queue is the only owner of its commands: one that completes after its start returned must
// still be there when it reports.
TEST(TaskCommandQueue, KeepsARunningCommandAliveUntilItCompletes) {
    std::weak_ptr<int> firstAlive, secondAlive;
    bool done = false;
    std::vector<float> progress;
    {
        TaskCommandQueue queue;
        queue.Add(std::make_shared<LaterStep>(firstAlive));
        queue.Add(std::make_shared<LaterStep>(secondAlive));
        queue.Execute([&] { done = true; }, [&](float p) { progress.push_back(p); });
        ASSERT_FALSE(firstAlive.expired()) << "the running command was freed before it completed";
        // Called through a copy, because completing the first command starts the second, which
        // assigns to finish. Calling the static directly would destroy the function while it is
        // still running.
        auto finishFirst = LaterStep::finish;
        finishFirst();
        EXPECT_TRUE(firstAlive.expired()) << "a completed command is let go";
        EXPECT_FALSE(secondAlive.expired());
        auto finishSecond = LaterStep::finish;
        finishSecond();
        EXPECT_TRUE(secondAlive.expired());
        // The stored function points at a command that no longer exists, and as a static it would
        // outlast the test.
        LaterStep::finish = nullptr;
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(progress, (std::vector<float>{0.f, 0.5f, 1.f}));
}
