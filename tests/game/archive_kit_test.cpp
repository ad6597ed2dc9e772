/*
 * Covers the game's access layer over the save archive: starting values, clamped amounts, unlocks,
 * upgrades, sign-in days, pending purchases and the daily refresh. Most tests open a new archive
 * through KitWorld, change it through ArchiveKit and then read the record back, directly or as
 * stored text. Archive writes are asynchronous, so tests that count them switch to manual mode and
 * step the world to let a requested save start. The refresh tests set the offset and UTC time of
 * the engine clock, then call UpdateDailyData and compare the stored moment.
 */
#include <gtest/gtest.h>

#include "engine/core/SystemClock.h"
#include "engine/testing/World.h"
#include "framework/event/EventKit.h"
#include "game/services/ArchiveKit.h"
#include "game/services/AttributeKit.h"
#include "game/services/GameMessage.h"
#include "game/services/Timer.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/ScriptedSdk.h"

using namespace Harrowdale;
using vessa::DateTime;
using vessa::SystemClock;

namespace {

// Gives each test an open archive for a new player on top of loaded tables and a scripted SDK. The
// destructor restores the channel settings while the world still exists.
struct KitWorld {
    vessa::testing::World world;
    KitWorld() {
        gametest::LoadTables();
        gametest::UseScriptedSdk();
        gametest::OpenArchive();
    }
    ~KitWorld() { Ostra::SdkSettings::Reset(); }
};

// Counts the change messages of money and props.
struct Changes {
    std::vector<int> money, nitro, shield;
    // The handlers capture this and push into the vectors, which are declared first and so exist
    // before anything is registered.
    BrindleEvent::EventOperation op = BrindleEvent::EventKit::NewOperation({
        BrindleEvent::Proxy<ArchiveMessage::OnMoneyChanged>([this](const auto& m) { money.push_back(m.changedNum); }),
        BrindleEvent::Proxy<ArchiveMessage::OnPropSpeedUpChanged>([this](const auto& m) { nitro.push_back(m.changedNum); }),
        BrindleEvent::Proxy<ArchiveMessage::OnPropShieldChanged>([this](const auto& m) { shield.push_back(m.changedNum); }),
    });
    // Without the release, a later message would call handlers whose vectors are gone.
    ~Changes() { op.Release(); }
};

}  // namespace

TEST(ArchiveKit, NewRecordHasTheStartingValues) {
    KitWorld w;
    EXPECT_EQ(ArchiveKit::money(), 0);
    EXPECT_EQ(ArchiveKit::propShield(), 0);
    EXPECT_EQ(ArchiveKit::propSpeedUp(), 0);
    EXPECT_EQ(ArchiveKit::level(), 1);
    EXPECT_TRUE(ArchiveKit::vibrationSwitch());
    EXPECT_EQ(ArchiveKit::SfxVolume(), 1.f);
    EXPECT_EQ(ArchiveKit::BgmVolume(), 1.f);
    EXPECT_TRUE(ArchiveKit::IsMotorUnlock(1));
    EXPECT_TRUE(ArchiveKit::IsUnlockDriver(1));
    EXPECT_EQ(ArchiveKit::motor(), 1);
    EXPECT_EQ(ArchiveKit::driver(), 1);
    ASSERT_NE(ArchiveKit::GetMotorAttributeInfoList(1), nullptr);
    EXPECT_EQ(ArchiveKit::GetMotorAttributeInfoList(1)->size(), 3u);
    EXPECT_EQ(ArchiveKit::currentLevelId(), 1);
    EXPECT_EQ(ArchiveKit::signDay(), 1);
    // The task list and the refresh moment stay empty until UpdateDailyData runs for the first
    // time.
    EXPECT_TRUE(ArchiveKit::database().taskInfos.empty());
    EXPECT_EQ(ArchiveKit::database().TomorrowTimeStampMs, 0);
    EXPECT_FALSE(ArchiveKit::database().UnShippingIAP.has_value());
    EXPECT_TRUE(w.world.logs().Contains("=== 枚举值 ====MaxSpeed"));
}

