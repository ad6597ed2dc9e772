// Ads of the Google-store backend: the bridge calls, the ad events to callbacks and hubs, the
// positioned-ad coordinates, and a device without the ad bridge.
#include "tests/backends/GoogleFixture.h"

using namespace google_test;

namespace {
std::string Event(const std::string& type, const std::string& event) {
    return R"({"adType":")" + type + R"(","eventType":")" + event + R"(","adId":"SettlementPanel"})";
}
}  // namespace

// All rows follow one rule: the first reward runs success, a close with no reward before it runs
// failure, and after either one later events change nothing. Show, reward, show, close therefore
// gives 1 and 0, as the second show does not forget the reward. A lone onAdReady or onAdFailed
// runs neither callback.
TEST(GoogleAds, RewardedVideoEventSequenceTable) {
    struct Case {
        const char* name;
        std::vector<const char*> events;
        int success, failure;
    };
    const Case cases[] = {
        {"show reward close", {"onAdShow", "onAdReward", "onAdClose"}, 1, 0},
        {"show close", {"onAdShow", "onAdClose"}, 0, 1},
        {"reward only", {"onAdReward"}, 1, 0},
        {"reward then close without show", {"onAdReward", "onAdClose"}, 1, 0},
        {"duplicated reward", {"onAdShow", "onAdReward", "onAdReward", "onAdClose"}, 1, 0},
        {"late reward after close", {"onAdShow", "onAdClose", "onAdReward"}, 0, 1},
        {"reward after close of a rewarded video", {"onAdShow", "onAdReward", "onAdClose", "onAdReward"}, 1, 0},
        {"a second show after the reward", {"onAdShow", "onAdReward", "onAdShow", "onAdClose"}, 1, 0},
        {"duplicated close", {"onAdShow", "onAdClose", "onAdClose"}, 0, 1},
        {"failure", {"onAdFailed"}, 0, 0},
        {"ready only", {"onAdReady"}, 0, 0},
    };
    for (const auto& c : cases) {
        // A new world for each row keeps the reward state and callbacks of one sequence out of the
        // next.
        GoogleWorld w;
        int success = 0, failure = 0;
        Ostra::OstraSdk::Instance()->ShowVideo("SettlementPanel", [&] { ++success; }, [&] { ++failure; });
        EXPECT_EQ(w.Args("showRewardAd"), std::vector<std::string>{"SettlementPanel"});
        for (const char* e : c.events) w.sdk->callback()->OnAdResult(Event("reward", e));
        EXPECT_EQ(success, c.success) << c.name;
        EXPECT_EQ(failure, c.failure) << c.name;
    }
}

TEST(GoogleAds, EachShowVideoReportsItsOwnOutcome) {
    GoogleWorld w;
    std::vector<std::string> outcomes;
    w.sdk->ShowVideo("a", [&] { outcomes.push_back("a+"); }, [&] { outcomes.push_back("a-"); });
    w.sdk->callback()->OnAdResult(Event("reward", "onAdShow"));
    w.sdk->callback()->OnAdResult(Event("reward", "onAdReward"));
    w.sdk->callback()->OnAdResult(Event("reward", "onAdClose"));
    // The reward of "a" must not count for "b". If it were carried over, the close below would run
    // nothing and the list would end at "a+".
    w.sdk->ShowVideo("b", [&] { outcomes.push_back("b+"); }, [&] { outcomes.push_back("b-"); });
    w.sdk->callback()->OnAdResult(Event("reward", "onAdShow"));
    w.sdk->callback()->OnAdResult(Event("reward", "onAdClose"));
    EXPECT_EQ(outcomes, (std::vector<std::string>{"a+", "b-"}));
}

// No ShowVideo is called here, so the hub is told of events even when no request is waiting.
TEST(GoogleAds, VideoEventsReachTheVideoHubAndOtherTypesOnlyLog) {
    GoogleWorld w;
    int shows = 0, closes = 0;
    auto& hub = Ostra::OstraADListener::VideoHandler();
    int s = hub.SubscribeOnShowSuccess([&] { ++shows; });
    int c = hub.SubscribeOnAdClosed([&] { ++closes; });
    // Five types send a show and a close each, but only "reward" reaches the video hub, which
    // leaves both counts at 1.
    for (const char* type : {"reward", "template", "nativebanner", "splash", ""}) {
        w.sdk->callback()->OnAdResult(Event(type, "onAdShow"));
        w.sdk->callback()->OnAdResult(Event(type, "onAdClose"));
    }
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(closes, 1);
    // The fragment has to match the logged text exactly, including the full-width colon after
    // OnAdResult.
    EXPECT_TRUE(w.Logged("[TarnGoogleSdk] OnAdResult：adtype:template,eventType:onAdShow,scene:SettlementPanel"));
    // The handlers capture local counters by reference and the hub is reached statically, so they
    // must be taken off before the test returns.
    hub.UnsubscribeOnShowSuccess(s);
    hub.UnsubscribeOnAdClosed(c);
}

