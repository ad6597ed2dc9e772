// The stand-in Android side on its own defaults, as a person playing on the desktop meets it, and
// its recording of calls.
#include <fstream>

#include "tests/backends/GoogleFixture.h"

#include "engine/storage/Storage.h"

using namespace google_test;
using vessa::AndroidStandIn;

TEST(AndroidStandIn, UnknownClassesAndMethodsRaiseToTheCaller) {
    vessa::testing::World world;
    auto android = AndroidStandIn::Install();
    EXPECT_THROW(vessa::AndroidJavaClass("com.example.Missing"), vessa::HostException);
    vessa::AndroidJavaClass player(vessa::kHostPlayerClass);
    auto activity = player.GetStaticObject("currentActivity");
    EXPECT_THROW(activity.Call("noSuchMethod"), vessa::HostException);
    // These two answers come from the default settings, as Install was given none.
    EXPECT_EQ(activity.CallReturn<std::string>("getNetworkType"), "WIFI");
    EXPECT_FALSE(activity.CallReturn<bool>("isEURegion"));
    // Recorded, failing ones included.
    ASSERT_EQ(android->calls().size(), 3u);
    // The three records are the failed Call and the two CallReturn calls. The failed class lookup
    // and the read of currentActivity leave no record.
    EXPECT_EQ(android->calls()[0].method, "noSuchMethod");
    vessa::HostPlatform::Install(nullptr);
}

TEST(AndroidStandIn, AdvertisingIdIsStableInTheDataFolder) {
    vessa::testing::World world;
    std::string first;
    {
        auto android = AndroidStandIn::Install(QuickSettings(world.dataDir()));
        first = android->AdvertisingId();
    }
    // The second install is given the same folder as the first, as at the next start of a game,
    // and must find the same id.
    auto again = AndroidStandIn::Install(QuickSettings(world.dataDir()));
    EXPECT_EQ(again->AdvertisingId(), first);
    EXPECT_EQ(first.size(), 36u);
    EXPECT_TRUE(Ostra::TarnGoogleSdk::IsUsableUserId(first));
    vessa::HostPlatform::Install(nullptr);
}

TEST(AndroidStandIn, LoginAndDeviceInfoGiveThePlayerTheAdvertisingId) {
    GoogleWorld w;
    int ok = 0;
    Ostra::OstraSdk::Instance()->Login([&] { ++ok; }, nullptr);
    // QuickSettings sets replyDelayFrames to 1, so the login reply is due on this very frame.
    w.world.Step(1);
    EXPECT_EQ(ok, 1);
    // Had the device info been unreadable, GAID would be "device-0001", which the fixture sets as
    // the device identifier.
    EXPECT_EQ(Ostra::OstraSdk::Instance()->GetDeviceInfo().GAID, w.android->AdvertisingId());
}

TEST(AndroidStandIn, PaymentOutcomeTable) {
    struct Case {
        AndroidStandIn::PayOutcome outcome;
        bool success;
        const char* code;
    };
    const Case cases[] = {{AndroidStandIn::PayOutcome::Succeed, true, "0"},
                          {AndroidStandIn::PayOutcome::Fail, false, "6"},
                          {AndroidStandIn::PayOutcome::Cancel, false, "1"}};
    for (const auto& c : cases) {
        auto settings = QuickSettings("");
        settings.payOutcome = c.outcome;
        GoogleWorld w(settings);
        Ostra::OstraSdk::Instance()->Pay(6, "com.harrowdale.coins.small", "Pile of Coins", "2,000 coins");
        // payDelayFrames is 3: after two frames there is no result yet, and the third brings
        // exactly one.
        w.world.Step(2);
        EXPECT_TRUE(w.pays->results.empty()) << "the payment sheet takes a moment";
        w.world.Step(1);
        ASSERT_EQ(w.pays->results.size(), 1u);
        EXPECT_EQ(w.pays->results[0].success, c.success);
        EXPECT_EQ(w.pays->results[0].productId, "com.harrowdale.coins.small");
        EXPECT_EQ(w.pays->results[0].code, c.code);
        EXPECT_FALSE(w.pays->results[0].orderId.empty());
        EXPECT_EQ(w.android->orders().size(), c.success ? 1u : 0u);
    }
}

