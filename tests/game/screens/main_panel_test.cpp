// The home screen and its HUD driven headless: the start gate, the HUD's place, speed and
// progress, the nitro and shield buttons and their refusals, and the debug button's switch.
#include <gtest/gtest.h>

#include "engine/json/Json.h"
#include "game/screens/MainPanelMediator.h"
#include "game/screens/MainPropPanelMediator.h"
#include "game/screens/PropItemMediator.h"
#include "game/screens/RankFormat.h"
#include "game/screens/ShieldPropItem.h"
#include "game/screens/GameStartMessage.h"
#include "game/screens/UIMessage.h"
#include "game/services/ArchiveKit.h"
#include "tests/game/racing/RacingTestSupport.h"
#include "tests/game/screens/ScreenTestSupport.h"

using namespace Harrowdale;
using Harrowdale::UI::MainPanelMediator;
using Harrowdale::UI::PropItemMediator;
using Harrowdale::UI::UIPanelType;
using OfferData = Project_Assets::Scripts::UI::Panel::MainPropPanelMediator::OpenData;

namespace {

// The shipped tables with the prop-config sheet's levels replaced (row ids 0, 1, ...).
std::string TablesWithPropLevels(const std::vector<int>& levels) {
    // Starting from the shipped tables leaves the other sheets as they are; the prop-config rows
    // and their key index are swapped as a pair, since an index kept from the old rows could point
    // past a shorter list. An empty `levels` gives a sheet with no rows and no keys.
    auto root = vessa::json::Parse(screentest::ScreenWorld::ShippedTables());
    vessa::json::Value rows = vessa::json::Value::array();
    vessa::json::Value ids = vessa::json::Value::object();
    for (size_t i = 0; i < levels.size(); ++i) {
        rows.push_back({{"Id", static_cast<int>(i)}, {"Level", levels[i]}, {"FreeReward", "Nitrogen"}, {"FreeRewardNum", 1},
                        {"PaymentReward", "prop_offer_nitro"}});
        // JSON object keys are strings, so the id is the key as text and the row's position is the
        // value: two levels give {"0": 0, "1": 1}.
        ids[std::to_string(i)] = static_cast<int>(i);
    }
    root["propConfig"]["Data"] = rows;
    root["propConfig"]["IntKeys"] = {{"Id", ids}};
    return vessa::json::Dump(root);
}

// Throws instead of using ASSERT, because gtest's fatal assertions need a function returning void;
// the exception still fails the calling test, and no null panel gets dereferenced.
MainPanelMediator& OpenMain(screentest::ScreenWorld& screens) {
    MainPanelMediator* main = screens.Open<MainPanelMediator>(UIPanelType::MainPanel);
    if (!main) throw std::runtime_error("the main panel did not open");
    return *main;
}

}  // namespace

// The cases fit one rule: the offer count picks the row, and that row is offered once the play
// count has reached its level. With levels {3, 6} and play count 3, the first touch offers row 0
// (3 is reached) and the second starts the race, because row 1 wants 6.
TEST(MainPanelStartGate, StartsOrOffersByPlayCountAndOfferCount) {
    // Each touch of the start area: 's' the race starts, a digit the offer for that row opens
    // (the offer then counts itself shown).
    struct Case {
        std::vector<int> levels;
        int playTime;
        std::string touches;
    } cases[] = {
        {{3, 6}, 0, "s"},     {{3, 6}, 1, "s"},  {{3, 6}, 2, "s"},  {{3, 6}, 3, "0s"},
        {{3, 3, 9}, 3, "01s"},
        {{1}, 5, "0s"},       // every row offered: the race starts
        {{}, 0, "s"},         // no rows at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("play time " + std::to_string(c.playTime) + ", touches " + c.touches);
        screentest::ScreenWorld screens(TablesWithPropLevels(c.levels));
        MainPanelMediator& main = OpenMain(screens);
        // Set after the panel has opened, so the gate has to use the play count in force at the
        // touch and not one remembered from opening.
        GameConfig::GamePlayTime = c.playTime;
        racingtest::Listen<GameStartMessage> starts;
        size_t offers = 0;
        for (char expect : c.touches) {
            BrindleEvent::EventKit::Publish(GameMessage::GameStart{});
            auto shown = screens.OpenedOf(UIPanelType::MainPropPanel);
            if (expect == 's') {
                // In every case 's' is the last touch, so exactly one start must have been heard
                // by then, however many offers came before it.
                EXPECT_EQ(starts.got.size(), 1u);
                EXPECT_TRUE(main.gameStart());
                EXPECT_EQ(shown.size(), offers);
            } else {
                // Fatal on purpose: the next check reads the last element, which must exist. One
                // more opening than before also shows that a touch opens a single offer.
                ASSERT_EQ(shown.size(), offers + 1);
                EXPECT_EQ(std::any_cast<OfferData>(shown.back()).tableId, expect - '0');
                EXPECT_TRUE(starts.got.empty());
                EXPECT_FALSE(main.gameStart());
                ++offers;
                // Moving the count on by hand makes the next touch look at the next row: for
                // levels {3, 3, 9} at play count 3 the touches give row 0, row 1, then the start,
                // as 9 is not reached.
                GameConfig::GamePropTime += 1;
            }
        }
    }
}

