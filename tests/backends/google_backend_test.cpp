// The Google-store backend over the stand-in: creation, replies read into records, the JSON the
// Android side receives, the caches and the one-slot-per-request callbacks.
#include "tests/backends/GoogleFixture.h"

#include "engine/core/Figment.h"

using namespace google_test;
using Ostra::NetworkType;

// The backend is driven from both ends: requests go in through the facade or sdk, and Android
// answers are scripted with ScriptNext, replaced with On, or sent unasked with Reply. A scripted
// reply with a delay of 1 arrives at the next Step, so a check made before it proves that nothing
// was answered early. Tables of replies build a new GoogleWorld for each row, because the backend
// keeps callbacks, the product list and the device info between calls.
TEST(GoogleBackend, BindsByNameCreatesTheReplyObjectAndReportsItsCreation) {
    vessa::testing::World world;
    Ostra::SdkSettings::Reset();
    Ostra::SdkSettings::Get().channel = Ostra::AppChannel::TarnGoogle;
    Ostra::OstraSdk::SetInstanceNull();
    auto android = vessa::AndroidStandIn::Install(QuickSettings(world.dataDir()));
    auto* sdk = dynamic_cast<Ostra::TarnGoogleSdk*>(Ostra::OstraSdk::Instance()->backend());
    ASSERT_NE(sdk, nullptr);
    auto* host = vessa::Figment::Find("(qusdk_callback)");
    ASSERT_NE(host, nullptr);
    // The pointers are compared to show that the backend's callback sits on the very object found
    // by name, not on a second one.
    EXPECT_EQ(&sdk->callback()->figment(), host);
    EXPECT_TRUE(world.logs().Contains("[TarnGoogleSdk] OnCreate Done!"));
    // GoogleWorld clears the recorded calls after creation, which would drop this event, so the
    // test sets up its world by hand.
    auto tracks = android->CallsOf("track");
    ASSERT_EQ(tracks.size(), 1u);
    auto event = vessa::json::Parse(vessa::HostValueText(tracks[0].args[0]));
    EXPECT_EQ(event["eventName"], "ostra_sdk_on_create_done");
    EXPECT_EQ(event["level"], 10);
    // Both values come from clocks, so only their kind can be checked.
    EXPECT_TRUE(event["data"]["engine_time_since_start"].is_number());
    EXPECT_TRUE(event["data"]["time_stamp_ms"].is_number());
    // The ad bridge waits for the first ad operation.
    EXPECT_TRUE(android->CallsOf("getInstance").empty());
    // The facade goes first, while the Android side is still installed, in the same order as in
    // GoogleWorld's destructor.
    Ostra::OstraSdk::SetInstanceNull();
    vessa::HostPlatform::Install(nullptr);
}

TEST(GoogleBackend, InitSdkSucceedsAtOnceAndNeverFails) {
    GoogleWorld w;
    int ok = 0, failed = 0;
    w.sdk->InitSdk([&] { ++ok; }, [&] { ++failed; });
    // No frame is stepped: the success callback runs inside InitSdk, without waiting for a reply.
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(w.TrackedEvents(), std::vector<std::string>{"ostra_sdk_init_sdk"});
}

TEST(GoogleBackend, LoginReplyTable) {
    struct Case {
        const char* text;
        bool success;
    };
    // A login succeeds when the text parses to a JSON object, even an empty one. "[1,2]" and
    // "null" are valid JSON but not objects, so they fail like unreadable text.
    const Case cases[] = {
        {"", false},
        {"{}", true},
        {R"({"userId":"u1","username":"n","token":"t"})", true},
        {"not json", false},
        {"[1,2]", false},
        {"null", false},
        {R"({"userId":"null"})", true},  // the fields of a login reply are not looked at
    };
    for (const auto& c : cases) {
        GoogleWorld w;
        int ok = 0, failed = 0;
        // Good and bad outcomes arrive through the same reply method, so the text alone decides
        // which callback runs.
        w.android->ScriptNext("login", {{"OnLoginSuc", c.text, 1}});
        Ostra::OstraSdk::Instance()->Login([&] { ++ok; }, [&] { ++failed; });
        EXPECT_EQ(ok + failed, 0) << "answered before the reply came";
        w.world.Step(1);
        EXPECT_EQ(ok, c.success ? 1 : 0) << c.text;
        EXPECT_EQ(failed, c.success ? 0 : 1) << c.text;
        // Both outcomes share the first two events. Success then adds two more, while failure adds
        // one and has no "done" event.
        const std::vector<std::string> expected =
            c.success ? std::vector<std::string>{"ostra_sdk_login", "ostra_sdk_on_login_result", "ostra_sdk_on_login_success",
                                                 "ostra_sdk_on_login_done"}
                      : std::vector<std::string>{"ostra_sdk_login", "ostra_sdk_on_login_result", "ostra_sdk_on_login_error"};
        EXPECT_EQ(w.TrackedEvents(), expected) << c.text;
    }
}

