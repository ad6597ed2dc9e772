// The result screen, its recommended motorcycles, the loading panel and the network dialog,
// driven headless through the UI driver.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "game/screens/GetMoneyPanelMediator.h"
#include "game/screens/LoadingPanelMediator.h"
#include "game/screens/MainPanelMediator.h"
#include "game/screens/NetworkErrorPanelMediator.h"
#include "game/screens/RecommendMotorItemMediator.h"
#include "game/screens/SettlementPanelMediator.h"
#include "game/screens/UIMessage.h"
#include "game/services/ArchiveKit.h"
#include "game/services/GameMessage.h"
#include "game/services/TaskQueueManager.h"
#include "tests/game/racing/RacingTestSupport.h"
#include "tests/game/screens/ScreenTestSupport.h"

using namespace Harrowdale;
using Harrowdale::UI::LoadingPanelMediator;
using Harrowdale::UI::SettlementPanelMediator;
using Harrowdale::UI::UIPanelType;

namespace {

// Opens the result screen for one finishing place and reward. GoogleTest's ASSERT macros need a
// void function, so a failed opening throws instead; that ends the calling test as a failure
// before a null panel is dereferenced.
SettlementPanelMediator& OpenSettlement(screentest::ScreenWorld& screens, int rank, int reward) {
    SettlementPanelMediator::OpenModel model;
    model.rank = rank;
    model.moneyReward = reward;
    auto* panel = screens.Open<SettlementPanelMediator>(UIPanelType::SettlementPanel, model);
    if (!panel) throw std::runtime_error("the settlement panel did not open");
    return *panel;
}

// Adds the difference to the current balance, so the result does not depend on what the save held:
// with 200 coins SetMoney(500) adds 300, with 800 it adds -300.
void SetMoney(int32_t money) { ArchiveKit::AddMoney(money - ArchiveKit::money(), true); }

// Collects the cards in child order, which the purchase test matches one to one with
// GetRecommendMotorIds. Hidden cards must stay out of the list, since the none-left test expects
// it to be empty.
std::vector<RecommendMotorItemMediator*> ShownCards(SettlementPanelMediator& panel) {
    std::vector<RecommendMotorItemMediator*> cards;
    for (auto* card : panel.view().RecommendContainer->GetComponentsInChildren<RecommendMotorItemMediator>(false))
        cards.push_back(card);
    return cards;
}

}  // namespace

