// The daily sign-in headless through the UI driver: the day looks, plain and video claims, the
// last day's motorcycle, and a run of claims to the end.
#include <gtest/gtest.h>

#include "framework/table/TableHelper.h"
#include "game/screens/SignInPanelMediator.h"
#include "game/services/ArchiveKit.h"
#include "tests/game/screens/ScreenTestSupport.h"

using namespace Harrowdale;
using Harrowdale::UI::UIPanelType;
using Project_Assets::Scripts::UI::Panel::SignInPanelMediator;
using State = ArchiveKit::SingState;

namespace {

// The save at sign-in day `signDay` with days 1 .. claimedUpTo claimed.
void SetSignDays(int32_t signDay, int32_t claimedUpTo) {
    // Writes straight into the save and skips the claim logic, so no rewards are granted for the
    // earlier days. With claimedUpTo at 0 the list ends up empty. It has to run before the panel
    // opens.
    auto& db = ArchiveKit::database();
    db.signDay = signDay;
    db.receiveSignDay.clear();
    for (int32_t d = 1; d <= claimedUpTo; ++d) db.receiveSignDay.push_back(d);
}

SignInPanelMediator& OpenSignIn(screentest::ScreenWorld& screens) {
    auto* panel = screens.Open<SignInPanelMediator>(UIPanelType::SignInPanel);
    if (!panel) {
        // Adds the collected log lines to the exception, so that a failed opening shows its cause
        // in the test output.
        std::string log;
        for (const auto& line : screens.world.logs().Lines()) log += "\n" + line.text;
        throw std::runtime_error("the sign-in panel did not open" + log);
    }
    screens.world.Step(2);
    return *panel;
}

// Both conditions must hold, so a group that is half faded, or visible but letting presses
// through, does not count as shown.
bool Shown(const vessa::Ref<vessa::CanvasGroup>& group) { return group->alpha() == 1.f && group->blocksRaycasts(); }

// A snapshot of what a sign-in can add to. Tests compare two of them, so the amounts the save
// starts with do not matter.
struct Counts {
    int32_t money, shields, nitro;
    static Counts Now() { return {ArchiveKit::money(), ArchiveKit::propShield(), ArchiveKit::propSpeedUp()}; }
};

}  // namespace

TEST(SignIn, NewSaveOffersDayOneAndTheLaterDaysLookLocked) {
    screentest::ScreenWorld screens;
    SetSignDays(1, 0);
    SignInPanelMediator& panel = OpenSignIn(screens);
    const auto& sheet = BrindleTableTool::TableHelper::AllTables().sign->Data;
    // The last day has no item in the list; its motorcycle has a button of its own on the panel.
    // Hence one item fewer than the sheet has rows.
    ASSERT_EQ(panel.items().size(), sheet.size() - 1);
    auto& first = panel.items()[0]->view();
    EXPECT_TRUE(Shown(first.NotReceiveCanvasGroup));
    EXPECT_TRUE(Shown(first.ImgSelectCanvasGroup));
    EXPECT_FALSE(Shown(first.ImgCollectedCanvasGroup));
    EXPECT_EQ(first.TXtReceiveNumInkline->text(), std::to_string(sheet[0].RewardNum));
    // Starts at 1 because item 0 is today's day, checked above.
    for (size_t i = 1; i < panel.items().size(); ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        EXPECT_EQ(panel.items()[i]->state(), State::NotUnlockSing);
        EXPECT_FALSE(Shown(panel.items()[i]->view().NotReceiveCanvasGroup));
        EXPECT_TRUE(Shown(panel.items()[i]->view().ImgReceiveMaskCanvasGroup));
    }
    auto& ui = panel.view();
    EXPECT_TRUE(Shown(ui.BtnGetCanvasGroup));
    EXPECT_TRUE(Shown(ui.BtnGetDoubleCanvasGroup));
    EXPECT_TRUE(ui.BtnGetDoubleButtonScale->figment().activeSelf());
    EXPECT_FALSE(Shown(ui.ReceiveCanvasGroup));
    EXPECT_EQ(ui.TxtTitle->text(), BrindleLocalize::Localize::Get("sign_panel_title"));
}