TEST(GoogleBackend, LoginTokenNeverReachesTheLog) {
    struct Case {
        const char* text;
        const char* secret;
    };
    // The rows cover a plain token, one with an escaped quote, one given as a number and one cut
    // off before its closing quote. In the second, the searched part lies behind the escaped
    // quote, so a mask that stopped at the first quote character would let it through. The last
    // row is not valid JSON, so masking cannot depend on parsing.
    const Case cases[] = {
        {R"({"userId":"u1","username":"Ann","token":"ya29.secret-Token_1"})", "secret-Token_1"},
        {R"({"token" : "esc\"aped-secret", "userId":"u"})", "aped-secret"},
        {R"({"userId":"u","token":918273645})", "918273645"},
        {R"({"token":"unterminated-secret)", "unterminated-secret"},
    };
    for (const auto& c : cases) {
        GoogleWorld w;
        for (const char* method : {"OnLoginSuc", "OnLoginGoogleSuc"}) {
            // Both methods run in one world, so the lines of the first are cleared before the
            // second is checked.
            w.world.logs().Clear();
            w.Reply(method, c.text);
            // Without this flag the test would also pass if the reply were not logged at all.
            bool sawReply = false;
            for (auto& line : w.world.logs().Lines()) {
                EXPECT_EQ(line.text.find(c.secret), std::string::npos) << line.text;
                if (line.text.find(std::string(method) + " ") != std::string::npos) sawReply = true;
            }
            EXPECT_TRUE(sawReply) << method;
        }
    }
    // The rest of the line stays as it came.
    EXPECT_EQ(Ostra::TarnGoogleCallback::MaskToken(R"({"userId":"u1","token":"abc","username":"n"})"),
              R"({"userId":"u1","token":"***","username":"n"})");
}

TEST(GoogleBackend, LoginGoogleFailsOnTheNullTextAndPassesIdAndName) {
    struct Case {
        const char* text;
        bool success;
    };
    // The four-letter text "null" in either field counts as missing and fails the login. Plain
    // Login ignores the same text in userId.
    const Case cases[] = {
        {R"({"userId":"g-7","username":"Kit"})", true},
        {R"({"userId":"null","username":"Kit"})", false},
        {R"({"userId":"g-7","username":"null"})", false},
        {"", false},
    };
    for (const auto& c : cases) {
        GoogleWorld w;
        std::string got;
        int failed = 0;
        // LoginGoogle calls the same Android method as Login. Only the reply method differs, and
        // it picks which callbacks run.
        w.android->ScriptNext("login", {{"OnLoginGoogleSuc", c.text, 1}});
        w.sdk->LoginGoogle([&](const std::string& id, const std::string& name) { got = id + "/" + name; },
                           [&] { ++failed; });
        w.world.Step(1);
        EXPECT_EQ(got, c.success ? "g-7/Kit" : "") << c.text;
        EXPECT_EQ(failed, c.success ? 0 : 1) << c.text;
    }
}

TEST(GoogleBackend, PayRequestIsTheJsonTheAndroidSideExpects) {
    GoogleWorld w;
    Ostra::OstraSdk::Instance()->Pay(18, "com.harrowdale.coins.medium", "Bag of Coins", "6,500 \"coins\"");
    // The whole text is compared, which pins the key order, the escaping of the inner quotes and
    // the price as a bare number. The currency is not an argument of Pay; the backend adds it.
    EXPECT_EQ(w.Args("pay"), std::vector<std::string>{
                                 R"({"productId":"com.harrowdale.coins.medium","productName":"Bag of Coins",)"
                                 R"("productDesc":"6,500 \"coins\"","price":18,"currency":"CNY"})"});
    EXPECT_TRUE(w.Logged("[TarnGoogleSdk] Pay price:18,productId:com.harrowdale.coins.medium,productName:Bag of Coins"));
}