// A row at level 0 is within reach of a player who has not raced yet, so an offer would be due if
// the garage start went through the gate. The two messages in a row must yield one start and no
// offer.
TEST(MainPanelStartGate, GarageStartSkipsTheGateAndASecondStartDoesNothing) {
    screentest::ScreenWorld screens(TablesWithPropLevels({0}));
    MainPanelMediator& main = OpenMain(screens);
    racingtest::Listen<GameStartMessage> starts;
    BrindleEvent::EventKit::Publish(UIMessage::GarageStartGame{});
    BrindleEvent::EventKit::Publish(UIMessage::GarageStartGame{});
    EXPECT_EQ(starts.got.size(), 1u);
    EXPECT_TRUE(screens.OpenedOf(UIPanelType::MainPropPanel).empty());
    EXPECT_FALSE(main.view().MainUI->activeSelf());
    EXPECT_TRUE(main.view().GameUI->activeSelf());
    // The end of the race brings the home view back and clears the started flag, without which a
    // later start would be taken for a repeat and dropped.
    BrindleEvent::EventKit::Publish(GameMessage::GameOver{});
    EXPECT_TRUE(main.view().MainUI->activeSelf());
    EXPECT_FALSE(main.gameStart());
}

TEST(MainPanelHud, PlaceSpeedAndProgress) {
    screentest::ScreenWorld screens;
    MainPanelMediator& main = OpenMain(screens);
    BrindleEvent::EventKit::Publish(UIMessage::GarageStartGame{});
    auto& ui = main.view();
    EXPECT_EQ(ui.TxtRankNum->text(), "<size=100>1</size>st");
    // Rich text enlarges the number alone; the suffix stays outside the size tag and has to change
    // with the place, from "st" to "rd".
    BrindleEvent::EventKit::Publish(UIMessage::RefreshRankUI{3});
    EXPECT_EQ(ui.TxtRankNum->text(), "<size=100>3</size>rd");

    // The dial does not use its whole circle: the expected fill is 0.11 + 0.8 * speed / maxSpeed,
    // so 50 of 100 gives 0.51 and full speed 0.91. The label groups thousands, hence "1,500". A
    // top speed of 0 must not reach the division.
    struct SpeedCase {
        int speed, maxSpeed;
        float fill;
        const char* shown;
    } speeds[] = {{0, 100, 0.11f, "0"}, {100, 100, 0.91f, "100"}, {50, 100, 0.51f, "50"}, {1500, 3000, 0.51f, "1,500"},
                  {30, 0, 0.11f, "30"}};  // no top speed: the lowest fill
    for (const SpeedCase& c : speeds) {
        SCOPED_TRACE(std::to_string(c.speed) + " of " + std::to_string(c.maxSpeed));
        BrindleEvent::EventKit::Publish(UIMessage::RefreshMotoSpeedUI{c.speed, c.maxSpeed});
        screens.world.Step(20);  // past the 0.2 s tweens
        EXPECT_NEAR(ui.ImgSpeedProgress->fillAmount(), c.fill, 1e-4f);
        EXPECT_EQ(ui.TxtSpeed->text(), c.shown);
    }

    // The bar shows progress as a width, so the checks below are fractions of this full width. The
    // lower bound keeps them from passing on a bar of no size.
    float full = main.progressFullWidth();
    EXPECT_GT(full, 400.f);
    // Waiting here keeps the opening tween from still moving the bar when the progress message
    // starts its own.
    screens.world.Step(70);  // the opening tween to 0 has ended
    BrindleEvent::EventKit::Publish(UIMessage::RefreshGameProgressUI{0.5f});
    screens.world.Step(30);
    // Progress is animated, not set at once: 30 steps in, the bar must lie strictly between 0 and
    // half the full width, and after 65 steps in total it must rest at half.
    float midway = ui.ImgGameProgress->sizeDelta().x;
    EXPECT_GT(midway, 0.f);
    EXPECT_LT(midway, full * 0.5f);
    screens.world.Step(35);
    EXPECT_NEAR(ui.ImgGameProgress->sizeDelta().x, full * 0.5f, 0.01f);
}