TEST(AndroidStandIn, RewardedVideoPlaysThenPaysAndFailsBySetting) {
    for (bool adsFail : {false, true}) {
        auto settings = QuickSettings("");
        settings.adsFail = adsFail;
        GoogleWorld w(settings);
        int success = 0, failure = 0;
        // A video is on offer under both settings. With adsFail the failure shows only once the
        // video is asked for.
        ASSERT_TRUE(Ostra::OstraSdk::Instance()->HasVideo());
        Ostra::OstraSdk::Instance()->ShowVideo("SettlementPanel", [&] { ++success; }, [&] { ++failure; });
        if (!adsFail) {
            ASSERT_NE(w.android->playingAd(), nullptr);
            EXPECT_EQ(w.android->playingAd()->scene, "SettlementPanel");
            // adFrames is 5, so at frame 3 neither callback may have run. The 6 further frames go
            // well past the end.
            w.world.Step(3);
            EXPECT_EQ(success + failure, 0) << "still playing";
        }
        w.world.Step(6);
        EXPECT_EQ(success, adsFail ? 0 : 1);
        EXPECT_EQ(failure, adsFail ? 1 : 0);
        EXPECT_EQ(w.android->playingAd(), nullptr);
    }
}

TEST(AndroidStandIn, InterstitialPlaysAndCloses) {
    GoogleWorld w;
    int closed = 0;
    Ostra::OstraSdk::Instance()->ShowInters("MainPanel", [&] { ++closed; });
    EXPECT_NE(w.android->playingAd(), nullptr);
    // Six frames outlast the 5 of adFrames.
    w.world.Step(6);
    EXPECT_EQ(closed, 1);
}

TEST(AndroidStandIn, AnalyticsAreWrittenToAReadableLogInTheDataFolder) {
    GoogleWorld w;
    Ostra::KVItems items;
    items.Add("level", 3).Add("status", std::string("show"));
    Ostra::OstraSdk::Instance()->Track("level", items, Ostra::EventLevel::Level_0);
    Ostra::KVItems props;
    props.Add("user_coin_num", std::string("2000"));
    w.sdk->TrackUserProperty(props);
    // No frame is stepped before reading, because the log is written during the tracking calls
    // themselves.
    std::string log = vessa::File::ReadAllText(w.world.dataDir() + "/" + AndroidStandIn::kAnalyticsLogFile);
    EXPECT_NE(log.find(R"(track {"eventName":"level","data":{"level":3,"status":"show"},"level":0})"), std::string::npos);
    EXPECT_NE(log.find(R"(trackUserSet {"user_coin_num":"2000"})"), std::string::npos);
    // The creation event is still here although the fixture cleared the recorded calls: the log
    // file is separate from that record.
    EXPECT_NE(log.find("ostra_sdk_on_create_done"), std::string::npos);
}

// A scripted reply lists its method, text, delay in frames, whether it is held, and how many
// copies are sent. It replaces the usual answer to the next call of the named method, so it must
// be set before each login.
TEST(AndroidStandIn, RepliesCanBeDelayedHeldDuplicatedAndGarbled) {
    GoogleWorld w;
    int ok = 0, failed = 0;
    w.android->ScriptNext("login", {{"OnLoginSuc", "{}", 4}});
    w.sdk->Login([&] { ++ok; }, [&] { ++failed; });
    w.world.Step(3);
    EXPECT_EQ(ok, 0);
    w.world.Step(1);
    EXPECT_EQ(ok, 1);

    w.android->ScriptNext("login", {{"OnLoginSuc", "{}", 1, true}});
    w.sdk->Login([&] { ++ok; }, [&] { ++failed; });
    w.world.Step(5);
    // The held reply does not arrive although its delay of one frame is long over. It waits for
    // ReleaseHeld and then for the next frame.
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(w.android->HeldCount(), 1u);
    w.android->ReleaseHeld();
    w.world.Step(1);
    EXPECT_EQ(ok, 2);

    w.android->ScriptNext("login", {{"OnLoginSuc", "{}", 1, false, 3}});
    w.sdk->Login([&] { ++ok; }, [&] { ++failed; });
    w.world.Step(1);
    // Three copies take the count from 2 to 5: the kept success callback runs again for each copy.
    EXPECT_EQ(ok, 5);

    w.android->ScriptNext("login", {{"OnLoginSuc", "\x01{garbage", 1}});
    w.sdk->Login([&] { ++ok; }, [&] { ++failed; });
    w.world.Step(1);
    EXPECT_EQ(failed, 1);

    // A reply to an object that is not there is dropped with a warning.
    w.android->Send({"NoSuchHandler", "x", 1});
    w.world.Step(1);
    EXPECT_TRUE(w.world.logs().Contains("NoSuchHandler", vessa::LogLevel::Warning));
}