TEST(SignIn, ClaimsGrantTheDaysRewardPlainOrDoubledByVideo) {
    // Shipped days: 1 200 coins, 2 one nitro, 3 500 coins, 4 two shields.
    struct Case {
        int32_t day;
        bool video;
        // In the order of Counts: coins, shields, nitro. Day 2 with the video is therefore {0, 0,
        // 2}, one nitro doubled, and day 4 is {0, 4, 0}.
        Counts gain;
    } cases[] = {{1, false, {200, 0, 0}}, {1, true, {400, 0, 0}}, {2, false, {0, 0, 1}}, {2, true, {0, 0, 2}},
                 {3, true, {1000, 0, 0}}, {4, false, {0, 2, 0}},  {4, true, {0, 4, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.day) + (c.video ? " with the video" : ""));
        screentest::ScreenWorld screens;
        screentest::ScreenDriver finger;
        // Marks the days before as claimed and leaves this one open: day 3 starts with days 1 and
        // 2 in the list.
        SetSignDays(c.day, c.day - 1);
        SignInPanelMediator& panel = OpenSignIn(screens);
        // Taken after the opening, so the differences below come from the press alone.
        Counts before = Counts::Now();
        ASSERT_TRUE(finger.Press(c.video ? *panel.view().BtnGetDoubleButtonScale : *panel.view().BtnGetButtonScale));
        Counts after = Counts::Now();
        EXPECT_EQ(after.money - before.money, c.gain.money);
        EXPECT_EQ(after.shields - before.shields, c.gain.shields);
        EXPECT_EQ(after.nitro - before.nitro, c.gain.nitro);
        EXPECT_EQ(screens.sdk.videos, c.video ? std::vector<std::string>{"SignInPanel"} : std::vector<std::string>{});
        // A claim appends its day to the list, so today's is the last entry.
        EXPECT_EQ(ArchiveKit::ReceiveSignDay().back(), c.day);
        auto& ui = panel.view();
        EXPECT_FALSE(Shown(ui.BtnGetCanvasGroup));
        EXPECT_FALSE(Shown(ui.BtnGetDoubleCanvasGroup));
        EXPECT_TRUE(Shown(ui.ReceiveCanvasGroup));
        EXPECT_EQ(ui.TxtMoney->text(), std::to_string(after.money));
        // Days count from 1 and items from 0, so day 4 is item 3. The condition keeps the last day
        // out, which has no item to look up.
        if (c.day < static_cast<int32_t>(panel.items().size()) + 1) {
            EXPECT_TRUE(Shown(panel.items()[c.day - 1]->view().ImgCollectedCanvasGroup));
        }
        // A second claim the same day grants nothing; reopening shows the day claimed.
        panel.Claim(1);
        // The claim was called directly because its buttons are hidden by now; the refusal
        // therefore has to sit in Claim and not only in the buttons.
        EXPECT_EQ(Counts::Now().money, after.money);
        BrindleUI::UIManger::ClosePanel<SignInPanelMediator>();
        OpenSignIn(screens);
        EXPECT_TRUE(Shown(ui.ReceiveCanvasGroup));
        EXPECT_FALSE(Shown(ui.BtnGetCanvasGroup));
    }
}

TEST(SignIn, NoVideoGrantsNothingAndMarksNothing) {
    screentest::ScreenWorld screens;
    screentest::ScreenDriver finger;
    SetSignDays(1, 0);
    // The button still takes the press without a video to play. The day must stay unclaimed, so
    // that the plain claim is still open to the player.
    screens.sdk.hasVideo = false;
    SignInPanelMediator& panel = OpenSignIn(screens);
    int32_t money = ArchiveKit::money();
    ASSERT_TRUE(finger.Press(*panel.view().BtnGetDoubleButtonScale));
    EXPECT_EQ(ArchiveKit::money(), money);
    EXPECT_TRUE(ArchiveKit::ReceiveSignDay().empty());
    EXPECT_TRUE(Shown(panel.view().BtnGetCanvasGroup));
}

TEST(SignIn, LastDayOffersOnlyThePlainClaimAndUnlocksTheMotorcycle) {
    screentest::ScreenWorld screens;
    screentest::ScreenDriver finger;
    const auto& sheet = BrindleTableTool::TableHelper::AllTables().sign->Data;
    const int32_t last = static_cast<int32_t>(sheet.size());
    // On the last row SignReward holds a motorcycle id as text; std::stoi throws if it is not a
    // number.
    const int32_t prize = std::stoi(sheet.back().SignReward);
    // If the save already owned the prize, the unlock check below would pass without a claim.
    ASSERT_FALSE(ArchiveKit::IsMotorUnlock(prize));
    SetSignDays(last, last - 1);
    SignInPanelMediator& panel = OpenSignIn(screens);
    // With the video button inactive the plain claim is the one way to take this day.
    EXPECT_FALSE(panel.view().BtnGetDoubleButtonScale->figment().activeSelf());
    ASSERT_TRUE(finger.Press(*panel.view().BtnGetButtonScale));
    EXPECT_TRUE(ArchiveKit::IsMotorUnlock(prize));
    EXPECT_TRUE(Shown(panel.view().ReceiveCanvasGroup));
    // After the daily refresh the day passes the sheet: still claimed, nothing to claim.
    ArchiveKit::SetSignDay();
    // The day is now one past the last row, so neither the opening nor the claim may use it to
    // look up a reward.
    EXPECT_EQ(ArchiveKit::signDay(), last + 1);
    BrindleUI::UIManger::ClosePanel<SignInPanelMediator>();
    OpenSignIn(screens);
    EXPECT_TRUE(Shown(panel.view().ReceiveCanvasGroup));
    EXPECT_FALSE(Shown(panel.view().BtnGetCanvasGroup));
    int32_t money = ArchiveKit::money();
    panel.Claim(1);
    EXPECT_EQ(ArchiveKit::money(), money);
}

TEST(SignIn, PressingADayOrThePrizeChangesNothingAndTheCoinLabelFollowsCoins) {
    screentest::ScreenWorld screens;
    screentest::ScreenDriver finger;
    SetSignDays(1, 0);
    SignInPanelMediator& panel = OpenSignIn(screens);
    // These buttons do take the press, but only the two claim buttons may mark a day.
    ASSERT_TRUE(finger.Press(*panel.items()[0]->view().BtnSelectButton));
    ASSERT_TRUE(finger.Press(*panel.view().BtnDay7SelectButton));
    EXPECT_TRUE(ArchiveKit::ReceiveSignDay().empty());
    EXPECT_TRUE(Shown(panel.view().BtnGetCanvasGroup));
    ArchiveKit::AddMoney(250, true);
    // Read without a frame step, so the label has to follow the change of coins at once.
    EXPECT_EQ(panel.view().TxtMoney->text(), std::to_string(ArchiveKit::money()));
}