TEST(GoogleBackend, PayReplyStateTable) {
    struct Case {
        const char* text;
        bool handedOn;
        bool success;
        const char* code;
        const char* msg;
    };
    // State counts as true only for JSON true or the word in any letter case, so "1" is a failed
    // payment, as is a reply with no state. Missing texts become empty and a numeric code becomes
    // text, 7 giving "7". Only a reply that cannot be read at all is held back from the listener.
    const Case cases[] = {
        {R"({"state":true,"productId":"p","cpOrderId":"o","code":"0","msg":"ok"})", true, true, "0", "ok"},
        {R"({"state":"TRUE","productId":"p","cpOrderId":"o"})", true, true, "", ""},
        {R"({"state":"1","productId":"p","cpOrderId":"o","code":"6","msg":"declined"})", true, false, "6", "declined"},
        {R"({"state":false,"productId":"p","code":7})", true, false, "7", ""},
        {R"({"productId":"p"})", true, false, "", ""},
        {"garbage", false, false, "", ""},
        {"", false, false, "", ""},
    };
    for (const auto& c : cases) {
        GoogleWorld w;
        w.Reply("OnPaySuc", c.text);
        ASSERT_EQ(w.pays->results.size(), c.handedOn ? 1u : 0u) << c.text;
        // An unreadable reply leaves just a log line. The listener hears nothing, not even of a
        // failure.
        if (!c.handedOn) {
            EXPECT_TRUE(w.Logged("OnPaySuc  error :")) << c.text;
            continue;
        }
        const auto& r = w.pays->results[0];
        EXPECT_EQ(r.success, c.success) << c.text;
        EXPECT_EQ(r.productId, "p");
        EXPECT_EQ(r.code, c.code) << c.text;
        EXPECT_EQ(r.msg, c.msg) << c.text;
        // This line is logged after failed payments too, so it marks the result as handed on and
        // does not mean that the payment went through.
        EXPECT_TRUE(w.Logged("[TarnGoogleSdk] 发货完成。。"));
    }
}

TEST(GoogleBackend, ProductResultTable) {
    struct Case {
        const char* result;
        bool success;
    };
    // Only the word "true" counts, in any letter case; "1" does not.
    const Case cases[] = {{"true", true}, {"True", true}, {"TRUE", true}, {"1", false}, {"false", false}, {"", false}};
    for (const auto& c : cases) {
        GoogleWorld w;
        w.android->ScriptNext("reqProductInfo", {{"OnProductResult", c.result, 1}});
        std::vector<std::pair<bool, size_t>> answers;
        Ostra::OstraSdk::Instance()->RequestProductInfo(
            [&](bool ok, const std::vector<Ostra::ProductInfo>& list) { answers.emplace_back(ok, list.size()); });
        w.world.Step(1);
        ASSERT_EQ(answers.size(), 1u) << c.result;
        EXPECT_EQ(answers[0].first, c.success) << c.result;
        // The reply itself carries no products. On success the backend fetches them with
        // getProductInfo, here the two from QuickSettings, and on failure it skips the fetch and
        // passes an empty list.
        EXPECT_EQ(answers[0].second, c.success ? 2u : 0u) << c.result;
        EXPECT_EQ(w.android->CallsOf("getProductInfo").size(), c.success ? 1u : 0u) << c.result;
    }
}

TEST(GoogleBackend, ProductListIsReadByFieldNameAndCachedForTheBackendsLife) {
    GoogleWorld w;
    std::vector<Ostra::ProductInfo> got;
    auto ask = [&] {
        Ostra::OstraSdk::Instance()->RequestProductInfo(
            [&](bool, const std::vector<Ostra::ProductInfo>& list) { got = list; });
    };
    ask();
    w.world.Step(1);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].id, "com.harrowdale.coins.medium");
    // The price arrives as display text made from the 18 in QuickSettings, with its currency code
    // in a separate field.
    EXPECT_EQ(got[1].price, "CN¥18.00");
    EXPECT_EQ(got[1].priceCurrencyCode, "CNY");
    // The list is emptied so that only a second answer can fill it again. No frame is stepped
    // after the next request, so that answer has to come from the cache.
    got.clear();
    ask();  // from the cache, at once, without asking the Android side
    EXPECT_EQ(got.size(), 2u);
    EXPECT_EQ(w.android->CallsOf("reqProductInfo").size(), 1u);
    EXPECT_EQ(w.android->CallsOf("getProductInfo").size(), 1u);
}