// A stored record that lacks a member does not get the new player's value for it. Level and motor
// come back as 0 here, where a new record has 1, while volume, current level and sign-in day are 1
// in both.
TEST(ArchiveKit, AbsentMembersKeepTheConstructorValues) {
    vessa::testing::World world;
    gametest::LoadTables();
    vessa::File::WriteAllText(world.dataDir() + "/__brindle.archive.player.bin", R"({"__Version":1001,"money":3})");
    gametest::OpenArchive();
    EXPECT_EQ(ArchiveKit::level(), 0);
    EXPECT_EQ(ArchiveKit::motor(), 0);
    EXPECT_FALSE(ArchiveKit::vibrationSwitch());
    EXPECT_EQ(ArchiveKit::SfxVolume(), 1.f);
    EXPECT_EQ(ArchiveKit::currentLevelId(), 1);
    EXPECT_EQ(ArchiveKit::signDay(), 1);
}

TEST(ArchiveKit, MoneyAndPropsClampAndAnnounceTheirChange) {
    KitWorld w;
    struct Case {
        int start, add, expected, announced;
    };
    // The announced number is the change that took effect, not the one requested: 300 - 500 stops
    // at 0 and announces -300, and 2147483640 + 10 stops at the maximum and announces 7.
    const Case cases[] = {
        {300, -500, 0, -300},
        {2147483647 - 7, 10, 2147483647, 7},
        {2147483647, 2147483647, 2147483647, 0},
        {5, 0, 5, 0},
        {0, -1, 0, 0},
        {10, 15, 25, 15},
    };
    for (const Case& c : cases) {
        // The start values are written straight into the record, so they cause no message and the
        // listener below counts only the three calls.
        ArchiveKit::database().money = c.start;
        ArchiveKit::database().propSpeedUp = c.start;
        ArchiveKit::database().propShield = c.start;
        Changes changes;
        ArchiveKit::AddMoney(c.add, true);
        ArchiveKit::AddPropSpeedUp(c.add);
        ArchiveKit::AddPropShield(c.add);
        EXPECT_EQ(ArchiveKit::money(), c.expected) << c.start << " + " << c.add;
        EXPECT_EQ(ArchiveKit::propSpeedUp(), c.expected);
        EXPECT_EQ(ArchiveKit::propShield(), c.expected);
        // Exactly one message is expected for each call, even where the change is 0.
        EXPECT_EQ(changes.money, std::vector<int>{c.announced});
        EXPECT_EQ(changes.nitro, std::vector<int>{c.announced});
        EXPECT_EQ(changes.shield, std::vector<int>{c.announced});
    }
    // The last case left 25 in the record, so an exact match is enough and one more is not.
    EXPECT_TRUE(ArchiveKit::IsMoneyEnough(25));
    EXPECT_FALSE(ArchiveKit::IsMoneyEnough(26));
}

TEST(ArchiveKit, HandlersSeeTheNewValue) {
    KitWorld w;
    int seen = -1;
    // The handler reads the archive rather than the message, so it passes only if the value is
    // stored before the message is sent.
    auto op = BrindleEvent::EventKit::NewOperation(
        {BrindleEvent::Proxy<ArchiveMessage::OnMoneyChanged>([&](const auto&) { seen = ArchiveKit::money(); })});
    ArchiveKit::AddMoney(40, true);
    EXPECT_EQ(seen, 40);
    op.Release();
}