// The last digit picks the suffix unless the last two digits are 11 to 13, so 21 gives "st" while
// 11 and 111 give "th". Zero and negative places fall back to "th".
TEST(RankFormat, Suffixes) {
    struct {
        int n;
        const char* suffix;
    } cases[] = {{1, "st"}, {2, "nd"}, {3, "rd"}, {4, "th"}, {11, "th"}, {12, "th"}, {13, "th"}, {21, "st"},
                 {22, "nd"}, {101, "st"}, {111, "th"}, {-1, "th"}, {0, "th"}};
    for (const auto& c : cases) EXPECT_EQ(Harrowdale::UI::RankFormat::GetRankFormatSuffix(c.n), c.suffix) << c.n;
}

TEST(MainPanelDebugButton, ShownOnlyWithTheDeveloperSwitch) {
    for (bool developer : {false, true}) {
        screentest::ScreenWorld screens;
        GameConfig::ShowDebugButton = developer;
        MainPanelMediator& main = OpenMain(screens);
        // Checked through the hierarchy, so a button that is itself active under an inactive
        // parent counts as hidden. The switch is set before the panel opens.
        EXPECT_EQ(main.view().BtnDebugButton->figment().activeInHierarchy(), developer);
    }
}

namespace {
// The main panel in its HUD, with `nitro` and `shields` saved.
MainPanelMediator& RaceHud(screentest::ScreenWorld& screens, int nitro, int shields) {
    // The archive takes changes, not totals, so the difference brings any earlier count to the
    // wanted one: with 5 saved and 0 wanted it adds -5. This comes before the panel opens, so the
    // HUD starts from these counts.
    ArchiveKit::AddPropSpeedUp(nitro - ArchiveKit::propSpeedUp());
    ArchiveKit::AddPropShield(shields - ArchiveKit::propShield());
    MainPanelMediator& main = OpenMain(screens);
    BrindleEvent::EventKit::Publish(UIMessage::GarageStartGame{});
    screens.world.Step(2);
    return main;
}
}  // namespace

// Follows one button through its states: None with nothing saved, Owned after the video, Using
// during the countdown, and Owned again because one nitro is left.
TEST(NitroButton, UsesASavedNitroOrBuysTwoForAVideo) {
    screentest::ScreenWorld screens;
    screentest::ScreenDriver finger;
    MainPanelMediator& main = RaceHud(screens, 0, 0);
    PropItemMediator& nitro = *main.propItem();
    EXPECT_EQ(nitro.state(), PropItemMediator::PropItemState::None);
    EXPECT_TRUE(nitro.view().ImgVideoIcon->activeSelf());

    ASSERT_TRUE(finger.Press(*nitro.view().PropItemButton));
    EXPECT_EQ(screens.sdk.videos, std::vector<std::string>{"GamePanel"});
    // The video's reward is saved but not spent by the same press: the count is 2 and the state
    // Owned, so the boost takes a second press.
    EXPECT_EQ(ArchiveKit::propSpeedUp(), 2);
    EXPECT_EQ(nitro.state(), PropItemMediator::PropItemState::Owned);
    EXPECT_EQ(nitro.view().TxtPropNum->text(), "2");
    // The count is shown in two places, on the button and in the main panel, and both must follow
    // the archive.
    EXPECT_EQ(main.view().TxtSpeedUpNum->text(), "2");

    ASSERT_TRUE(finger.Press(*nitro.view().PropItemButton));
    EXPECT_EQ(ArchiveKit::propSpeedUp(), 1);
    EXPECT_EQ(nitro.state(), PropItemMediator::PropItemState::Using);
    EXPECT_TRUE(nitro.view().ImgPropProgress->figment().activeSelf());
    ASSERT_TRUE(finger.Press(*nitro.view().PropItemButton));  // during the countdown: nothing
    EXPECT_EQ(ArchiveKit::propSpeedUp(), 1);
    EXPECT_EQ(screens.sdk.videos.size(), 1u);

    // Five seconds at 60 steps each, plus five steps of slack so that the check does not fall on
    // the very last frame of the countdown.
    screens.world.Step(5 * 60 + 5);
    EXPECT_EQ(nitro.state(), PropItemMediator::PropItemState::Owned);
    EXPECT_FALSE(nitro.view().ImgPropProgress->figment().activeSelf());
}