TEST(GoogleBackend, UnreadableProductListIsAnEmptyCachedListAndNullCachesNothing) {
    struct Case {
        const char* list;
        bool cached;
    };
    // Text that cannot be parsed gives an empty list, and that list is cached like a real one, so
    // later requests do not ask again. A JSON null gives no list to cache, so the next request
    // goes to the Android side once more. The caller is told success with no products in all three
    // cases.
    const Case cases[] = {{"{not a list", true}, {"", true}, {"null", false}};
    for (const auto& c : cases) {
        GoogleWorld w;
        w.android->activity().On("getProductInfo", [&](const vessa::HostArgs&) { return vessa::HostValue(std::string(c.list)); });
        int answers = 0;
        bool lastOk = false;
        // The start value of 99 cannot be mistaken for an answer, so a 0 later must have come from
        // the callback.
        size_t lastSize = 99;
        auto ask = [&] {
            Ostra::OstraSdk::Instance()->RequestProductInfo([&](bool ok, const std::vector<Ostra::ProductInfo>& list) {
                ++answers;
                lastOk = ok;
                lastSize = list.size();
            });
        };
        ask();
        w.world.Step(1);
        EXPECT_EQ(answers, 1);
        EXPECT_TRUE(lastOk);
        EXPECT_EQ(lastSize, 0u);
        ask();
        if (c.cached) {
            EXPECT_EQ(answers, 2) << c.list;  // at once, from the empty cached list
            EXPECT_EQ(w.android->CallsOf("reqProductInfo").size(), 1u) << c.list;
        } else {
            // The second request has only been sent, and its answer waits for a frame, so the
            // count stays at 1.
            EXPECT_EQ(answers, 1) << c.list;
            EXPECT_EQ(w.android->CallsOf("reqProductInfo").size(), 2u) << c.list;
        }
        if (std::string(c.list) != "null") {
            EXPECT_TRUE(w.Logged(std::string("解析商品信息失败:") + c.list + ",返回空清单"));
        }
    }
}

TEST(GoogleBackend, NetworkTypeTable) {
    struct Case {
        const char* answer;
        NetworkType type;
    };
    // Names are matched in any letter case, and a name not known to the backend, such as "LTE" or
    // an empty one, gives UnKnown.
    const Case cases[] = {{"WIFI", NetworkType::WIFI}, {"wifi", NetworkType::WIFI}, {"5G", NetworkType::_5G},
                          {"4g", NetworkType::_4G},    {"3G", NetworkType::_3G},    {"2G", NetworkType::_2G},
                          {"NO", NetworkType::NO},     {"no", NetworkType::NO},     {"LTE", NetworkType::UnKnown},
                          {"UNKNOWN", NetworkType::UnKnown}, {"", NetworkType::UnKnown}};
    GoogleWorld w;
    std::string answer;
    // The handler holds a reference to answer, so assigning to it in the loop changes what the
    // next call returns. That lets the rows share one world.
    w.android->activity().On("getNetworkType", [&](const vessa::HostArgs&) { return vessa::HostValue(answer); });
    for (const auto& c : cases) {
        answer = c.answer;
        EXPECT_EQ(Ostra::OstraSdk::Instance()->GetNetworkType(), c.type) << c.answer;
    }
    EXPECT_EQ(w.android->CallsOf("getNetworkType").size(), std::size(cases));  // asked every time
}

