// The daily task list, the debug panel and the test panel, headless through the UI driver.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "framework/table/TableHelper.h"
#include "game/racing/data/AllScenesResources.h"
#include "game/screens/DeBugPanelMediator.h"
#include "game/screens/TaskItemMediator.h"
#include "game/screens/TaskPanelMediator.h"
#include "game/screens/TestPanelMediator.h"
#include "game/screens/UIMessage.h"
#include "game/services/ArchiveKit.h"
#include "game/services/GameConfig.h"
#include "game/services/GameMessage.h"
#include "tests/game/racing/RacingTestSupport.h"
#include "tests/game/screens/ScreenTestSupport.h"

using namespace Harrowdale;
using Harrowdale::UI::UIPanelType;
using Project_Assets::Scripts::UI::Panel::DeBugPanelMediator;

namespace {

// Drives the task list, the debug panel and the test panel with simulated presses and text edits,
// then checks what they draw, store and send. The tests that open the task list rebuild its
// records in the archive first and adjust them by hand, because the cells draw from those records.
// Panels stay readable through their references after closing, so visibility is checked on the
// same object. The debug tests share one fixture that also resets a static flag. Helpers that
// return a reference throw when they find nothing, which ends the test at once.
TaskPanelMediator& OpenTasks(screentest::ScreenWorld& screens) {
    auto* panel = screens.Open<TaskPanelMediator>(UIPanelType::TaskPanel);
    if (!panel) throw std::runtime_error("the task panel did not open");
    screens.world.Step(2);
    return *panel;
}

// Matches on the id of the table row a cell shows, not on its position, so the tests do not depend
// on how the list is sorted.
TaskItemMediator& Cell(TaskPanelMediator& panel, int32_t taskId) {
    for (auto* cell : panel.view().UIScrollRect_Vertical->GetComponentsInChildren<TaskItemMediator>(false))
        if (cell->tableTask().Id == taskId) return *cell;
    throw std::runtime_error("no visible cell shows task " + std::to_string(taskId));
}

// Writes straight into the archive record and sends no progress message, so the progress and the
// state need not agree. The record must exist already, which is why callers run CreateNewTaskList
// first. When it is missing, ASSERT_NE marks the test as failed but leaves only this function, and
// the caller runs on.
void SetTask(int32_t id, float progress, TaskState state) {
    TaskInfo* info = ArchiveKit::GetTaskInfoById(id);
    ASSERT_NE(info, nullptr);
    info->completeNum = progress;
    info->state = state;
}

// Says which of a cell's claim button, go button and done image is switched on. The defaulted
// comparison lets one EXPECT_EQ check all three, so a second mark left on by mistake also fails.
struct Marks {
    bool get, go, done;
    bool operator==(const Marks&) const = default;
};
Marks MarksOf(TaskItemMediator& cell) {
    auto& ui = cell.view();
    return {ui.BtnGet->figment().activeSelf(), ui.BtnGo->figment().activeSelf(), ui.ImgComplete->activeSelf()};
}

}  // namespace

