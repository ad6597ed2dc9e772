/*
 * Checks how game events advance the daily tasks and when a task becomes claimable. TaskWorld
 * builds the task list in a fresh save record, starts a TaskManager on it and counts the
 * TaskFinish events it publishes. The tests then publish game events through the event kit and
 * read the progress back from the record, which is where the manager keeps it. Finishing a task
 * also feeds task 6, which counts finished tasks, so one event can move two of them.
 */
#include <gtest/gtest.h>

#include "engine/testing/World.h"
#include "framework/event/EventKit.h"
#include "game/services/ArchiveKit.h"
#include "game/services/GameMessage.h"
#include "game/services/TaskManager.h"
#include "tests/game/GameTestSupport.h"

using namespace Harrowdale;

namespace {

// Tasks of the shipped sheet: 1 play 3 races, 2 win 1, 3 bump 5 riders, 4 upgrade 2 times,
// 5 airborne 10 s, 6 complete 4 tasks.
struct TaskWorld {
    // Declared first and so destroyed last, after the watch has been released.
    vessa::testing::World world;
    TaskManager* manager = nullptr;
    int finished = 0;
    BrindleEvent::EventOperation watch;
    TaskWorld() {
        // The order matters: the task list is made from the sheet and stored in the record, so
        // both must be there first.
        gametest::LoadTables();
        gametest::OpenArchive();
        ArchiveKit::CreateNewTaskList();
        manager = &world.Spawn("TaskManager").AddComponent<TaskManager>();
        world.Step();  // Start registers the handlers
        manager->Initialized();
        // The handler captures this object, which is why the destructor releases it.
        watch = BrindleEvent::EventKit::NewOperation(
            {BrindleEvent::Proxy<TaskMessage::TaskFinish>([this](const auto&) { ++finished; })});
    }
    ~TaskWorld() { watch.Release(); }
    // The id must be in the record, as the pointer is not checked. Call it again after each event
    // instead of keeping a copy, which would not follow the progress.
    const TaskInfo& Task(int id) { return *ArchiveKit::GetTaskInfoById(id); }
};

}  // namespace

TEST(Tasks, PlayTimesBecomesClaimableAtItsGoalOnce) {
    TaskWorld w;
    // Two races more than the goal of 3: races 4 and 5 must leave the count at 3 and publish no
    // second finish.
    for (int race = 1; race <= 5; ++race) {
        BrindleEvent::EventKit::Publish(TaskMessage::UpdatePlayTimes{});
        EXPECT_EQ(w.Task(1).completeNum, float(std::min(race, 3))) << race;
        EXPECT_EQ(w.Task(1).state, race >= 3 ? TaskState::CanReceive : TaskState::Uncomplete) << race;
    }
    EXPECT_EQ(w.finished, 1);
    EXPECT_EQ(w.Task(6).completeNum, 1.f);  // the completion task counted it
}

TEST(Tasks, EachMessageFeedsItsType) {
    TaskWorld w;
    struct Case {
        std::function<void()> publish;
        int task;
        float after;
    };
    const Case cases[] = {
        {[] { BrindleEvent::EventKit::Publish(TaskMessage::GameVictory{}); }, 2, 1},
        {[] { BrindleEvent::EventKit::Publish(TaskMessage::MotorCollision{}); }, 3, 1},
        {[] { BrindleEvent::EventKit::Publish(TaskMessage::UpgradeMotor{}); }, 4, 1},
        {[] { BrindleEvent::EventKit::Publish(TaskMessage::MotorAirborne{2.5f}); }, 5, 2.5f},
    };
    // The cases share one world, so each must touch its own task and leave the others' counts
    // alone.
    for (const Case& c : cases) {
        c.publish();
        EXPECT_FLOAT_EQ(w.Task(c.task).completeNum, c.after) << c.task;
    }
    // Nobody published a played race, so a victory does not count as one.
    EXPECT_EQ(w.Task(1).completeNum, 0.f);
}

TEST(Tasks, AirTimeStopsExactlyAtItsGoal) {
    TaskWorld w;
    // Three flights add up to 9.9 s and the fourth would make 13.2, so the sum is cut to exactly
    // 10.
    for (float d : {3.3f, 3.3f, 3.3f, 3.3f}) BrindleEvent::EventKit::Publish(TaskMessage::MotorAirborne{d});
    EXPECT_EQ(w.Task(5).completeNum, 10.f);
    EXPECT_EQ(w.Task(5).state, TaskState::CanReceive);
}