TEST(GoogleBackend, TrackValueKindsReachTheAndroidSideAsThisJson) {
    GoogleWorld w;
    struct Case {
        Ostra::SdkValue value;
        const char* json;
    };
    // Booleans are sent as the texts "True" and "False", an empty value as the number 1, and an
    // int16_t as text although a uint16_t stays a number. 0.1f must come out as 0.1, not with the
    // extra digits of its double value. 1 << 40 and 4000000000 do not fit in an int32_t and would
    // come out wrong if narrowed to it.
    const Case cases[] = {
        {std::string("text"), R"("text")"}, {int32_t(-7), "-7"},   {int64_t(1) << 40, "1099511627776"},
        {1.5f, "1.5"},                      {0.1f, "0.1"},         {2.25, "2.25"},
        {true, R"("True")"},                {false, R"("False")"}, {std::monostate{}, "1"},
        {std::string(""), R"("")"},        {uint16_t(65535), "65535"}, {uint32_t(4000000000u), "4000000000"},
        {int16_t(-12), R"("-12")"},
    };
    for (const auto& c : cases) {
        // Each row must see only its own call, because the whole list of arguments is compared
        // below.
        w.android->ClearCalls();
        Ostra::KVItems items;
        items.Add("k", c.value);
        Ostra::OstraSdk::Instance()->Track("evt", items, Ostra::EventLevel::Level_3);
        EXPECT_EQ(w.Args("track"),
                  std::vector<std::string>{std::string(R"({"eventName":"evt","data":{"k":)") + c.json + R"(},"level":3})"})
            << c.json;
        w.android->ClearCalls();
        w.sdk->TrackUserProperty(items);
        // User properties use the same value rules but are sent as the bare object, without the
        // event name and level around it.
        EXPECT_EQ(w.Args("trackUserSet"), std::vector<std::string>{std::string(R"({"k":)") + c.json + "}"}) << c.json;
    }
    // Keys keep the items' order; an enumeration key is its member name.
    w.android->ClearCalls();
    Ostra::KVItems items;
    items.Add("z", 1).Add("a", std::string("x")).Add(Ostra::NetworkType::WIFI, 2);
    w.sdk->Track("order", items, Ostra::EventLevel::Level_0);
    // A sorted object would put "WIFI" and "a" before "z", so this also proves that insertion
    // order is kept.
    EXPECT_EQ(w.Args("track")[0], R"({"eventName":"order","data":{"z":1,"a":"x","WIFI":2},"level":0})");
}

TEST(GoogleBackend, DeviceInfoIsAskedOnceWhenReadable) {
    GoogleWorld w;
    w.android->activity().On("getDeviceInfo", [](const vessa::HostArgs&) {
        return vessa::HostValue(std::string(R"({"gaid":"38400000-8cf0-11bd-b23e-10b96e40000d"})"));
    });
    EXPECT_EQ(Ostra::OstraSdk::Instance()->GetDeviceInfo().GAID, "38400000-8cf0-11bd-b23e-10b96e40000d");
    EXPECT_EQ(Ostra::OstraSdk::Instance()->GetDeviceInfo().GAID, "38400000-8cf0-11bd-b23e-10b96e40000d");
    // Two queries made one call: a usable id is kept after the first.
    EXPECT_EQ(w.android->CallsOf("getDeviceInfo").size(), 1u);
}

TEST(GoogleBackend, UnusableAdvertisingIdFallsBackToTheDeviceIdentifierUncached) {
    // The first rows are unreadable or not an object, or have no id. The others hold an id that is
    // refused: empty, null, a number, or text with a slash, a backslash, two dots or an embedded
    // NUL character.
    const std::string answers[] = {
        "", "garbage", "null", "[]", R"({})", R"({"gaid":""})", R"({"gaid":null})", R"({"gaid":"../../etc"})",
        R"({"gaid":"a/b"})", R"({"gaid":"a\\b"})", std::string(R"({"gaid":"a\u0000b"})"), R"({"gaid":".."})",
        R"({"gaid":7})",
    };
    for (const auto& answer : answers) {
        GoogleWorld w;
        w.android->activity().On("getDeviceInfo", [&](const vessa::HostArgs&) { return vessa::HostValue(answer); });
        // The fallback is the identifier that GoogleWorld sets before it creates the backend.
        EXPECT_EQ(Ostra::OstraSdk::Instance()->GetDeviceInfo().GAID, "device-0001") << answer;
        EXPECT_EQ(Ostra::OstraSdk::Instance()->GetDeviceInfo().GAID, "device-0001") << answer;
        EXPECT_EQ(w.android->CallsOf("getDeviceInfo").size(), 2u) << answer;  // asked again: nothing was cached
    }
}

TEST(GoogleBackend, ActivityErrorsReachTheCaller) {
    GoogleWorld w;
    w.android->activity().On("isEURegion", [](const vessa::HostArgs&) -> vessa::HostValue {
        throw vessa::HostException("java.lang.IllegalStateException: consent not ready");
    });
    // Exceptions from the activity pass through the backend and the facade unchanged, unlike those
    // of the ad bridge, which are logged and answered with false. Callers of such queries have to
    // be ready for them.
    EXPECT_THROW(Ostra::OstraSdk::Instance()->IsSupportPrivacyBtn(), vessa::HostException);
    EXPECT_THROW(w.sdk->VessaPlayerJava->Call("noSuchMethod"), vessa::HostException);
}