TEST(ArchiveKit, UnlocksAndSelections) {
    KitWorld w;
    // In manual mode a started write stays pending, which makes it possible to count saves.
    vessa::AsyncWrites::SetManual(true);
    ArchiveKit::UnlockMotor(1);
    w.world.Step();
    EXPECT_EQ(vessa::AsyncWrites::Pending(), 0u);  // nothing changed, nothing saved
    ArchiveKit::UnlockMotor(5);
    EXPECT_EQ(ArchiveKit::database().unlockMotorIDList, (std::vector<int32_t>{1, 5}));
    ASSERT_NE(ArchiveKit::GetMotorAttributeInfoList(5), nullptr);
    EXPECT_EQ(ArchiveKit::GetMotorAttributeInfoList(5)->size(), 3u);
    // Unlocking twice adds no second attribute entry: the list holds motors 1 and 5 only.
    ArchiveKit::UnlockMotor(5);
    EXPECT_EQ(ArchiveKit::database().motorlevelInfos.size(), 2u);

    // Selecting something that is not unlocked is ignored and keeps the current choice.
    ArchiveKit::SelectedMotor(3);  // locked
    EXPECT_EQ(ArchiveKit::motor(), 1);
    ArchiveKit::SelectedMotor(5);
    EXPECT_EQ(ArchiveKit::motor(), 5);

    ArchiveKit::SelectedDriver(2);
    EXPECT_EQ(ArchiveKit::driver(), 1);
    ArchiveKit::UnlockDriver(2);
    // The repeat leaves the ID list without a duplicate.
    ArchiveKit::UnlockDriver(2);
    ArchiveKit::SelectedDriver(2);
    EXPECT_EQ(ArchiveKit::driver(), 2);
    EXPECT_EQ(ArchiveKit::database().unlockDriverIDList, (std::vector<int32_t>{1, 2}));

    // A motor without an entry reads as 0, and counting works for motors that are still locked.
    EXPECT_EQ(ArchiveKit::GetMotorWatchedVideoTimes(4), 0);
    ArchiveKit::AddMotorWatchedVideoTimes(4);
    ArchiveKit::AddMotorWatchedVideoTimes(4);
    ArchiveKit::addDriverWatchedVideoTimes(3);
    EXPECT_EQ(ArchiveKit::GetMotorWatchedVideoTimes(4), 2);
    EXPECT_EQ(ArchiveKit::GetDriverWatchedVideoTimes(3), 1);
    EXPECT_EQ(ArchiveKit::database().motorVideoUnlockInfos.at(4).id, 4);

    // The video counters are stored as objects with decimal keys.
    vessa::AsyncWrites::SetManual(false);
    // Manual mode is switched off first so that the flushed write can finish before the file is
    // read.
    gametest::FlushWrites();
    auto stored = vessa::json::Parse(vessa::File::ReadAllText(gametest::ArchivePath()));
    EXPECT_EQ(stored["motorVideoUnlockInfos"]["4"]["watchedTimes"], 2);
}

