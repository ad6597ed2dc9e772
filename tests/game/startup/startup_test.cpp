/*
 * Runs the whole start-up headless and checks its order, progress, retries and stops. A test
 * builds a StartupRun, scripts the SDK or makes an address fail, and only then calls Start,
 * because start-up reads those settings as it goes. It then steps until the main panel opens, or
 * for a fixed time when start-up is expected to stop. The results are read from the per-frame
 * samples, the SDK's recorded calls and the opened panels. Seven commands fill the bar, so each
 * one is worth a seventh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/canvas/Image.h"
#include "engine/core/Screen.h"
#include "framework/event/EventKit.h"
#include "game/screens/UIMessage.h"
#include "framework/localize/Localize.h"
#include "game/services/App.h"
#include "game/services/GameMessage.h"
#include "game/services/ArchiveKit.h"
#include "game/services/PrefBinding.h"
#include "game/services/Sounds.h"
#include "game/services/archive/Archive.h"
#include "game/startup/StartupAddresses.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/startup/StartupTestSupport.h"

using namespace startuptest;
using Harrowdale::StartupAddresses::LevelScene;

namespace {
// At 60 frames a second this is a limit of 50 s.
constexpr int kEnoughFrames = 3000;  // start-up with its tweens and waits takes well under a minute

// Items are told apart by alpha: above one half counts as lit. The container's images are all
// visited, so unlit ones need no separate list.
int LitItems(Harrowdale::SplashPanelController& splash) {
    int lit = 0;
    for (auto* image : splash.UI->ProgressItemContainer->GetComponentsInChildren<vessa::Image>(true))
        if (image->color().a > 0.5f) ++lit;
    return lit;
}
int TracksNamed(const gametest::SdkScript& sdk, const std::string& name) {
    return static_cast<int>(std::count_if(sdk.tracks.begin(), sdk.tracks.end(), [&](auto& t) { return t.name == name; }));
}
}  // namespace

TEST(Startup, RunsTheSevenCommandsBehindTheBarAndOpensTheMainPanel) {
    StartupRun run;
    // Set before Start, since start-up turns this id into the user id checked below.
    run.sdk.gaid = "device-7";
    run.Start();
    ASSERT_TRUE(run.StepUntil([&] { return run.MainPanelOpened(); }, kEnoughFrames))
        << "start-up stopped after " << run.CommandsDone() << " commands";

    EXPECT_EQ(run.CommandsDone(), 7);
    EXPECT_FALSE(run.SplashVisible());
    EXPECT_EQ(Harrowdale::App::SDKUserID(), "device-7");
    EXPECT_EQ(IntPlayerPref::Get(IntPrefKey::user_lifenum), 1);
    EXPECT_TRUE(BrindleArchive::Archive::IsInitialized());
    // The progress follows the commands: never back, never ahead of what has completed.
    float lastBar = 0;
    int32_t lastDone = -1;
    for (const Sample& s : run.samples) {
        // Frames without a splash carry -1 and would look like the bar going back.
        if (s.bar < 0) continue;
        EXPECT_GE(s.bar, lastBar - 1e-6f) << "frame " << s.frame;
        EXPECT_GE(s.commandsDone, lastDone) << "frame " << s.frame;
        // With 3 commands done the bar may show at most 3/7, about 0.429. The -1 from before the
        // queue exists is raised to 0, so the bar must still be empty then.
        EXPECT_LE(s.bar, std::max(0, s.commandsDone) / 7.f + 1e-5f) << "frame " << s.frame;
        lastBar = s.bar;
        lastDone = s.commandsDone;
    }
    // lastBar holds the last frame in which the splash could be sampled.
    EXPECT_FLOAT_EQ(lastBar, 1.f);
    auto* splash = run.Splash();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->UI->TxtPercent->text(), "100%");
    EXPECT_EQ(LitItems(*splash), 10);
    // The source exists only if the sound group was loaded and handed to Sounds.
    ASSERT_NE(Harrowdale::Sounds::Instance().Source("MotoLaunch"), nullptr);

    // Analytics in start-up's order: first frame, end frame with the user properties, level shown.
    std::vector<std::string> order;
    // The prefix matches both "Track <event>" and "TrackUserProperty", so events and user
    // properties stay in one sequence.
    for (auto& c : run.sdk.calls)
        if (c.rfind("Track", 0) == 0) order.push_back(c);
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(order.front(), "Track first_frame");
    auto endFrame = std::find(order.begin(), order.end(), "Track end_frame");
    ASSERT_NE(endFrame, order.end());
    // The user properties must follow the end frame directly, with no other tracking call between
    // them.
    EXPECT_EQ(*(endFrame + 1), "TrackUserProperty");
    EXPECT_EQ(order.back(), "Track level");
    ASSERT_EQ(run.sdk.userProperties.size(), 1u);
    EXPECT_EQ(gametest::Value(run.sdk.userProperties[0], "active_days"), "1");
    EXPECT_EQ(gametest::Value(run.sdk.userProperties[0], "user_coin_num"),
              std::to_string(Harrowdale::ArchiveKit::money()));
    EXPECT_EQ(gametest::Value(run.sdk.tracks.back().items, "level_status"), "show");
}

TEST(Startup, FirstFrameReportsTheNetwork) {
    // Only a definite NO reports "false"; an unknown network counts as present.
    const struct {
        Ostra::NetworkType network;
        const char* hasNetwork;
    } cases[] = {{Ostra::NetworkType::NO, "false"}, {Ostra::NetworkType::UnKnown, "true"}, {Ostra::NetworkType::WIFI, "true"}};
    for (const auto& c : cases) {
        StartupRun run;
        run.sdk.network = c.network;
        // Without the level scene the command queue never starts, which shows that first_frame is
        // sent ahead of it.
        vessa::Assets::FailAddress(LevelScene);
        run.Start();
        ASSERT_FALSE(run.sdk.tracks.empty());
        const auto& first = run.sdk.tracks.front();
        EXPECT_EQ(first.name, "first_frame");
        EXPECT_EQ(gametest::Value(first.items, "frame"), "1");
        EXPECT_EQ(gametest::Value(first.items, "has_network"), c.hasNetwork) << static_cast<int>(c.network);
        // The language is settled this early too, although no command has run.
        EXPECT_EQ(BrindleLocalize::Localize::LanguageName(), "English");
    }
}

// Which load fails, and where start-up stops: the splash keeps the last progress reached and the
// main panel never opens; a missing core icon source alone does not stop it.
TEST(Startup, AFailedLoadStopsStartUpAtItsCommand) {
    using namespace Harrowdale::StartupAddresses;
    // The label cuts the fraction off instead of rounding: 4/7 is 57.1 and gives 57%, while 6/7 is
    // 85.7 and gives 85%. Addresses that share a count are loaded by the same command, so failing
    // any of them stops start-up at the same place.
    const struct {
        std::string address;
        int32_t commandsDone;  // -1: the queue never started
        const char* percent;
    } cases[] = {
        {LevelScene, -1, "0%"},
        {Characters, 0, "0%"},
        {Motos, 0, "0%"},
        {EndPiece, 0, "0%"},
        {StartPiece, 0, "0%"},
        {"Assets/GameData/AllScenesResource/AllScenesResource.asset", 4, "57%"},
        {"LoadingPanel_UIPackage", 5, "71%"},
        {"GamePanel_UIPackage", 5, "71%"},
        {SoundGroup, 6, "85%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        StartupRun run;
        // The failure is set after the run is built and before Start; the run's destructor clears
        // it for the next case.
        vessa::Assets::FailAddress(c.address);
        run.Start();
        // Nothing signals that start-up has stopped, so the test waits a fixed 15 s and then looks
        // at where it stands.
        run.Step(900);
        EXPECT_EQ(run.CommandsDone(), c.commandsDone);
        EXPECT_FALSE(run.MainPanelOpened());
        EXPECT_TRUE(run.SplashVisible());
        ASSERT_NE(run.Splash(), nullptr);
        EXPECT_EQ(run.Splash()->UI->TxtPercent->text(), c.percent);
        EXPECT_TRUE(run.world.logs().Contains(c.address, vessa::LogLevel::Error)) << "the failed load is not logged";
    }
}

TEST(Startup, AFailedCoreIconSourceIsLoggedAndStartUpGoesOn) {
    StartupRun run;
    vessa::Assets::FailAddress(Harrowdale::StartupAddresses::CoreSource);
    run.Start();
    ASSERT_TRUE(run.StepUntil([&] { return run.MainPanelOpened(); }, kEnoughFrames));
    EXPECT_TRUE(run.world.logs().Contains(Harrowdale::StartupAddresses::CoreSource, vessa::LogLevel::Error));
    // The game runs on with this icon source left empty on the blackboard, so its users have to
    // cope with that.
    EXPECT_FALSE(Harrowdale::App::Blackboard()->CoreSource);
}

// Initialisation and login are each retried 3 seconds after a failure, without completing twice.
TEST(Startup, RetriesInitialisationAndLoginAfterThreeSeconds) {
    // The cases cover a failing initialisation, a failing login, and both in one run on the other
    // channel.
    const struct {
        Ostra::AppChannel channel;
        int initFailures, loginFailures;
    } cases[] = {{Ostra::AppChannel::Lark, 1, 0},
                 {Ostra::AppChannel::Lark, 0, 2},
                 {Ostra::AppChannel::TarnGoogle, 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "init failures " << c.initFailures << ", login failures " << c.loginFailures);
        // The channel goes to the constructor because the scripted SDK is installed for it there.
        StartupRun run(c.channel);
        run.sdk.initFailures = c.initFailures;
        run.sdk.loginFailures = c.loginFailures;
        run.Start();
        ASSERT_TRUE(run.StepUntil([&] { return run.MainPanelOpened(); }, kEnoughFrames));
        auto inits = run.FramesOf("InitSdk");
        auto logins = run.FramesOf("Login");
        // Each failure costs one extra call, so two failures followed by a success make three.
        ASSERT_EQ(inits.size(), size_t(c.initFailures + 1));
        ASSERT_EQ(logins.size(), size_t(c.loginFailures + 1));
        // Three seconds are 180 frames; one frame either way is allowed for the timer's rounding.
        for (size_t i = 1; i < inits.size(); ++i) EXPECT_NEAR(inits[i] - inits[i - 1], 180, 1);
        for (size_t i = 1; i < logins.size(); ++i) EXPECT_NEAR(logins[i] - logins[i - 1], 180, 1);
        EXPECT_EQ(logins.front(), inits.back()) << "login follows the successful initialisation at once";
        // The login count rises on success only, so failed attempts leave it at 1.
        EXPECT_EQ(IntPlayerPref::Get(IntPrefKey::user_lifenum), 1);
        // While the retries wait, the bar rests at the first command's share.
        if (c.initFailures + c.loginFailures > 0) {
            // The last login ends the waiting in each case, as it is sent in the same frame as the
            // last initialisation or after its own retry. With two initialisation failures and one
            // login failure it comes about 540 frames after the first attempt. The frame before it
            // is therefore still a waiting one, and 1/7 is shown as 14%.
            auto waiting = std::find_if(run.samples.begin(), run.samples.end(), [&](auto& s) { return s.frame == logins.back() - 1; });
            ASSERT_NE(waiting, run.samples.end());
            EXPECT_EQ(waiting->percent, "14%");
        }
    }
}

// A login success answered twice counts one login and runs the rest of start-up once.
TEST(Startup, ActsOnTheFirstLoginSuccessOnly) {
    StartupRun run;
    // The SDK answers one login with two successes.
    run.sdk.loginSuccessReplies = 2;
    run.Start();
    ASSERT_TRUE(run.StepUntil([&] { return run.MainPanelOpened(); }, kEnoughFrames));
    // Four more seconds give a second pass through the commands time to show itself.
    run.Step(240);
    EXPECT_EQ(IntPlayerPref::Get(IntPrefKey::user_lifenum), 1);
    EXPECT_EQ(run.CommandsDone(), 7);
    // Device info, the main panel and the end frame each stand for a later part of start-up, and
    // each must have happened once.
    EXPECT_EQ(run.FramesOf("GetDeviceInfo").size(), 1u);
    EXPECT_EQ(std::count(run.OpenedPanels().begin(), run.OpenedPanels().end(), Harrowdale::UI::UIPanelType::MainPanel), 1);
    EXPECT_EQ(TracksNamed(run.sdk, "end_frame"), 1);
}

// The Google-store channel: start-up's calls into its backend, in order.
TEST(Startup, GoogleStoreChannelCallsInOrder) {
    StartupRun run(Ostra::AppChannel::TarnGoogle);
    run.sdk.gaid = "gaid-0001";
    run.Start();
    ASSERT_TRUE(run.StepUntil([&] { return run.MainPanelOpened(); }, kEnoughFrames));
    std::vector<std::string> expected = {"GetNetworkType", "Track first_frame", "InitSdk", "Login", "GetDeviceInfo",
                                         "Track end_frame", "TrackUserProperty", "Track level"};
    std::vector<std::string> seen;
    // Calls outside the list are dropped, but repeats of a listed call are kept, so a second Login
    // would break the comparison as surely as a wrong order.
    for (auto& c : run.sdk.calls)
        if (std::find(expected.begin(), expected.end(), c) != expected.end()) seen.push_back(c);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Harrowdale::App::SDKUserID(), "gaid-0001");
}

// However often the bar is set to 1, the splash leaves once: one launch, one main panel, one "level".
TEST(Startup, TheSplashLeavesOnceHoweverOftenTheBarIsFull) {
    StartupRun run;
    run.Start();
    ASSERT_TRUE(run.StepUntil([&] { return run.MainPanelOpened(); }, kEnoughFrames));
    using namespace Harrowdale;
    using namespace Harrowdale::UI;
    // The bar is filled again by both routes, the event and the direct call, after start-up has
    // already filled it once.
    for (int i = 0; i < 3; ++i) BrindleEvent::EventKit::Publish(UIMessage::SetSplashProcess{1.f});
    run.Splash()->SetProcess(1.f);
    // Three seconds leave room for a second leave tween to finish and open the panel again.
    run.Step(180);
    EXPECT_EQ(std::count(run.OpenedPanels().begin(), run.OpenedPanels().end(), Harrowdale::UI::UIPanelType::MainPanel), 1);
    EXPECT_EQ(TracksNamed(run.sdk, "level"), 1);
}

TEST(Startup, BarItemsAndLabel) {
    StartupRun run;
    vessa::Assets::FailAddress(LevelScene);  // the splash alone, nothing moving it
    run.Start();
    auto* splash = run.Splash();
    ASSERT_NE(splash, nullptr);
    // Ten items cover a tenth of the bar each, and the one the bar has reached is lit as well: 1/7
    // lights two, 0.5 lights six and 0.99 all ten. Zero lights none. The label drops the fraction,
    // so 14.28 becomes 14%.
    const struct {
        float p;
        int lit;
        const char* label;
    } cases[] = {{0.f, 0, "0%"}, {1.f / 7.f, 2, "14%"}, {0.5f, 6, "50%"}, {0.99f, 10, "99%"}};
    for (const auto& c : cases) {
        splash->SetProcess(c.p);
        EXPECT_EQ(LitItems(*splash), c.lit) << c.p;
        EXPECT_EQ(splash->UI->TxtPercent->text(), c.label);
    }
    using namespace Harrowdale;
    using namespace Harrowdale::UI;
    BrindleEvent::EventKit::Publish(UIMessage::SetSplashLoadingTxt{"Warming up"});
    EXPECT_EQ(splash->UI->TxtLoading->text(), "Warming up");
}

TEST(Startup, TheBackgroundCoversNarrowScreens) {
    // The background is authored at 1080 by 1920, a ratio of 0.5625. A 1080 by 2340 screen is
    // narrower, at 0.46, and gets a square as wide as the screen is high. An equal ratio or a
    // wider one, such as 0.75, leaves the size alone.
    const struct {
        int width, height;
        float side;  // 0: the authored size stays
    } cases[] = {{1080, 2340, 2340.f}, {1080, 1920, 0.f}, {1440, 1920, 0.f}};
    for (const auto& c : cases) {
        StartupRun run;
        // The screen size must stand before Start, as the background is measured right after the
        // splash has started.
        vessa::Screen::SetSize(c.width, c.height);
        vessa::Assets::FailAddress(LevelScene);
        run.Start();
        ASSERT_NE(run.Splash(), nullptr);
        vessa::Vector2 size = run.Splash()->UI->Bg->sizeDelta();
        if (c.side > 0) {
            EXPECT_NEAR(size.x, c.side, 0.5f);
            EXPECT_NEAR(size.y, c.side, 0.5f);
        } else {
            EXPECT_EQ(size.x, 1080.f);
            EXPECT_EQ(size.y, 1920.f);
        }
        // The screen size is global and would carry over into later tests.
        vessa::Screen::Reset();
    }
}

namespace {
// Notes how many start-up commands had completed when the money changed.
struct MoneyWatch : BrindleEvent::IEventOperation {
    // Held by reference, so the run has to outlive the watch.
    StartupRun& run;
    std::vector<int32_t> doneAtChange;
    BrindleEvent::EventOperation op;
    explicit MoneyWatch(StartupRun& r) : run(r) {}
    BrindleEvent::EventOperation eventOperation() const override { return op; }
    void SetEventOperation(BrindleEvent::EventOperation o) override { op = o; }
    // The handler captures this watch, so its operation must be released before the watch goes
    // away.
    std::vector<BrindleEvent::ProxyPtr> eventProxies() override {
        return {BrindleEvent::Proxy<Harrowdale::ArchiveMessage::OnMoneyChanged>(
            [this](const auto&) { doneAtChange.push_back(run.CommandsDone()); })};
    }
};
}  // namespace

// A purchase paid in an earlier run and kept in the save record is delivered as soon as the game
// world starts, inside the archive's command, before the first track is built.
TEST(Startup, KeptPurchasesAreDeliveredWhenTheGameWorldStarts) {
    StartupRun run;
    run.sdk.gaid = "device-p";
    // The record is opened under the same id as gaid, so start-up finds this record and not a new
    // one.
    gametest::OpenArchive("device-p");
    const int32_t before = Harrowdale::ArchiveKit::money();
    Harrowdale::ArchiveKit::AddUnShippingIAP({"com.harrowdale.coins.small"});
    // The purchase has to be in storage, not just in memory, to stand for one left over from an
    // earlier run.
    gametest::FlushWrites();
    MoneyWatch watch(run);
    BrindleEvent::EventKit::Build();
    BrindleEvent::EventOperation copy;
    // Registered before Start, or the change made during the archive's command would be missed.
    copy.Register(watch);
    run.Start();
    ASSERT_TRUE(run.StepUntil([&] { return run.MainPanelOpened(); }, kEnoughFrames));
    EXPECT_FALSE(Harrowdale::ArchiveKit::HasUnShippingIAP());
    // The small pack is worth 2000 coins; a second delivery would show here as 4000.
    EXPECT_EQ(Harrowdale::ArchiveKit::money(), before + 2000);
    ASSERT_EQ(watch.doneAtChange.size(), 1u);
    // Three commands completed means the fourth is the one running.
    EXPECT_EQ(watch.doneAtChange[0], 3) << "delivered while the archive's command runs";
    watch.op.Release();
}