TEST(NitroButton, RefusedWhileBoostingOrPastTheFinish) {
    struct Case {
        const char* why;
        // The flags are filled by position, with a single one true in each case, so a refusal can
        // be put down to that flag alone. Reordering the struct's fields would silently change
        // what these cases test.
        GameMessage::GameStatistics stats;
    } cases[] = {
        {"belt boost", {false, false, true, false, false}},
        {"past the finish", {false, false, false, true, false}},
        {"nitro boost", {false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        // Both counts matter because they take different paths: with 0 saved a press would play a
        // video, with 3 it would spend one. Neither may happen during a refusal.
        for (int saved : {0, 3}) {
            SCOPED_TRACE(std::string(c.why) + ", saved " + std::to_string(saved));
            screentest::ScreenWorld screens;
            screentest::ScreenDriver finger;
            MainPanelMediator& main = RaceHud(screens, saved, 0);
            // Sent after the HUD is up, so the button must act on the latest statistics message.
            BrindleEvent::EventKit::Publish(c.stats);
            ASSERT_TRUE(finger.Press(*main.propItem()->view().PropItemButton));
            EXPECT_EQ(ArchiveKit::propSpeedUp(), saved);
            EXPECT_TRUE(screens.sdk.videos.empty());
            EXPECT_NE(main.propItem()->state(), PropItemMediator::PropItemState::Using);
        }
    }
}

TEST(ShieldButton, SpendsAShieldUnlessNoneOrActivating) {
    screentest::ScreenWorld screens;
    screentest::ScreenDriver finger;
    MainPanelMediator& main = RaceHud(screens, 0, 2);
    auto& shield = *main.view().ShieldPropItemShieldPropItem;
    racingtest::Listen<GameMessage::OpenShield> opened;
    EXPECT_EQ(shield.propNum->text(), "2");
    ASSERT_TRUE(shield.shieldButton);
    // A second listener would spend two shields on one press.
    EXPECT_EQ(shield.shieldButton->onClick.listenerCount(), 1);

    ASSERT_TRUE(finger.Press(*shield.shieldButton));
    EXPECT_EQ(ArchiveKit::propShield(), 1);
    EXPECT_EQ(opened.got.size(), 1u);
    EXPECT_EQ(main.view().TxtShieldNum->text(), "1");

    // The state is set straight on the board, without running a real activation. The press still
    // lands, but neither the count nor the number of messages may move.
    screens.board->currenShieldState = ShieldState::Activing;
    ASSERT_TRUE(finger.Press(*shield.shieldButton));
    EXPECT_EQ(ArchiveKit::propShield(), 1);
    EXPECT_EQ(opened.got.size(), 1u);

    // Back to None, the same button works again and spends the last shield, which leads to the
    // empty state checked below.
    screens.board->currenShieldState = ShieldState::None;
    ASSERT_TRUE(finger.Press(*shield.shieldButton));
    EXPECT_EQ(ArchiveKit::propShield(), 0);
    EXPECT_EQ(opened.got.size(), 2u);
    // With none left the button is invisible and lets the ray through.
    EXPECT_EQ(shield.shieldPropCanvasGroup->alpha(), 0.f);
    EXPECT_FALSE(finger.Reachable(shield.shieldButton->figment()));
}