TEST(ArchiveKit, UpgradeLevelsAndAttributes) {
    KitWorld w;
    // Motorcycle 2 of the test rows: top speed 120 + 4 per level, acceleration 22 + 2, handling 12 + 3, max level 5.
    EXPECT_EQ(AttributeKit::GetMaxSpeed(2), 120);  // no level entry yet
    ArchiveKit::UnlockMotor(2);
    // Three levels of 4 on a base of 120 give the 132 checked below; one handling level gives 12 +
    // 3 = 15, and acceleration stays at its base of 22.
    for (int i = 0; i < 3; ++i) ArchiveKit::UpgradeAttribute(2, MotorAttribute::MaxSpeed);
    ArchiveKit::UpgradeAttribute(2, MotorAttribute::Handling);
    EXPECT_EQ(AttributeKit::GetMaxSpeed(2), 132);
    EXPECT_EQ(AttributeKit::GetAcceleration(2), 22);
    EXPECT_EQ(AttributeKit::GetHandling(2), 15);
    EXPECT_EQ(AttributeKit::GetMotorAttributeUpgradeMoney(2), 200);
    EXPECT_EQ(AttributeKit::GetMaxTopSpeed(2), 160);
    EXPECT_FLOAT_EQ(AttributeKit::GetAccelerationNitrogen(2), 25.5f);

    vessa::AsyncWrites::SetManual(true);
    // Starting from level 3, five more would reach 8, but the level stops at the maximum of 5.
    for (int i = 0; i < 5; ++i) ArchiveKit::UpgradeAttribute(2, MotorAttribute::MaxSpeed);
    EXPECT_EQ(ArchiveKit::GetMotorAttributeInfo(2, MotorAttribute::MaxSpeed)->level, 5);
    EXPECT_TRUE(ArchiveKit::IsMaxAttributeLevel(2, MotorAttribute::MaxSpeed));
    EXPECT_FALSE(ArchiveKit::IsMaxAttributeLevel(2, MotorAttribute::Handling));
    // The step turns the requests so far into a single write, so the call at the maximum accounts
    // for the second pending one.
    w.world.Step();
    ArchiveKit::UpgradeAttribute(2, MotorAttribute::MaxSpeed);  // at the maximum: unchanged, still saved
    w.world.Step();
    EXPECT_EQ(vessa::AsyncWrites::Pending(), 2u);
    EXPECT_EQ(ArchiveKit::GetMotorAttributeInfo(2, MotorAttribute::MaxSpeed)->level, 5);

    // Without an attribute entry the upgrade only logs a warning, whereas asking for the speed of
    // an unknown motor throws.
    ArchiveKit::UpgradeAttribute(4, MotorAttribute::Acceleration);  // locked: no entry
    EXPECT_TRUE(w.world.logs().Contains("升级失败, 未找到属性信息, motorId:4, type:Acceleration", vessa::LogLevel::Warning));
    EXPECT_THROW(AttributeKit::GetMaxSpeed(99), std::out_of_range);
}

TEST(ArchiveKit, SignInDays) {
    KitWorld w;
    using S = ArchiveKit::SingState;
    ArchiveKit::AddSignDay(1);
    ArchiveKit::AddSignDay(2);
    // Claiming the same day again is ignored, so the received list stays {1, 2}.
    ArchiveKit::AddSignDay(2);
    ArchiveKit::SetSignDay();
    EXPECT_EQ(ArchiveKit::signDay(), 3);
    EXPECT_EQ(ArchiveKit::ReceiveSignDay(), (std::vector<int32_t>{1, 2}));
    // Relative to sign-in day 3, earlier claimed days count as received, day 3 is the current one
    // and day 4 is still locked.
    const std::pair<int, S> before[] = {{1, S::ReceivedSing}, {2, S::ReceivedSing}, {3, S::CurrentSingDay}, {4, S::NotUnlockSing}};
    for (auto [day, state] : before) EXPECT_EQ(ArchiveKit::SignState(day), state) << day;
    ArchiveKit::AddSignDay(3);  // claimed today: still the current day until the refresh
    EXPECT_EQ(ArchiveKit::SignState(3), S::CurrentSingDay);
    // Moving to day 4 is what turns the claimed day 3 into a received one.
    ArchiveKit::SetSignDay();
    EXPECT_EQ(ArchiveKit::signDay(), 4);
    EXPECT_EQ(ArchiveKit::SignState(3), S::ReceivedSing);
}

TEST(ArchiveKit, PendingPurchaseQueue) {
    KitWorld w;
    EXPECT_FALSE(ArchiveKit::HasUnShippingIAP());
    // Later additions go to the back of the queue, so p3 comes out after p1 and p2. Peeking leaves
    // the front entry in place.
    ArchiveKit::AddUnShippingIAP({"p1", "p2"});
    ArchiveKit::AddUnShippingIAP({"p3"});
    EXPECT_EQ(ArchiveKit::PeekUnShippingIAP(), "p1");
    EXPECT_EQ(ArchiveKit::DequeueUnShippingIAP(), "p1");
    EXPECT_EQ(ArchiveKit::DequeueUnShippingIAP(), "p2");
    EXPECT_EQ(ArchiveKit::DequeueUnShippingIAP(), "p3");
    EXPECT_FALSE(ArchiveKit::HasUnShippingIAP());
    ArchiveKit::AddUnShippingIAP({});
    // The optional holds a value even when its list is empty, so has_value does not tell whether a
    // purchase is waiting; HasUnShippingIAP does.
    EXPECT_TRUE(ArchiveKit::database().UnShippingIAP.has_value());
}