TEST(GoogleBackend, SecondRequestReplacesTheKeptCallbacksWhichStayKept) {
    GoogleWorld w;
    std::vector<std::string> calls;
    // Login: the second request's pair is the one a reply completes, again at a second reply.
    w.android->ScriptNext("login", {{"OnLoginSuc", "{}", 1, true}});
    w.android->ScriptNext("login", {{"OnLoginSuc", "{}", 1, true}});
    w.sdk->Login([&] { calls.push_back("login-a"); }, [&] { calls.push_back("fail-a"); });
    w.sdk->Login([&] { calls.push_back("login-b"); }, [&] { calls.push_back("fail-b"); });
    w.android->ReleaseHeld();
    w.world.Step(1);
    // Both replies run the second request's callback, and the first request never gets an answer.
    // A caller cannot count on one answer for each request.
    EXPECT_EQ(calls, (std::vector<std::string>{"login-b", "login-b"}));
    // Product query and remote configuration alike.
    calls.clear();
    w.android->ScriptNext("reqProductInfo", {{"OnProductResult", "false", 1, true}});
    w.android->ScriptNext("reqProductInfo", {{"OnProductResult", "false", 1, true}});
    w.sdk->RequestProductInfo([&](bool, const auto&) { calls.push_back("products-a"); });
    w.sdk->RequestProductInfo([&](bool, const auto&) { calls.push_back("products-b"); });
    w.sdk->RequestRemoteConfig([&](const std::string& c) { calls.push_back("config-a " + c); });
    w.sdk->RequestRemoteConfig([&](const std::string& c) { calls.push_back("config-b " + c); });
    // The configuration replies were not held and are already on their way, so they come ahead of
    // the product replies although the products were asked for first.
    w.android->ReleaseHeld();
    w.world.Step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"config-b {}", "config-b {}", "products-b", "products-b"}));
}

TEST(GoogleBackend, EveryPayReplyIsHandedOnAlsoUnaskedAndRepeated) {
    GoogleWorld w;
    // Pay was never called. The reply is due in two frames, is not held, and is sent twice.
    w.android->Send({"OnPaySuc", R"({"state":true,"productId":"p1","cpOrderId":"o1"})", 2, false, 2});
    w.world.Step(1);
    EXPECT_TRUE(w.pays->results.empty());  // two frames ahead
    w.world.Step(1);
    // The backend neither matches replies to a request nor drops a repeated order id. A listener
    // that grants goods has to recognise the second "o1" itself.
    ASSERT_EQ(w.pays->results.size(), 2u);
    EXPECT_EQ(w.pays->results[1].orderId, "o1");
}

TEST(GoogleBackend, GameResultStateTable) {
    struct Case {
        const char* text;
        bool handedOn;
        int32_t type;
        bool state;
    };
    // The type may be a number or numeric text, and the state a boolean or its word in any letter
    // case, with a missing state read as false. A value of another form, such as "yes" or "x",
    // drops the whole reply. That is stricter than OnPaySuc, where a state of "1" is still handed
    // on as a failure.
    const Case cases[] = {
        {R"({"type":2,"state":true,"data":"[]"})", true, 2, true},
        {R"({"type":"1","state":"FALSE","data":"m"})", true, 1, false},
        {R"({"type":1})", true, 1, false},
        {R"({"type":1,"state":"yes"})", false, 0, false},
        {R"({"type":"x","state":true})", false, 0, false},
        {"garbage", false, 0, false},
    };
    for (const auto& c : cases) {
        GoogleWorld w;
        std::vector<Ostra::TarnGameResult> got;
        auto* cb = w.sdk->callback();
        // Initialize takes all eight callbacks at once, and the fifth receives game results. The
        // others can stay null because this test sends no other kind of reply.
        cb->Initialize(nullptr, nullptr, nullptr, nullptr, [&](const Ostra::TarnGameResult& r) { got.push_back(r); },
                       nullptr, nullptr, nullptr);
        w.Reply("OnGameResult", c.text);
        ASSERT_EQ(got.size(), c.handedOn ? 1u : 0u) << c.text;
        if (c.handedOn) {
            EXPECT_EQ(got[0].type, c.type) << c.text;
            EXPECT_EQ(got[0].state, c.state) << c.text;
        } else {
            // A dropped reply shows up only in the log, as the callback is not run.
            EXPECT_TRUE(w.Logged("OnGameResult error: ")) << c.text;
        }
    }
}