// Each place gets its own ScreenWorld, so one case's listeners, level and open panel do not reach
// the next. Only place 1 counts as a victory, while the level rises by one for all three places.
TEST(Settlement, PaysThePlaceRewardRaisesTheLevelAndReportsTheRace) {
    struct Case {
        int rank, reward;
        bool victory;
    } cases[] = {{1, 100, true}, {2, 60, false}, {4, 20, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("place " + std::to_string(c.rank));
        screentest::ScreenWorld screens;
        SetMoney(500);
        int32_t level = ArchiveKit::level();
        // Both listeners must exist before the panel opens: nothing else happens before their
        // counts are checked, so the messages are published by the opening itself.
        racingtest::Listen<TaskMessage::UpdatePlayTimes> played;
        racingtest::Listen<TaskMessage::GameVictory> won;
        SettlementPanelMediator& panel = OpenSettlement(screens, c.rank, c.reward);
        auto& ui = panel.view();
        EXPECT_EQ(ui.TxtMoney->text(), "500");  // the coins before this race's reward
        EXPECT_EQ(ui.TxtMoneyReward->text(), std::to_string(c.reward));
        EXPECT_EQ(ui.TxtRank->text(), std::to_string(c.rank));
        // The reward is already in the save while the label still shows the old balance: for place
        // 1 the save holds 600 and the label reads 500.
        EXPECT_EQ(ArchiveKit::money(), 500 + c.reward);
        EXPECT_EQ(ArchiveKit::level(), level + 1);
        EXPECT_EQ(played.got.size(), 1u);
        EXPECT_EQ(won.got.size(), c.victory ? 1u : 0u);
        EXPECT_TRUE(ui.Flag->activeSelf());
    }
}

TEST(Settlement, VideoBonusPaysThreeTimesOncePerShowing) {
    screentest::ScreenWorld screens;
    screentest::ScreenDriver finger;
    // Starting from zero lets the balance be read as the sum of the payments: 100 at the opening,
    // then 300 for the video, 400 in all.
    SetMoney(0);
    SettlementPanelMediator& panel = OpenSettlement(screens, 1, 100);
    ASSERT_TRUE(finger.Press(*panel.view().BtnVideoMoneyReward));
    EXPECT_EQ(screens.sdk.videos, std::vector<std::string>{"SettlementPanel"});
    EXPECT_EQ(ArchiveKit::money(), 100 + 300);
    // Hiding the button is what limits the bonus to one per showing.
    EXPECT_FALSE(panel.view().BtnVideoMoneyReward->figment().activeSelf());
    // The next result shows the button again.
    BrindleUI::UIManger::ClosePanel<SettlementPanelMediator>();
    // The returned reference is ignored because closing keeps the panel object; the check below
    // reads the reopened screen through the first reference.
    OpenSettlement(screens, 2, 50);
    EXPECT_TRUE(panel.view().BtnVideoMoneyReward->figment().activeSelf());
}

TEST(Settlement, NextLevelEndsTheRaceAndOpensTheLoadingPanel) {
    screentest::ScreenWorld screens;
    screentest::ScreenDriver finger;
    SettlementPanelMediator& panel = OpenSettlement(screens, 3, 20);
    // The level loader is busy: the next level's load waits its turn.
    auto busy = std::make_shared<TaskQueue>("busy", nullptr);
    // The action does nothing, not even tell the queue that it is done, so this entry keeps its
    // place at the front.
    busy->taskAction = [](TaskQueue&) {};
    // Must be queued under the loader's own name before the press; otherwise the press would start
    // generating a level inside this test.
    TaskQueueManager::AddTask(GameConfig::loadGenerateCoreTaskName, busy);
    racingtest::Listen<GameMessage::GameOver> over;
    ASSERT_TRUE(finger.Press(*panel.view().BtnNextLevel));
    EXPECT_EQ(over.got.size(), 1u);
    EXPECT_EQ(screens.OpenedOf(UIPanelType::LoadingPanel).size(), 1u);
    EXPECT_FALSE(panel.IsVisible);
    // The flag is switched on when the result opens, so leaving has to switch it off along with
    // the panel.
    EXPECT_FALSE(panel.view().Flag->activeSelf());
}

TEST(RecommendedMotorcycles, OfferTheFirstTwoLockedCoinMotorcyclesAndBuyThem) {
    screentest::ScreenWorld screens;
    screentest::ScreenDriver finger;
    SetMoney(1500);
    // A reward of 0 keeps the balance at exactly 1500 through the opening, which the price
    // arithmetic below relies on.
    SettlementPanelMediator& panel = OpenSettlement(screens, 1, 0);
    // Read before anything is bought, because a purchase unlocks a motorcycle and the offer is
    // made of locked ones.
    std::vector<int32_t> expected = panel.GetRecommendMotorIds();
    ASSERT_EQ(expected.size(), 2u);
    auto cards = ShownCards(panel);
    ASSERT_EQ(cards.size(), 2u);
    screens.world.Step(1);
    racingtest::Listen<UIMessage::ComfirmSelectMotor> selected;

    // The first card (enough coins): bought, unlocked, selected and announced.
    RecommendMotorItemMediator& first = *cards[0];
    EXPECT_EQ(first.motorId(), expected[0]);
    const auto& row = BrindleTableTool::TableHelper::AllTables().FindTableMotorcycleById(expected[0]);
    // A precondition on the shipped table: if the first motorcycle ever costs more than 1500, the
    // test stops here instead of failing in the purchase checks.
    ASSERT_LE(row.UnlockCost, 1500);
    ASSERT_TRUE(finger.Press(*first.view().BtnBuy));
    EXPECT_EQ(ArchiveKit::money(), 1500 - row.UnlockCost);
    EXPECT_TRUE(ArchiveKit::IsMotorUnlock(expected[0]));
    EXPECT_EQ(ArchiveKit::motor(), expected[0]);
    ASSERT_EQ(selected.got.size(), 1u);
    EXPECT_EQ(selected.got[0].motorId, expected[0]);
    EXPECT_TRUE(first.view().ImgBuied->figment().activeSelf());
    EXPECT_FALSE(first.view().BtnBuy->figment().activeSelf());

    // The second (too few coins left): nothing taken, the get-money dialog opens.
    RecommendMotorItemMediator& second = *cards[1];
    // This half needs the second motorcycle to cost more than the 1500 coins less the first one's
    // price. A cheaper one in the table would simply be bought and the checks below would fail.
    int32_t before = ArchiveKit::money();
    ASSERT_TRUE(finger.Press(*second.view().BtnBuy));
    EXPECT_EQ(ArchiveKit::money(), before);
    EXPECT_FALSE(ArchiveKit::IsMotorUnlock(expected[1]));
    EXPECT_EQ(screens.OpenedOf(UIPanelType::GetMoneyPanel).size(), 1u);
    EXPECT_TRUE(screens.world.logs().Contains("余额不足"));
}

TEST(RecommendedMotorcycles, NoneLeftHidesTheCardsAndTenShowingsKeepTwoCards) {
    screentest::ScreenWorld screens;
    SettlementPanelMediator* panel = nullptr;
    // The panel is closed only between openings, so it is still open after the loop. Two children
    // instead of twenty show that the cards are reused and not added at each opening.
    for (int i = 0; i < 10; ++i) {
        if (panel) BrindleUI::UIManger::ClosePanel<SettlementPanelMediator>();
        panel = &OpenSettlement(screens, 2, 10);
    }
    EXPECT_EQ(panel->view().RecommendContainer->childCount(), 2);
    for (const auto& row : BrindleTableTool::TableHelper::AllTables().Motorcycle->Data)
        if (row.Unlock == "Coin") ArchiveKit::UnlockMotor(row.Id);
    // The offer is worked out at the opening, so the panel has to be closed and opened again to
    // notice the unlocks.
    BrindleUI::UIManger::ClosePanel<SettlementPanelMediator>();
    OpenSettlement(screens, 2, 10);
    EXPECT_TRUE(ShownCards(*panel).empty());
    EXPECT_FALSE(panel->view().ImgRecommendBg->figment().activeSelf());
}

TEST(LoadingPanel, BarSegmentsAndPercent) {
    screentest::ScreenWorld screens;
    auto* loading = screens.Open<LoadingPanelMediator>(UIPanelType::LoadingPanel);
    ASSERT_NE(loading, nullptr);
    auto segments = loading->view().ProgressItemContainer->GetComponentsInChildren<vessa::Image>(false);
    ASSERT_EQ(segments.size(), 10u);
    // Above zero the lit count is one more than the whole tenths: 0.25 holds two and lights 3, 0.5
    // holds five and lights 6. Zero lights none. The percent is cut and not rounded, so 0.999
    // reads 99% although all ten segments are lit.
    struct Case {
        float p;
        const char* percent;
        int lit;
    } cases[] = {{0.f, "0%", 0}, {0.25f, "25%", 3}, {0.5f, "50%", 6}, {0.999f, "99%", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        // Sets the bar directly, without the tween that the progress message starts, so the label
        // and segments can be read without stepping a frame.
        loading->SetBarProcess(c.p);
        EXPECT_EQ(loading->view().TxtPercent->text(), c.percent);
        int lit = 0;
        // Segments stay active whether lit or not and differ in alpha, so each one above one half
        // adds 1.
        for (auto* s : segments) lit += s->color().a > 0.5f;
        EXPECT_EQ(lit, c.lit);
    }
    screens.world.Step(120);
    EXPECT_TRUE(loading->IsVisible);  // 99 % never leaves
    EXPECT_TRUE(screens.OpenedOf(UIPanelType::MainPanel).empty());
}

TEST(LoadingPanel, ProgressTweensToFullThenOpensTheMainPanelOnce) {
    screentest::ScreenWorld screens;
    auto* loading = screens.Open<LoadingPanelMediator>(UIPanelType::LoadingPanel);
    ASSERT_NE(loading, nullptr);
    BrindleEvent::EventKit::Publish(UIMessage::RefreshLoadingProgressUI{1.f});
    // Halfway through the tween the value must lie strictly between 0 and 1; a jump straight to
    // full would fail here. The next 32 frames bring the total to 62, enough to finish it.
    screens.world.Step(30);
    EXPECT_GT(loading->process(), 0.f);
    EXPECT_LT(loading->process(), 1.f);
    screens.world.Step(32);
    EXPECT_EQ(loading->view().TxtPercent->text(), "100%");
    // A second full report while leaving starts nothing more.
    BrindleEvent::EventKit::Publish(UIMessage::RefreshLoadingProgressUI{1.f});
    // Long enough for the panel to leave. Had the second report started another exit, the main
    // panel would have been opened twice.
    screens.world.Step(90);
    EXPECT_FALSE(loading->IsVisible);
    EXPECT_EQ(screens.OpenedOf(UIPanelType::MainPanel).size(), 1u);
    // The record above only counts the opening, so this steps on until the panel is really shown.
    auto* main = screens.StepUntilShown<UI::MainPanelMediator>();
    EXPECT_NE(main, nullptr);
}

TEST(NetworkDialog, ConnectSureAndTheFocusRecheck) {
    using Harrowdale::NetworkErrorPanelMediator;
    struct Case {
        const char* what;
        vessa::NetworkReachability network;
    };
    screentest::ScreenWorld screens;
    screentest::ScreenDriver finger;
    // One counter serves all the dialogs of this test, so the expected values run on: 1, 2, 3.
    int closed = 0;
    auto open = [&] {
        NetworkErrorPanelMediator::OpenData data;
        data.OnCloseDone = [&closed] { ++closed; };
        return screens.Open<NetworkErrorPanelMediator>(UIPanelType::NetworkErrorPanel, data);
    };

    // On Wi-Fi, connect closes at once and runs the callback once.
    vessa::Application::SetInternetReachability(vessa::NetworkReachability::ReachableViaLocalAreaNetwork);
    NetworkErrorPanelMediator* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->view().BtnConnect->figment().activeSelf());
    ASSERT_TRUE(finger.Press(*dialog->view().BtnConnect));
    EXPECT_FALSE(dialog->IsVisible);
    EXPECT_EQ(closed, 1);

    // On mobile data: the Wi-Fi settings; back in the program, still no Wi-Fi: failure after 1 s.
    vessa::Application::SetInternetReachability(vessa::NetworkReachability::ReachableViaCarrierDataNetwork);
    dialog = open();
    ASSERT_TRUE(finger.Press(*dialog->view().BtnConnect));
    EXPECT_TRUE(dialog->view().BtnConnecting->figment().activeSelf());
    EXPECT_TRUE(dialog->IsVisible);
    // Losing and regaining focus plays the trip to the settings and back; the return is what
    // starts the recheck.
    vessa::Application::SetFocus(false);
    vessa::Application::SetFocus(true);
    // 62 frames are just over the one second that the recheck takes.
    screens.world.Step(62);
    EXPECT_TRUE(dialog->view().BtnConnect->figment().activeSelf());

    // Wi-Fi now: success after 1 s, and the sure button closes the dialog.
    vessa::Application::SetInternetReachability(vessa::NetworkReachability::ReachableViaLocalAreaNetwork);
    // The same dialog is still open from the failure, and connect is not pressed again: regaining
    // focus is enough to check once more.
    vessa::Application::SetFocus(false);
    vessa::Application::SetFocus(true);
    screens.world.Step(62);
    ASSERT_TRUE(dialog->view().BtnSure->figment().activeSelf());
    ASSERT_TRUE(finger.Press(*dialog->view().BtnSure));
    EXPECT_FALSE(dialog->IsVisible);
    // Still one call per closed dialog: the failed recheck in between left the count at 1.
    EXPECT_EQ(closed, 2);

    // Left alone in the success state it closes a second later.
    dialog = open();
    vessa::Application::SetFocus(false);
    vessa::Application::SetFocus(true);
    // The first wait ends in the success state with the dialog still visible, and the second
    // covers the further second after which it closes by itself. Stepping both at once would miss
    // the state between.
    screens.world.Step(62);
    EXPECT_TRUE(dialog->IsVisible);
    EXPECT_TRUE(dialog->view().ImgConnectSuccess->figment().activeSelf());
    screens.world.Step(62);
    EXPECT_FALSE(dialog->IsVisible);
    EXPECT_EQ(closed, 3);
}