TEST(Tasks, ClaimedOrClaimableTasksAreNotAdvanced) {
    TaskWorld w;
    BrindleEvent::EventKit::Publish(TaskMessage::GameVictory{});
    // This is a copy; the claim takes effect when UpdateTaskInfo writes it back.
    TaskInfo claimed = w.Task(2);
    claimed.state = TaskState::Complete;
    ArchiveKit::UpdateTaskInfo(2, claimed);
    BrindleEvent::EventKit::Publish(TaskMessage::GameVictory{});
    EXPECT_EQ(w.Task(2).completeNum, 1.f);
    EXPECT_EQ(w.Task(2).state, TaskState::Complete);
    // The second victory finished nothing, so the count stays where the first one put it.
    EXPECT_EQ(w.finished, 1);
}

TEST(Tasks, CompletionTaskCountsOtherTasksAndNeverItself) {
    TaskWorld w;
    BrindleEvent::EventKit::Publish(TaskMessage::GameVictory{});                      // task 2 done
    for (int i = 0; i < 3; ++i) BrindleEvent::EventKit::Publish(TaskMessage::UpdatePlayTimes{});  // task 1 done
    for (int i = 0; i < 2; ++i) BrindleEvent::EventKit::Publish(TaskMessage::UpgradeMotor{});     // task 4 done
    // Three finished tasks against a goal of four: counted, but not yet claimable.
    EXPECT_EQ(w.Task(6).completeNum, 3.f);
    EXPECT_EQ(w.finished, 3);
    // One flight may pass the goal of 10 s by itself.
    BrindleEvent::EventKit::Publish(TaskMessage::MotorAirborne{11.f});                // task 5 done
    EXPECT_EQ(w.Task(6).completeNum, 4.f);
    EXPECT_EQ(w.Task(6).state, TaskState::CanReceive);
    EXPECT_EQ(w.finished, 4);  // reaching its own goal published nothing
}

TEST(Tasks, RedDotFollowsClaimableTasks) {
    TaskWorld w;
    EXPECT_FALSE(w.manager->CanReceiveTaskRewardInAllTask());
    BrindleEvent::EventKit::Publish(TaskMessage::GameVictory{});
    EXPECT_TRUE(w.manager->CanReceiveTaskRewardInAllTask());
    TaskInfo claimed = w.Task(2);
    claimed.state = TaskState::Complete;
    ArchiveKit::UpdateTaskInfo(2, claimed);
    // The answer follows the state in the record, so a claim clears it without any event.
    EXPECT_FALSE(w.manager->CanReceiveTaskRewardInAllTask());
}

TEST(Tasks, ProgressIsSavedWithTheRecord) {
    TaskWorld w;
    BrindleEvent::EventKit::Publish(TaskMessage::MotorCollision{});
    BrindleEvent::EventKit::Publish(TaskMessage::MotorCollision{});
    // Pushes waiting writes out, so that the read below sees the new progress.
    gametest::FlushWrites();
    auto stored = gametest::ReadStored();
    ASSERT_EQ(stored.taskInfos.size(), 6u);
    // Stored tasks keep the sheet's order, which puts task 3 at index 2.
    EXPECT_EQ(stored.taskInfos[2].id, 3);
    EXPECT_EQ(stored.taskInfos[2].completeNum, 2.f);
}

TEST(Tasks, MissingStoredTaskIsLoggedAndSkipped) {
    TaskWorld w;
    // Drops task 1 from the record, then rebuilds the manager's dictionary so that it notices the
    // gap.
    ArchiveKit::database().taskInfos.erase(ArchiveKit::database().taskInfos.begin());
    w.manager->CreateTaskDictionary();
    EXPECT_TRUE(w.world.logs().Contains("获取存档中的任务信息失败"));
    BrindleEvent::EventKit::Publish(TaskMessage::UpdatePlayTimes{});
    // Progress for the dropped task is ignored and does not bring its entry back.
    EXPECT_EQ(ArchiveKit::database().taskInfos.size(), 5u);
}