TEST(ArchiveKit, CloudArchiveVersionPreference) {
    KitWorld w;
    EXPECT_EQ(ArchiveKit::GetPlayerPrefKey_CloudArchiveLocalVersion("u1"), "##cloud_version_u1");
    // With no stored preference the version is -1, which is distinct from any real version of 0 or
    // more.
    EXPECT_EQ(ArchiveKit::GetCloudArchiveLocalVersion("u1"), -1);
    // The version is kept as text, and the value here is too large for 32 bits, so the reader has
    // to parse it as a 64-bit number.
    vessa::PlayerPrefs::SetString("##cloud_version_u1", "1234567890123");
    EXPECT_EQ(ArchiveKit::GetCloudArchiveLocalVersion("u1"), 1234567890123);
}

// Only the world is created here. Reads fail as well as writes, so no caller can mistake a default
// value for the player's.
TEST(ArchiveKit, EveryOperationFailsBeforeTheArchiveIsOpen) {
    vessa::testing::World world;
    EXPECT_THROW(ArchiveKit::AddMoney(1, true), std::runtime_error);
    EXPECT_THROW(ArchiveKit::money(), std::runtime_error);
    EXPECT_THROW(ArchiveKit::UnlockMotor(2), std::runtime_error);
}

// The daily refresh falls at 04:00 local time.
namespace {
// Converts a local wall time to UTC milliseconds by reading it as UTC and subtracting the offset:
// 11 March 04:00 at +8 becomes 10 March 20:00 UTC. A negative offset moves the result later.
int64_t LocalMs(int y, int mo, int d, int h, int mi, int offsetHours) {
    return DateTime::Make(y, mo, d, h, mi, 0, vessa::DateTimeKind::Utc).wallMilliseconds - int64_t(offsetHours) * 3600000;
}
}  // namespace

TEST(DailyRefresh, FirstStartStoresTheNextFourOClockAndBuildsTheTasks) {
    struct Case {
        int hour, minute;
        int refreshDay;  // day of month of the stored refresh at 04:00
    };
    // 2026-03-10 local (UTC+8); before 04:00 the next refresh is today's, from 04:00 tomorrow's.
    for (Case c : {Case{10, 0, 11}, Case{23, 59, 11}, Case{0, 30, 10}, Case{3, 59, 10}, Case{4, 0, 11}}) {
        // A new world for each case makes every one of them a first start; a shared one would
        // carry the stored moment over.
        KitWorld w;
        SystemClock::SetLocalOffset(8 * 3600);
        SystemClock::SetUtcNow(LocalMs(2026, 3, 10, c.hour, c.minute, 8));
        ArchiveKit::database().signDay = 1;
        ArchiveKit::UpdateDailyData();
        // The boundary belongs to the new day: at 03:59 the moment is 04:00 on the 10th, and at
        // exactly 04:00 it is already the 11th.
        EXPECT_EQ(ArchiveKit::database().TomorrowTimeStampMs, LocalMs(2026, 3, c.refreshDay, 4, 0, 8))
            << c.hour << ":" << c.minute;
        EXPECT_EQ(ArchiveKit::database().taskInfos.size(), 6u);
        // The first start sets up the moment and the tasks but does not advance the sign-in day.
        EXPECT_EQ(ArchiveKit::signDay(), 1);
    }
}

