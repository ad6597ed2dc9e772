// The UI and localization test drivers: what the UI test driver starts, what each of its
// operations opens or sends, and the localization driver's run.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "game/services/ArchiveKit.h"
#include "game/screens/SettlementPanelMediator.h"
#include "game/screens/UIMessage.h"
#include "game/services/GameMessage.h"
#include "tests/game/racing/RacingTestSupport.h"
#include "tests/game/screens/ScreenTestSupport.h"
#include "tests/game/screens/UITest.h"

using namespace Harrowdale;
using Harrowdale::UI::UIPanelType;

// Runs the two driver components the way a scene would: each is added to a new object, the world
// is stepped so that it starts, and then its log output, the opened panels and the sent messages
// are checked. The UI driver starts the archive, so its operations are called only after those
// steps. Log capture has to begin before a driver is created, because some of the checked lines
// are written while it starts. The log texts are matched literally, so rewording one in a driver
// breaks a test here.
TEST(UITestDriver, StartsTheArchiveAndEachOperationOpensItsPanel) {
    screentest::ScreenWorld screens;
    vessa::LogCapture logs;
    UITest& driver = vessa::Figment::Create("UITest")->AddComponent<UITest>();
    screens.world.Step(3);
    EXPECT_TRUE(logs.Contains("start"));
    EXPECT_TRUE(logs.Contains("用户名：" + App::SDKUserID()));
    EXPECT_EQ(gametest::ArchivePath(App::SDKUserID()), BrindleArchive::ArchiveInRuntime::Instance().GetFileSavePath(App::SDKUserID()));
    // Holds a pointer to the operation, so one loop can call each on the same driver. No panel
    // type occurs twice, which is why each must have been opened exactly once although the world
    // is shared.
    struct Case {
        void (UITest::*op)();
        UIPanelType type;
        const char* log;
    } cases[] = {{&UITest::OpenTest, UIPanelType::TestPanel, "打开测试面板"},
                 {&UITest::OpenLoadingPanel, UIPanelType::LoadingPanel, "打开加载页面板"},
                 {&UITest::OpenSettlementPanel, UIPanelType::SettlementPanel, "打开结算面板"},
                 {&UITest::OpenSettingPanel, UIPanelType::SettingPanel, "打开设置面板"},
                 {&UITest::OpenNetworkErrorPanel, UIPanelType::NetworkErrorPanel, "打开网络错误页面"},
                 {&UITest::OpenGaragePanel, UIPanelType::GaragePanel, "打开车库页面"},
                 {&UITest::OpenTaskPanel, UIPanelType::TaskPanel, "打开任务页面"},
                 {&UITest::OpenGetMoneyPanel, UIPanelType::GetMoneyPanel, "打开获取金钱页面"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        (driver.*c.op)();
        EXPECT_TRUE(logs.Contains(c.log));
        EXPECT_EQ(screens.OpenedOf(c.type).size(), 1u);
    }
    auto settlement = screens.OpenedOf(UIPanelType::SettlementPanel).at(0);
    // The opening data is stored as std::any, and the cast throws if the driver passed another
    // type, so the model type is checked as well. The reference points into the local copy above.
    const auto& model = std::any_cast<const UI::SettlementPanelMediator::OpenModel&>(settlement);
    EXPECT_EQ(model.moneyReward, 100);
    EXPECT_EQ(model.rank, 1);
}

TEST(UITestDriver, EventOperationsSendTheirMessages) {
    screentest::ScreenWorld screens;
    UITest& driver = vessa::Figment::Create("UITest")->AddComponent<UITest>();
    // The driver has started before the listeners are created, so messages sent during its start
    // are not counted.
    screens.world.Step(3);
    racingtest::Listen<TaskMessage::UpdatePlayTimes> played;
    racingtest::Listen<TaskMessage::GameVictory> won;
    racingtest::Listen<TaskMessage::MotorCollision> hit;
    racingtest::Listen<TaskMessage::UpgradeMotor> upgraded;
    racingtest::Listen<TaskMessage::MotorAirborne> airborne;
    racingtest::Listen<UIMessage::AddPropSpeedUp> nitro;
    driver.Collision();  // counts a play, not a collision
    EXPECT_EQ(played.got.size(), 1u);
    EXPECT_TRUE(hit.got.empty());
    driver.Victory();
    // The collision listener was still empty after the first operation, so its single message must
    // come from this call.
    driver.MotorCollision();
    driver.UpgradeMotor();
    driver.MotorAirborne();
    EXPECT_EQ(won.got.size(), 1u);
    EXPECT_EQ(hit.got.size(), 1u);
    EXPECT_EQ(upgraded.got.size(), 1u);
    // Stops the test when the list is empty, since the next line reads its first element.
    ASSERT_EQ(airborne.got.size(), 1u);
    EXPECT_FLOAT_EQ(airborne.got[0].duration, 5.f);
    // Balances are compared before and after, so the test does not depend on what the archive
    // starts with.
    int32_t speedUps = ArchiveKit::propSpeedUp(), money = ArchiveKit::money();
    driver.AddPropSpeedUp();
    driver.AddMoney1000();
    EXPECT_EQ(ArchiveKit::propSpeedUp(), speedUps + 1);
    // Adding nitro changes the stored count and also sends one message.
    EXPECT_EQ(nitro.got.size(), 1u);
    EXPECT_EQ(ArchiveKit::money(), money + 1000);
}

TEST(LocalizeTestDriver, ReadsATextAndReportsMissingLanguages) {
    // Without a chosen language it follows the system's, named as the driver names it; with one
    // chosen it keeps it, reads the title and fails on the language the resource lacks.
    for (bool chosen : {false, true}) {
        SCOPED_TRACE(chosen ? "language chosen before" : "no language chosen");
        screentest::ScreenWorld screens;
        // The language is set, or the stored preferences are wiped, before the driver exists,
        // because the driver acts on them when it starts.
        if (chosen) BrindleLocalize::Localize::ChangeLanguage("English");
        else vessa::PlayerPrefs::DeleteAll();
        vessa::LogCapture logs;
        vessa::Figment::Create("LocalizeTest")->AddComponent<LocalizeTest>();
        screens.world.Step(2);
        if (chosen) {
            // The title is looked up here after the driver has run, so the match also shows that
            // the failed switch to the missing language left the chosen one in place.
            EXPECT_TRUE(logs.Contains(BrindleLocalize::Localize::Get("setting_panel_lab_title")));
            EXPECT_TRUE(logs.Contains("找不到匹配语言：Türkçe"));
        } else {
            // The log line says that no matching language was found and names English in Chinese,
            // while the resource knows it as "English", the name used above.
            EXPECT_TRUE(logs.Contains("找不到匹配语言：英文"));
        }
    }
}