TEST(Tasks, BarFillIsTheShareOfTheGoalAndAZeroGoalCountsAsReached) {
    // The fill keeps fractions, as 3.7 of 10 gives 0.37. A goal of 0 cannot be divided by, so it
    // gives a full bar even with no progress.
    struct Case {
        float progress;
        int32_t goal;
        float fill;
    } cases[] = {{3.7f, 10, 0.37f}, {0, 5, 0}, {5, 5, 1}, {0, 0, 1}, {2, 0, 1}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(TaskItemMediator::Fill(c.progress, c.goal), c.fill) << c.progress << "/" << c.goal;
}

TEST(Tasks, NamesShowTheirGoal) {
    screentest::ScreenWorld screens;
    const auto& row = BrindleTableTool::TableHelper::AllTables().FindTableTaskById(1);
    std::string name = TaskItemMediator::TaskName(row);
    // The name must not keep its "%s" placeholder, and the goal from the table row must appear in
    // it as a number.
    EXPECT_EQ(name.find("%s"), std::string::npos) << name;
    EXPECT_NE(name.find(std::to_string(row.CompleteNum)), std::string::npos) << name;
}

TEST(Tasks, RowsShowProgressAndTheMarkOfTheirState) {
    screentest::ScreenWorld screens;
    ArchiveKit::CreateNewTaskList();
    // The fraction separates the two displays: the text cuts 1.7 down to "1/", while the bar still
    // fills to 1.7 divided by the goal.
    SetTask(1, 1.7f, TaskState::Uncomplete);
    SetTask(2, 1, TaskState::CanReceive);
    SetTask(3, 5, TaskState::Complete);
    // A task the last daily refresh did not record shows as not started.
    auto& tasks = ArchiveKit::database().taskInfos;
    tasks.erase(std::remove_if(tasks.begin(), tasks.end(), [](const TaskInfo& t) { return t.id == 4; }), tasks.end());
    TaskPanelMediator& panel = OpenTasks(screens);
    const auto& sheet = BrindleTableTool::TableHelper::AllTables();
    // The goals of tasks 1 and 4 are read from the table, but "1/1" and "5/5" are fixed here, so
    // changing the goal of task 2 or 3 in the table breaks this test.
    struct Case {
        int32_t id;
        std::string progress;
        float fill;
        Marks marks;
    } cases[] = {{1, "1/" + std::to_string(sheet.FindTableTaskById(1).CompleteNum), 1.7f / sheet.FindTableTaskById(1).CompleteNum, {false, true, false}},
                 {2, "1/1", 1.f, {true, false, false}},
                 {3, "5/5", 1.f, {false, false, true}},
                 {4, "0/" + std::to_string(sheet.FindTableTaskById(4).CompleteNum), 0.f, {false, true, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("task " + std::to_string(c.id));
        TaskItemMediator& cell = Cell(panel, c.id);
        EXPECT_EQ(cell.view().TxtTaskNum->text(), c.progress);
        EXPECT_FLOAT_EQ(cell.view().ImgTaskBar->fillAmount(), c.fill);
        EXPECT_EQ(MarksOf(cell), c.marks);
        EXPECT_EQ(cell.view().TxtRewardNum->text(), std::to_string(sheet.FindTableTaskById(c.id).RewardNum));
        EXPECT_EQ(cell.view().TxtTaskName->text(), TaskItemMediator::TaskName(sheet.FindTableTaskById(c.id)));
    }
    // Its claim does nothing, and the record stays missing.
    int32_t money = ArchiveKit::money();
    Cell(panel, 4).Claim();
    EXPECT_EQ(ArchiveKit::money(), money);
    EXPECT_EQ(ArchiveKit::GetTaskInfoById(4), nullptr);
    // Progress made between two openings shows at the second, in the same list.
    BrindleUI::UIManger::ClosePanel<TaskPanelMediator>();
    SetTask(1, 2, TaskState::Uncomplete);
    // The address is taken while the panel is closed. Finding the same address after reopening
    // proves that the cell was kept and refreshed, not built again.
    TaskItemMediator* before = &Cell(panel, 1);
    OpenTasks(screens);
    EXPECT_EQ(&Cell(panel, 1), before);
    // Compares only the part up to the slash, since the goal after it was checked above.
    EXPECT_EQ(Cell(panel, 1).view().TxtTaskNum->text().substr(0, 2), "2/");
}

TEST(Tasks, ClaimGrantsTheRewardOnceAndStaysDoneAcrossARestart) {
    // Task 1: coins, task 3: nitro, task 5: a shield.
    struct Case {
        // The id picks the kind of reward, and the three amounts are what one claim must add. The
        // zeros matter too: a coin task must not hand out nitro or shields.
        int32_t id;
        int32_t coins, nitro, shields;
    } cases[] = {{1, 300, 0, 0}, {3, 0, 1, 0}, {5, 0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("task " + std::to_string(c.id));
        screentest::ScreenWorld screens;
        screentest::ScreenDriver finger;
        ArchiveKit::CreateNewTaskList();
        // The progress of 99 is only a filler here; the state CanReceive is what makes the reward
        // claimable.
        SetTask(c.id, 99, TaskState::CanReceive);
        // The balances before the claim are kept, and later checks compare differences, so the
        // test does not depend on what the archive starts with.
        int32_t money = ArchiveKit::money(), nitro = ArchiveKit::propSpeedUp(), shields = ArchiveKit::propShield();
        TaskPanelMediator& panel = OpenTasks(screens);
        // Listening starts after the panel has opened, so only messages caused by the press are
        // collected.
        racingtest::Listen<UIMessage::BeforeReceiveTaskReward> before;
        TaskItemMediator& cell = Cell(panel, c.id);
        ASSERT_TRUE(finger.Press(*cell.view().BtnGet));
        EXPECT_EQ(ArchiveKit::money() - money, c.coins);
        EXPECT_EQ(ArchiveKit::propSpeedUp() - nitro, c.nitro);
        EXPECT_EQ(ArchiveKit::propShield() - shields, c.shields);
        // This message goes out for coin rewards only; nitro and shields are granted without it.
        EXPECT_EQ(before.got.size(), c.coins ? 1u : 0u);
        EXPECT_EQ(MarksOf(cell), (Marks{false, false, true}));
        // The claim button is hidden by now, so the second claim calls the method directly. The
        // record is already Complete, and the balance must not move again.
        cell.Claim();
        EXPECT_EQ(ArchiveKit::money() - money, c.coins);
        // The pending writes must reach the storage before the archive is opened again, or the
        // reload could read the state from before the claim.
        gametest::FlushWrites();
        // The next run reads the saved record: done, nothing more to claim.
        gametest::OpenArchive();
        ASSERT_NE(ArchiveKit::GetTaskInfoById(c.id), nullptr);
        EXPECT_EQ(ArchiveKit::GetTaskInfoById(c.id)->state, TaskState::Complete);
        EXPECT_EQ(ArchiveKit::money() - money, c.coins);
        // Closing and reopening makes the cell draw from the reloaded record instead of keeping
        // the marks left by the press.
        BrindleUI::UIManger::ClosePanel<TaskPanelMediator>();
        OpenTasks(screens);
        EXPECT_EQ(MarksOf(Cell(panel, c.id)), (Marks{false, false, true}));
    }
}

TEST(Tasks, GoOpensTheGarageOnlyForUpgradeTasksAndAlwaysClosesTheList) {
    // Task 4 is the upgrade task that leads to the garage. Tasks 1 and 2 stand for the others,
    // where the list just closes.
    struct Case {
        int32_t id;
        bool garage;
    } cases[] = {{4, true}, {1, false}, {2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("task " + std::to_string(c.id));
        // A new world for each case keeps the count of opened panels at 0 or 1 instead of adding
        // up over the loop.
        screentest::ScreenWorld screens;
        screentest::ScreenDriver finger;
        ArchiveKit::CreateNewTaskList();
        TaskPanelMediator& panel = OpenTasks(screens);
        racingtest::Listen<UIMessage::OnTaskPanelClosed> closed;
        ASSERT_TRUE(finger.Press(*Cell(panel, c.id).view().BtnGo));
        EXPECT_EQ(screens.OpenedOf(UIPanelType::GaragePanel).size(), c.garage ? 1u : 0u);
        EXPECT_EQ(closed.got.size(), 1u);
        EXPECT_FALSE(panel.IsVisible);
    }
}

TEST(Tasks, CloseButtonTellsTheHomeScreenAndShowsTheSavedCoins) {
    screentest::ScreenWorld screens;
    screentest::ScreenDriver finger;
    ArchiveKit::CreateNewTaskList();
    // AddMoney takes a difference, so subtracting the current balance sets an exact one: from 1000
    // it adds 3321 and ends at 4321. It runs before the panel opens, so the opening itself has to
    // show the amount.
    ArchiveKit::AddMoney(4321 - ArchiveKit::money(), true);
    TaskPanelMediator& panel = OpenTasks(screens);
    EXPECT_EQ(panel.view().Money->txtCurrency->text(), "4321");
    EXPECT_EQ(panel.view().TxtTitle->text(), BrindleLocalize::Localize::Get("task_panel_title"));
    racingtest::Listen<UIMessage::OnTaskPanelClosed> closed;
    ASSERT_TRUE(finger.Press(*panel.view().BtnClose));
    EXPECT_EQ(closed.got.size(), 1u);
    EXPECT_FALSE(panel.IsVisible);
}

namespace {

// Opens the debug panel on a blackboard with a small set of levels. The blackboard gets a plain
// pointer, and the shared pointer here keeps the level resources alive for the test.
struct DebugWorld {
    screentest::ScreenWorld screens;
    screentest::ScreenDriver finger;
    std::shared_ptr<AllScenesResources> levels = std::make_shared<AllScenesResources>();
    DeBugPanelMediator* panel = nullptr;

    DebugWorld() {
        // Cleared before the panel opens, so a test that finds the flag set knows that opening the
        // panel set it.
        GameConfig::IsDebug = false;
        // The gap between 2 and 7 is deliberate test data: 7 is accepted though only three levels
        // exist, so a level is looked up by its name and not compared with a count.
        for (int id : {1, 2, 7}) levels->scenesResources.push_back({"ScenesResource_" + std::to_string(id), {}});
        screens.board->allScenesResources = levels.get();
        panel = screens.Open<DeBugPanelMediator>(UIPanelType::DebugPanel);
        if (!panel) throw std::runtime_error("the debug panel did not open");
    }
    // The flag is static and outlives the fixture, so it is cleared again for the tests that
    // follow.
    ~DebugWorld() { GameConfig::IsDebug = false; }
    // Goes through a whole edit, from focus through new text to loss of focus, as a player would,
    // instead of only setting the text.
    void Edit(vessa::InputField& field, const std::string& text) {
        field.ActivateInputField();
        field.SetText(text);
        field.DeactivateInputField();
    }
};

}  // namespace

TEST(DebugPanel, NumbersParseOnlyAsWholeDecimal32BitIntegers) {
    // The whole text must be a number, so a leading blank or a trailing letter gives no value.
    // 2147483647 is the largest that fits in 32 bits; one more gives no value instead of wrapping
    // to a negative number.
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    } cases[] = {{"7", 7},          {"-500", -500},       {"0", 0},           {"", std::nullopt},  {"abc", std::nullopt},
                 {"7x", std::nullopt}, {" 7", std::nullopt}, {"2147483647", 2147483647}, {"2147483648", std::nullopt},
                 {"1.5", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(DeBugPanelMediator::ParseNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(DebugPanel, LevelInputStoresOnlyLevelsWithSceneResources) {
    DebugWorld w;
    auto& ui = w.panel->view();
    EXPECT_TRUE(GameConfig::IsDebug);
    ArchiveKit::SetCurrentLevelId(1);
    // The cases build on each other, so their order matters. After "7" is stored, "9" has no scene
    // resource and "abc" and "" are not numbers, so 7 stays. "2" replaces it, and the last text
    // overflows 32 bits, so 2 stays.
    struct Case {
        const char* text;
        int32_t stored;
    } cases[] = {{"7", 7}, {"9", 7}, {"abc", 7}, {"", 7}, {"2", 2}, {"99999999999", 2}};
    for (const Case& c : cases) {
        w.Edit(*ui.InputField1Ink_InputField, c.text);
        EXPECT_EQ(ArchiveKit::currentLevelId(), c.stored) << '"' << c.text << '"';
    }
    // Play clears the running track and loads the stored level.
    racingtest::Listen<GameMessage::GameOver> over;
    ASSERT_TRUE(w.finger.Press(*ui.BtnPlayButton));
    EXPECT_EQ(over.got.size(), 1u);
    EXPECT_EQ(w.screens.OpenedOf(UIPanelType::LoadingPanel).size(), 1u);
}

TEST(DebugPanel, AddMoneyAddsTheEnteredAmountAtEachPressNeverBelowZero) {
    DebugWorld w;
    auto& ui = w.panel->view();
    // Sets the balance to exactly 700 whatever it was before.
    ArchiveKit::AddMoney(700 - ArchiveKit::money(), true);
    w.Edit(*ui.InputField2Ink_InputField, "-500");
    ASSERT_TRUE(w.finger.Press(*ui.BtnAddMoneyButton));
    // 700 - 500 leaves 200.
    EXPECT_EQ(ArchiveKit::money(), 200);
    ASSERT_TRUE(w.finger.Press(*ui.BtnAddMoneyButton));
    // The entered amount is still in force for the second press. 200 - 500 would be -300, and the
    // balance stops at 0.
    EXPECT_EQ(ArchiveKit::money(), 0);
    w.Edit(*ui.InputField2Ink_InputField, "oops");  // unparsable: the amount stays
    EXPECT_EQ(w.panel->debugMoney(), -500);
}

TEST(DebugPanel, SignDayButtonMakesTheDayAfterTheClaimedOnesClaimable) {
    DebugWorld w;
    auto& db = ArchiveKit::database();
    db.receiveSignDay = {1, 2, 3};
    db.signDay = 3;
    w.Edit(*w.panel->view().InputField3Ink_InputField, "6");
    ASSERT_TRUE(w.finger.Press(*w.panel->view().BtnAddSignDayButton));
    // The last claimed day is 3, so the button moves on to 4. The typed 6 is kept by the panel but
    // does not decide the day.
    EXPECT_EQ(ArchiveKit::signDay(), 4);
    EXPECT_EQ(w.panel->debugSignDay(), 6);
    ASSERT_TRUE(w.finger.Press(*w.panel->view().BtnCloseButton));
    EXPECT_FALSE(w.panel->IsVisible);
}

TEST(TestPanel, CloseButtonLogsAndCloses) {
    screentest::ScreenWorld screens;
    screentest::ScreenDriver finger;
    auto* panel = screens.Open<Harrowdale::UI::TestPanelMediator>(UIPanelType::TestPanel);
    ASSERT_NE(panel, nullptr);
    // Capturing starts after the panel has opened, so the text checked below, which means "close",
    // comes from the button press.
    vessa::LogCapture logs;
    ASSERT_TRUE(finger.Press(*panel->view().BtnClose));
    EXPECT_TRUE(logs.Contains("关闭"));
    EXPECT_FALSE(panel->IsVisible);
}