TEST(DailyRefresh, RefreshHappensOnceTheClockPassesFourOClock) {
    KitWorld w;
    SystemClock::SetLocalOffset(8 * 3600);
    SystemClock::SetUtcNow(LocalMs(2026, 3, 10, 22, 0, 8));
    ArchiveKit::UpdateDailyData();
    // Day 1 is claimed so that the refresh can move on to day 2, and the task progress set next
    // shows whether the tasks were reset.
    ArchiveKit::AddSignDay(1);
    ArchiveKit::GetTaskInfoById(1)->completeNum = 2;

    struct Step {
        int day, hour, minute;
        bool refreshed;
    };
    // Next day 03:59: not yet. 04:00: refreshed. Later that day: not again.
    for (Step s : {Step{11, 3, 59, false}, Step{11, 4, 0, true}, Step{11, 23, 0, false}}) {
        // Read again on each pass, because the refreshed step replaces the moment.
        const int64_t stored = ArchiveKit::database().TomorrowTimeStampMs;
        SystemClock::SetUtcNow(LocalMs(2026, 3, s.day, s.hour, s.minute, 8));
        ArchiveKit::UpdateDailyData();
        EXPECT_EQ(ArchiveKit::database().TomorrowTimeStampMs != stored, s.refreshed) << s.hour << ":" << s.minute;
        if (s.refreshed) {
            EXPECT_EQ(ArchiveKit::signDay(), 2);
            EXPECT_EQ(ArchiveKit::GetTaskInfoById(1)->completeNum, 0.f);
            EXPECT_EQ(ArchiveKit::database().TomorrowTimeStampMs, LocalMs(2026, 3, 12, 4, 0, 8));
            EXPECT_TRUE(w.world.logs().Contains("刷新每日数据======="));
        }
    }
}

TEST(DailyRefresh, ARefreshBeforeFourOClockAfterMissedDaysLeavesTheSameDaysRefreshDue) {
    KitWorld w;
    SystemClock::SetLocalOffset(8 * 3600);
    SystemClock::SetUtcNow(LocalMs(2026, 3, 10, 22, 0, 8));
    ArchiveKit::UpdateDailyData();
    ArchiveKit::AddSignDay(1);
    // Days missed; the game is started again at 02:00: refreshed, and the next one is 04:00 today.
    SystemClock::SetUtcNow(LocalMs(2026, 3, 14, 2, 0, 8));
    // The stored moment, 11 March 04:00, has long passed, so this refreshes; as it is only 02:00,
    // the next one falls two hours later on the same date.
    ArchiveKit::UpdateDailyData();
    EXPECT_EQ(ArchiveKit::signDay(), 2);
    EXPECT_EQ(ArchiveKit::database().TomorrowTimeStampMs, LocalMs(2026, 3, 14, 4, 0, 8));
    // Claiming day 2 in the two hours between lets the 04:00 refresh advance to day 3.
    ArchiveKit::AddSignDay(2);
    ArchiveKit::GetTaskInfoById(1)->completeNum = 2;
    // 04:00 the same day starts the next game day: refreshed again, with its sign-in day.
    SystemClock::SetUtcNow(LocalMs(2026, 3, 14, 4, 0, 8));
    ArchiveKit::UpdateDailyData();
    EXPECT_EQ(ArchiveKit::signDay(), 3);
    EXPECT_EQ(ArchiveKit::GetTaskInfoById(1)->completeNum, 0.f);
    EXPECT_EQ(ArchiveKit::database().TomorrowTimeStampMs, LocalMs(2026, 3, 15, 4, 0, 8));
}

