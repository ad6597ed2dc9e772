// The sequential UI operation queue: synchronous and asynchronous operations, status reports
// and interruption.
#include "tests/ui/TestSupport.h"

using namespace BrindleUI;

namespace {
// `world` has to stay declared before `queue`: members are initialized in declaration order, and
// Make() spawns the queue's object in that world.
struct QueueWorld {
    vessa::testing::World world;
    UIOperationQueue& queue = Make();
    UIOperationQueue& Make() {
        auto& q = world.Spawn("Queue").AddComponent<UIOperationQueue>();
        q.Initialize();
        return q;
    }
};
}  // namespace

TEST(UIOperationQueue, SynchronousActionsRunInOrderOnOneRun) {
    QueueWorld w;
    std::vector<int> ran;
    w.queue.Enqueue([&] { ran.push_back(1); }).Enqueue([&] { ran.push_back(2); }).Enqueue([&] { ran.push_back(3); });
    EXPECT_TRUE(ran.empty());  // queuing starts nothing
    w.queue.Run();
    // One Run drains the queue, because an action without a handler argument finishes as soon as
    // it returns and the next one starts in the same call.
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(w.queue.Count(), 0u);
    w.queue.Run();  // empty: nothing
    EXPECT_TRUE(w.queue.figment().keptAcrossScenes());
}

TEST(UIOperationQueue, AsynchronousHeadHoldsTheQueueUntilItReports) {
    QueueWorld w;
    UIOperationHandler held;
    bool second = false;
    // A lambda that takes a handler is queued as an asynchronous operation, which ends when the
    // handler reports and not when the lambda returns. Keeping a copy lets the test choose that
    // moment.
    w.queue.Enqueue([&](UIOperationHandler h) { held = h; });
    w.queue.Enqueue([&] { second = true; });
    w.queue.Run();
    EXPECT_EQ(held.GetStatus(), OperationStatus::Running);
    EXPECT_FALSE(second);
    w.queue.Run();  // still running: nothing more starts
    EXPECT_FALSE(second);
    // The report itself moves the queue on: the second action runs inside this call, without
    // another Run.
    held.ToFinishStatus();
    EXPECT_TRUE(second);
    EXPECT_FALSE(held.IsValid());
    EXPECT_EQ(held.GetStatus(), OperationStatus::Finish);
    EXPECT_EQ(w.queue.Count(), 0u);
}

TEST(UIOperationQueue, InterruptReleasesEverythingAndALateReportChangesNothing) {
    QueueWorld w;
    UIOperationHandler held;
    int later = 0;
    w.queue.Enqueue([&](UIOperationHandler h) { held = h; });
    w.queue.Enqueue([&] { ++later; });
    w.queue.Run();
    w.queue.Interrupt();
    EXPECT_EQ(w.queue.Count(), 0u);
    EXPECT_FALSE(held.IsValid());
    // The handler's operation is already released, so the report must not start the dropped
    // action. The action queued next shows that the interrupt did not leave the queue blocked.
    held.ToFinishStatus();
    EXPECT_EQ(later, 0);
    w.queue.Enqueue([&] { ++later; });
    w.queue.Run();
    EXPECT_EQ(later, 1);
}

TEST(UIOperationQueue, RunningReportOnAReadyHeadStopsTheLoopAtOnce) {
    QueueWorld w;
    bool ran = false;
    w.queue.Enqueue([&](UIOperationHandler h) {
        ran = true;
        h.ToFinishStatus();
    });
    // Operations are keyed by id and ids count up, so the last entry is the operation just queued.
    // A handler needs nothing more than that id.
    UIOperationHandler head{UIOperation::Operations().rbegin()->first};
    head.ToRunningStatus();  // idle queue: the report starts the loop, which sees Running and stops
    EXPECT_FALSE(ran);
    EXPECT_EQ(w.queue.Count(), 1u);
    // A finish report takes the head out of the queue although its action never ran.
    head.ToFinishStatus();
    EXPECT_FALSE(ran);
    EXPECT_EQ(w.queue.Count(), 0u);
}

TEST(UIOperationQueue, IdsCountUpAndHandlesOfGoneOperationsAnswerFinish) {
    UIOperationHandler a = UIOperation::Create(nullptr);
    UIOperationHandler b = UIOperation::Create(nullptr);
    EXPECT_GE(a.Id, 1);
    // The ids are consecutive, so no other operation may be created between these two calls.
    EXPECT_EQ(b.Id, a.Id + 1);
    a.Run();  // no handler: stays Running
    EXPECT_EQ(a.GetStatus(), OperationStatus::Running);
    a.Release();
    b.Release();
    EXPECT_EQ(a.GetStatus(), OperationStatus::Finish);
    EXPECT_FALSE(a.IsValid());
    a.ToRunningStatus();  // gone: nothing
    EXPECT_EQ(a.GetStatus(), OperationStatus::Finish);
}
