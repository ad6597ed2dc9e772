/*
 * Exercises the small services around the game: the blackboard lookup, task queues, the clock, and
 * the text, angle, curve and screenshot helpers. The queue tests reset the static queue state
 * first, because queues are kept by name outside any world. The clock test drives device time
 * through the engine clock and network time through the scripted backend's parked callbacks. The
 * remaining helper tests mostly compare results with fixed values.
 */
#include <gtest/gtest.h>

#include "engine/core/SystemClock.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"
#include "game/services/App.h"
#include "game/services/Blackboard.h"
#include "game/services/StringExtension.h"
#include "game/services/TaskQueueManager.h"
#include "engine/canvas/testing/UIDriver.h"
#include "game/services/Screenshot.h"
#include "game/services/Timer.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/ScriptedSdk.h"

using namespace Harrowdale;
using Project_Assets::Scripts::Utilis::HelperUtulis;

TEST(App, UserIdAndCachedBlackboard) {
    vessa::testing::World world;
    EXPECT_EQ(App::SDKUserID(), "sdk_user_player");
    EXPECT_EQ(App::Blackboard(), nullptr) << "none registered yet: nothing found, nothing thrown";
    auto& board = world.Spawn("Blackboard").AddComponent<Blackboard>();
    board.Initialize();
    EXPECT_EQ(App::Blackboard(), &board) << "an empty lookup is not cached";
    auto& second = world.Spawn("Blackboard2").AddComponent<Blackboard>();
    second.Initialize();
    EXPECT_EQ(App::Blackboard(), &board);  // cached: no second lookup
    EXPECT_THROW(board.Initialize(), std::exception);  // its handle is still valid
}

TEST(TaskQueues, TasksRunInOrderAndTheCallbackOnceAfterTheLast) {
    vessa::testing::World world;
    TaskQueueManager::ResetForTests();
    std::vector<std::string> log;
    // These two tasks only log their name when run, so the queue waits on each until the test
    // completes it by hand.
    std::shared_ptr<TaskQueue> later[2];
    for (int i = 0; i < 2; ++i) {
        later[i] = std::make_shared<TaskQueue>("t" + std::to_string(i), [&log, i](TaskQueue& t) { log.push_back(t.Name()); });
        TaskQueueManager::AddTask("q", later[i]);
    }
    TaskQueueManager::AddTask("q", std::make_shared<TaskQueue>("t2", [&log](TaskQueue& t) {
        log.push_back("t2");
        // Completing the last task runs the queue's callback inside this call, which is why "done"
        // is logged before "t2 returns".
        t.Complete();  // at once, inside its own action
        log.push_back("t2 returns");
    }));
    TaskQueueManager::SetQueueCompleteCallback("q", [&log] { log.push_back("done"); });
    TaskQueueManager::StartTask("q");
    EXPECT_EQ(log, std::vector<std::string>{"t0"});
    // The running task is not counted: with t0 started, only t1 and t2 remain.
    EXPECT_EQ(TaskQueueManager::GetTaskNum("q"), 2);
    later[0]->Complete();
    EXPECT_EQ(TaskQueueManager::GetTaskNum("q"), 1);
    later[1]->Complete();
    EXPECT_EQ(log, (std::vector<std::string>{"t0", "t1", "t2", "done", "t2 returns"}));
    EXPECT_TRUE(world.logs().Contains("队列 'q' 中的所有任务已完成。"));
    // The callback ran once and was removed.
    TaskQueueManager::StartTask("q");
    EXPECT_EQ(std::count(log.begin(), log.end(), "done"), 1);
}

TEST(TaskQueues, UnknownAndEmptyQueues) {
    vessa::testing::World world;
    TaskQueueManager::ResetForTests();
    int done = 0;
    // The callback is kept although no queue of that name exists; it fires later, once the queue
    // has been created and has run.
    TaskQueueManager::SetQueueCompleteCallback("nope", [&] { ++done; });
    TaskQueueManager::StartTask("nope");
    EXPECT_TRUE(world.logs().Contains("队列 'nope' 不存在。"));
    EXPECT_EQ(done, 0);
    EXPECT_EQ(TaskQueueManager::GetTaskNum("nope"), 0);
    // Adding a task is what creates the queue, so the start below finds it and no longer reports
    // it missing.
    TaskQueueManager::AddTask("nope", std::make_shared<TaskQueue>("t", [](TaskQueue& t) { t.Complete(); }));
    TaskQueueManager::StartTask("nope");
    EXPECT_EQ(done, 1);
    TaskQueueManager::SetQueueCompleteCallback("nope", [&] { ++done; });
    TaskQueueManager::StartTask("nope");  // exists, empty: completes at once
    EXPECT_EQ(done, 2);
}