TEST(DailyRefresh, SkippedDaysRefreshOnceAndKeepAnUnclaimedDayClaimable) {
    KitWorld w;
    SystemClock::SetLocalOffset(0);
    SystemClock::SetUtcNow(LocalMs(2026, 1, 1, 12, 0, 0));
    ArchiveKit::UpdateDailyData();
    ArchiveKit::AddSignDay(1);
    SystemClock::SetUtcNow(LocalMs(2026, 1, 9, 12, 0, 0));  // a week away
    // Several refresh moments have passed, but the sign-in day moves by one only, from 1 to 2.
    ArchiveKit::UpdateDailyData();
    EXPECT_EQ(ArchiveKit::signDay(), 2);
    SystemClock::SetUtcNow(LocalMs(2026, 1, 10, 12, 0, 0));  // day 2 never claimed
    ArchiveKit::UpdateDailyData();
    // A refresh moves on only from a claimed day, so the player can still claim day 2.
    EXPECT_EQ(ArchiveKit::signDay(), 2);
}

TEST(DailyRefresh, ATimeZoneChangeMovesTheMomentWithTheLocalClock) {
    KitWorld w;
    // Stored in UTC+8: 2026-03-11 04:00 local = 2026-03-10 20:00 UTC.
    SystemClock::SetLocalOffset(8 * 3600);
    SystemClock::SetUtcNow(LocalMs(2026, 3, 10, 12, 0, 8));
    ArchiveKit::UpdateDailyData();
    // The moment is kept as an absolute time, so changing the offset below does not shift it.
    const int64_t stored = ArchiveKit::database().TomorrowTimeStampMs;
    EXPECT_EQ(stored, LocalMs(2026, 3, 11, 4, 0, 8));

    // The player flies to UTC-5. At 2026-03-10 14:00 local (19:00 UTC) the stored moment is an hour away.
    SystemClock::SetLocalOffset(-5 * 3600);
    SystemClock::SetUtcNow(LocalMs(2026, 3, 10, 14, 0, -5));
    ArchiveKit::UpdateDailyData();
    // One hour before the stored moment nothing is recomputed, even though the local clock now
    // uses another offset.
    EXPECT_EQ(ArchiveKit::database().TomorrowTimeStampMs, stored);
    // At 16:00 local (21:00 UTC) it has passed: refreshed, and the next one is 04:00 of the next local day.
    SystemClock::SetUtcNow(LocalMs(2026, 3, 10, 16, 0, -5));
    ArchiveKit::UpdateDailyData();
    // The new moment uses the new offset: 04:00 at -5 is 09:00 UTC on 11 March, 13 hours after the
    // old one.
    EXPECT_EQ(ArchiveKit::database().TomorrowTimeStampMs, LocalMs(2026, 3, 11, 4, 0, -5));
}

TEST(DailyRefresh, NetworkTimeCorrectsTheClockOnlyFromItsAnswer) {
    KitWorld w;
    SystemClock::SetLocalOffset(0);
    SystemClock::SetUtcNow(LocalMs(2026, 3, 10, 12, 0, 0));
    // This is the same object KitWorld set up, so the parked time callback can be fired from here.
    auto& sdk = gametest::SdkScript::Get();
    ArchiveKit::UpdateDailyData();
    // The update asks for network time once but does not wait: the refresh moment below is already
    // computed from the device clock while the request is unanswered.
    EXPECT_EQ(sdk.ntpCalls, 1);
    EXPECT_EQ(ArchiveKit::database().TomorrowTimeStampMs, LocalMs(2026, 3, 11, 4, 0, 0));
    // The server says it is a day later; the refresh moment stays as computed from the device.
    sdk.ntpSuccess(LocalMs(2026, 3, 11, 12, 0, 0) / 1000);
    EXPECT_EQ(ArchiveKit::database().TomorrowTimeStampMs, LocalMs(2026, 3, 11, 4, 0, 0));
    // The answer does change the current time, which is a day ahead of the device; the tolerance
    // of one second allows for time passing between the two readings.
    EXPECT_NEAR(double(Timer::UnixTimeSeconds()), double(LocalMs(2026, 3, 11, 12, 0, 0) / 1000), 1.0);
}