TEST(GoogleAds, InterstitialShowCallbackRunsOnceAndCloseCallbackAtEveryClose) {
    GoogleWorld w;
    int shows = 0, closes = 0;
    w.sdk->ShowInterstitial("GamePanel", [&] { ++shows; }, [&] { ++closes; });
    w.sdk->callback()->OnAdResult(Event("inters", "onAdShow"));
    w.sdk->callback()->OnAdResult(Event("inters", "onAdShow"));
    EXPECT_EQ(shows, 1);
    w.sdk->callback()->OnAdResult(Event("inters", "onAdClose"));
    w.sdk->callback()->OnAdResult(Event("inters", "onAdClose"));
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(w.Logged("插页关闭回调False"));
    // ShowInters forgets the show callback and keeps only the close one.
    w.sdk->ShowInters("MainPanel", [&] { closes += 10; });
    w.sdk->callback()->OnAdResult(Event("inters", "onAdShow"));
    w.sdk->callback()->OnAdResult(Event("inters", "onAdClose"));
    EXPECT_EQ(shows, 1);
    // The count goes from 2 to 12, not 13: the new close callback has replaced the old one instead
    // of joining it.
    EXPECT_EQ(closes, 12);
    EXPECT_EQ(w.Args("showInterstitialAd"), (std::vector<std::string>{"GamePanel", "MainPanel"}));
    EXPECT_TRUE(Ostra::OstraSdk::Instance()->GetIntersFlag());
}

// Input is in fractions of the screen with y measured from the bottom, output in percent with posy
// measured from the top to the ad's upper edge. So posx is x * 100 and posy is (1 - y - height) *
// 100, both clamped to 0..100. In the first row 1 - 0.5 - 0.25 gives 25. In the second 1 - 0.9 -
// 0.25 is -0.15, which becomes 0.
TEST(GoogleAds, PositionedAdCoordinateTable) {
    struct Case {
        float x, y, width, height;
        float posx, posy, outWidth, outHeight;
    };
    const Case cases[] = {
        {0.25f, 0.5f, 0.5f, 0.25f, 25, 25, 50, 25},
        {0.25f, 0.9f, 0.5f, 0.25f, 25, 0, 50, 25},     // below the bottom: clamped
        {-0.5f, 0.f, 1.f, 0.1f, 0, 90, 100, 10},       // left of the screen: clamped
        {1.5f, -0.5f, 0.2f, 0.2f, 100, 100, 20, 20},   // right and above: clamped
        {0.f, 0.f, 1.5f, 1.2f, 0, 0, 150, 120},        // size is not clamped
    };
    for (const auto& c : cases) {
        GoogleWorld w;
        w.sdk->ShowPatchAd("Shop", Ostra::PatchAdType::Custom, c.x, c.y, c.width, c.height);
        auto args = w.Args("showPatchAd");
        ASSERT_EQ(args.size(), 1u);
        auto json = vessa::json::Parse(args[0]);
        std::vector<std::string> keys;
        for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
        // Iteration follows the order in which the keys were written, so this pins their order as
        // well as their names.
        EXPECT_EQ(keys, (std::vector<std::string>{"sceneId", "type", "width", "height", "posx", "posy"}));
        EXPECT_EQ(json["sceneId"], "Shop");
        // The type travels as the number of the enumeration member, not as its name.
        EXPECT_EQ(json["type"], 2);
        EXPECT_FLOAT_EQ(json["posx"].get<float>(), c.posx) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(json["posy"].get<float>(), c.posy) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(json["width"].get<float>(), c.outWidth);
        EXPECT_FLOAT_EQ(json["height"].get<float>(), c.outHeight);
    }
}

TEST(GoogleAds, BannerAtTheTopStillCallsTheBridgeWithoutArguments) {
    GoogleWorld w;
    Ostra::OstraSdk::Instance()->ShowBanner(Ostra::BannerType::Top);
    auto calls = w.android->CallsOf("showBannerAd");
    ASSERT_EQ(calls.size(), 1u);
    // The chosen position gets no further than the log line, as the bridge call has no parameter
    // for it.
    EXPECT_TRUE(calls[0].args.empty());
    EXPECT_TRUE(w.Logged("[TarnGoogleSdk] ShowBanner...Top"));
}

TEST(GoogleAds, MissingAdBridgeIsLoggedAndTriedAgainAtTheNextOperation) {
    GoogleWorld w;
    // The bridge is taken away before the first ad operation, since one already made would be kept
    // and used.
    w.android->RemoveAdBridge();
    int success = 0;
    EXPECT_FALSE(Ostra::OstraSdk::Instance()->HasVideo());
    EXPECT_NO_THROW(w.sdk->ShowVideo("x", [&] { ++success; }, nullptr));
    EXPECT_TRUE(w.world.logs().Contains("no ad bridge", vessa::LogLevel::Error));
    EXPECT_TRUE(w.android->CallsOf("showRewardAd").empty());
    w.android->RestoreAdBridge();
    EXPECT_TRUE(Ostra::OstraSdk::Instance()->HasVideo());
    // The attempts without a bridge left no getInstance record, so this single one belongs to the
    // HasVideo call after the restore.
    EXPECT_EQ(w.android->CallsOf("getInstance").size(), 1u);
    Ostra::OstraSdk::Instance()->HasVideo();
    EXPECT_EQ(w.android->CallsOf("getInstance").size(), 1u);  // kept once made
}

TEST(GoogleAds, FailingBridgeCallsAreLoggedAndQueriesAnswerFalse) {
    GoogleWorld w;
    // The return type has to be written out: a lambda that only throws would be deduced to return
    // void and would not fit a handler that returns a HostValue.
    auto boom = [](const vessa::HostArgs&) -> vessa::HostValue { throw vessa::HostException("java.lang.RuntimeException: ad sdk"); };
    w.android->adBridge().On("isRewardFlag", boom).On("showRewardAd", boom);
    EXPECT_FALSE(w.sdk->HasVideo());
    EXPECT_NO_THROW(w.sdk->ShowVideo("x", nullptr, nullptr));
    // Each of the two failing calls logs exactly one error, and neither exception gets out to the
    // game.
    EXPECT_EQ(w.world.logs().Count(vessa::LogLevel::Error), 2u);
}