TEST(Clock, DeviceTimeUntilTheNetworkAnswers) {
    vessa::testing::World world;
    gametest::LoadTables();
    auto& sdk = gametest::UseScriptedSdk();
    vessa::SystemClock::SetLocalOffset(2 * 3600);
    // The wall time 23:59:59 less the two-hour offset is 21:59:59 UTC, which the local clock shows
    // as 23:59:59 on 1 May.
    vessa::SystemClock::SetUtcNow(vessa::DateTime::Make(2026, 5, 1, 23, 59, 59, vessa::DateTimeKind::Utc).wallMilliseconds -
                                  2 * 3600000);
    auto now = Timer::Now();
    EXPECT_EQ(now.kind, vessa::DateTimeKind::Local);
    EXPECT_EQ(now.hour(), 23);
    EXPECT_EQ(now.minute(), 59);
    // The next day means the coming local midnight, here 2 May at 00:00, not the present time plus
    // 24 hours.
    auto next = Timer::NextDay();
    EXPECT_EQ(next.day(), 2);
    EXPECT_EQ(next.hour(), 0);
    world.Step(60);  // one second later: local midnight
    EXPECT_EQ(Timer::Now().hour(), 0);
    EXPECT_EQ(Timer::NextDay().day(), 3);

    int ok = 0;
    // The backend parks the request, so ok stays 0 until the test fires the success callback.
    Timer::Initialize([&] { ++ok; }, nullptr);
    world.Step(30);
    // The answer is in whole seconds, not milliseconds.
    sdk.ntpSuccess(1'900'000'000);
    EXPECT_EQ(ok, 1);
    EXPECT_TRUE(world.logs().Contains("时间戳：1900000000"));
    // At 60 frames a second, 600 steps are 10 seconds, and the network time moves on with them
    // from its answer.
    world.Step(600);  // 10 s
    EXPECT_EQ(Timer::UnixTimeSeconds(), 1'900'000'010);

    int failed = 0;
    // After the failed request the time is the device's again, no longer the network value of the
    // first answer. A null success callback is accepted here.
    Timer::Initialize(nullptr, [&] { ++failed; });
    sdk.ntpFail("offline");
    EXPECT_EQ(failed, 1);
    EXPECT_NEAR(double(Timer::UnixTimeMilliseconds()), double(vessa::SystemClock::UtcNowMilliseconds()), 1000.0);
    // The hour is 0 although the local offset is two hours, so this conversion does not add the
    // offset.
    EXPECT_EQ(Timer::FromUnixTimeMilliseconds(0).hour(), 0);
    EXPECT_EQ(Timer::FromUnixTimeMilliseconds(0).year(), 1970);
    Ostra::SdkSettings::Reset();
}

TEST(Helpers, CurrencyText) {
    // The cases cover group boundaries, zeros inside a group (1,005,007) and both ends of the int
    // range. The lowest value is written as a subtraction because 2147483648 does not fit in an
    // int, and it has no positive counterpart to negate into.
    const std::pair<int, const char*> cases[] = {{999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"},
                                                 {1005007, "1,005,007"}, {-999, "-999"}, {-1234, "-1,234"},
                                                 {0, "0"}, {2147483647, "2,147,483,647"}, {-2147483647 - 1, "-2,147,483,648"}};
    for (auto [n, text] : cases) EXPECT_EQ(IntExtension::ToCurrencyString(n), text) << n;
}

TEST(Helpers, Angles) {
    // Both ends of the range are kept as they are: 180 stays 180 and -180 stays -180. Others move
    // by full turns, such as 190 - 360 = -170 and 540 - 360 = 180.
    const std::pair<float, float> to180[] = {{190, -170}, {-190, 170}, {540, 180}, {180, 180}, {-180, -180}, {30, 30}};
    for (auto [a, r] : to180) EXPECT_FLOAT_EQ(HelperUtulis::AngleTo180(a), r) << a;
    EXPECT_FLOAT_EQ(HelperUtulis::AngleTo360(-30), 330);
    // Two full turns are taken off: 725 - 720 = 5.
    EXPECT_FLOAT_EQ(HelperUtulis::AngleTo360(725), 5);
    float r = 0;
    EXPECT_TRUE(HelperUtulis::TryPow(2, 10, r));
    EXPECT_FLOAT_EQ(r, 1024);
    // Ten to the hundredth is far beyond the largest float, so the call reports failure instead of
    // handing back infinity as a success.
    EXPECT_FALSE(HelperUtulis::TryPow(10, 100, r));
    EXPECT_EQ(HelperUtulis::Max(std::vector<int>{3, 9, 2}), 9);
    EXPECT_EQ(HelperUtulis::MIn(std::vector<int>{3, 9, 2}), 2);
    // An empty list has no maximum, and the caller gets an exception rather than a default value.
    EXPECT_THROW(HelperUtulis::Max(std::vector<float>{}), std::out_of_range);
}

TEST(Helpers, BezierPathLeavesOutTheStart) {
    glm::vec3 a(0, 0, 0), c(1, 2, 0), b(2, 0, 0);
    // Four segments give points at t = 0.25, 0.5, 0.75 and 1, so the last one is the end point and
    // the start is absent.
    auto path = BezierUtil::Bezier2Path(a, c, b, 4);
    ASSERT_EQ(path.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        glm::vec3 expected = BezierUtil::Bezier2(a, c, b, (i + 1) / 4.f);
        EXPECT_FLOAT_EQ(path[i].x, expected.x);
        EXPECT_FLOAT_EQ(path[i].y, expected.y);
    }
    EXPECT_FLOAT_EQ(path[3].x, 2);
    // At t = 0.5 the control point weighs 2 * 0.5 * 0.5 = 0.5, and its height of 2 gives 1.
    EXPECT_FLOAT_EQ(path[1].y, 1);
    // Zero segments give an empty path, with no division by zero.
    EXPECT_TRUE(BezierUtil::Bezier2Path(a, c, b, 0).empty());
    EXPECT_FLOAT_EQ(BezierUtil::Bezier3(a, c, c, b, 1).x, 2);
}

TEST(Helpers, ResetParams) {
    vessa::testing::World world;
    auto& t = world.Spawn("t").transform();
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalScale({2, 2, 2});
    t.SetLocalEulerAngles({10, 20, 30});
    // Position and rotation go to zero but scale goes to one, since a zero scale would collapse
    // the object.
    TransformExtension::ResetParams(t);
    EXPECT_EQ(t.localPosition(), glm::vec3(0));
    EXPECT_EQ(t.localScale(), glm::vec3(1));
    EXPECT_NEAR(glm::length(t.localEulerAngles()), 0.f, 1e-4f);
}

TEST(Helpers, ScreenshotTakesARenderTextureOfTheShownImagesWholePixels) {
    vessa::testing::World world;
    auto& canvas = vessa::testing::CreateCanvas();
    // The fractions are there on purpose: 300.7 by 120.2 has to give a 300 by 120 texture, cut
    // down and not rounded.
    auto& shown = vessa::testing::CreateUIObject("Show", canvas.transform(), {300.7f, 120.2f});
    auto& image = shown.AddComponent<vessa::Image>();
    auto& shot = world.Spawn("Screenshot").AddComponent<Harrowdale::Screenshot>();
    // The image has to be assigned before the first step, because the texture is created during
    // that step and takes its size from it.
    shot.ShowImage = &image;
    EXPECT_EQ(shot.RenderTexture(), nullptr);
    world.Step(1);
    ASSERT_NE(shot.RenderTexture(), nullptr);
    EXPECT_EQ(shot.RenderTexture()->width, 300);
    EXPECT_EQ(shot.RenderTexture()->height, 120);
    EXPECT_EQ(shot.RenderTexture()->depthBits, 16);
    shot.CaptureGUIPNG();
    world.Step(1);
    EXPECT_EQ(shot.screenShot, nullptr);  // nothing is captured
}
