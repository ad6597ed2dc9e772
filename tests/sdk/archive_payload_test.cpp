// Local-host cloud archive, analytics payloads, records, toast, host bridge and reply registries.
#include "tests/sdk/SdkFixture.h"

#include "engine/core/Figment.h"
#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/host/FakeHost.h"
#include "engine/storage/Storage.h"
#include "sdk/core/Analytics.h"
#include "sdk/core/AndroidVessaPlayerInstance.h"
#include "sdk/core/LocalHostCloudArchive.h"
#include "sdk/core/SdkJson.h"
#include "sdk/core/ToastGUI.h"

using namespace Ostra;

namespace {
// The local server keeps the entire archive as one JSON text under this single preference.
const char* kKey = "OSTRA_SDK_KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY";
}

TEST(LocalHostArchive, RoundTripThroughPreferencesKeepsOrderVersionsAndCase) {
    sdk_test::SdkWorld w;
    // Must come after SdkWorld, which sets its own channel, and before Instance, which picks the
    // backend by channel.
    SdkSettings::Get().channel = AppChannel::Test;
    auto* sdk = OstraSdk::Instance();
    // Starts with a dummy entry, so an empty list afterwards proves the callback ran and replaced
    // it.
    std::vector<ArchiveKeyInfo> keys{{"x", 1}};
    sdk->CloudArchive_GetKeys([&](const CloudArchiveGetKeysResult& r) { keys = r.KeyVersion; }, nullptr);
    EXPECT_TRUE(keys.empty());
    CloudArchiveGetDateResult got;
    // An unknown key is no failure: the success callback gets the key back with version 0 and
    // empty content.
    sdk->CloudArchive_GetData("nothing", [&](const CloudArchiveGetDateResult& r) { got = r; }, nullptr);
    EXPECT_EQ(got.Key, "nothing");
    EXPECT_EQ(got.Version, 0);
    EXPECT_EQ(got.Content, "");
    bool init = false;
    sdk->CloudArchive_Initialize([&] { init = true; }, nullptr);
    EXPECT_TRUE(init);

    sdk->CloudArchive_SetData("b", 5, "x");
    sdk->CloudArchive_SetData("a", 1, "中文");
    // Keys differ by case, so "B" becomes a third entry and leaves "b" alone.
    sdk->CloudArchive_SetData("B", 2, "y");
    sdk->CloudArchive_SetData("b", 3, "z");  // a lower version still replaces
    // Rewriting "b" keeps its first place in the text; entries stand in the order they were first
    // saved, not sorted.
    EXPECT_EQ(vessa::PlayerPrefs::GetString(kKey),
              "{\"b\":{\"Key\":\"b\",\"Version\":3,\"Content\":\"z\"},\"a\":{\"Key\":\"a\",\"Version\":1,\"Content\":\"中文\"},"
              "\"B\":{\"Key\":\"B\",\"Version\":2,\"Content\":\"y\"}}");

    // a restart: a fresh server reads the preference back
    auto* again = LocalHostCloudArchiveServer::Instance();
    again->StartServer(0);
    // An interval of 0 is not taken as it is; the server falls back to 5.
    EXPECT_EQ(again->AutoSyncTime, 5);
    again->GetKeys([&](const CloudArchiveGetKeysResult& r) { keys = r.KeyVersion; }, nullptr);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].key, "b");
    EXPECT_EQ(keys[0].version, 3);
    EXPECT_EQ(keys[1].key, "a");
    EXPECT_EQ(keys[2].key, "B");
    again->GetData("a", [&](const CloudArchiveGetDateResult& r) { got = r; }, nullptr);
    EXPECT_EQ(got.Version, 1);
    EXPECT_EQ(got.Content, "中文");
}

TEST(LocalHostArchive, UnreadablePreferenceStartsEmptyAndIsReplacedByTheNextSave) {
    // Covers text that is no JSON, valid JSON that is no object, an object whose entry has the
    // wrong shape, and blanks.
    for (std::string bad : {"not json", "null", "[1,2]", "{\"a\":5}", "   "}) {
        sdk_test::SdkWorld w;
        // The preference is read by StartServer, so the bad text has to be in place before it.
        vessa::PlayerPrefs::SetString(kKey, bad);
        auto* s = LocalHostCloudArchiveServer::Instance();
        s->StartServer(30);
        EXPECT_TRUE(s->Cloud.Data.empty()) << bad;
        s->SetData("k", 1, "c");
        // Nothing of the unreadable text survives: the first save writes a complete new archive
        // over it.
        EXPECT_EQ(vessa::PlayerPrefs::GetString(kKey), "{\"k\":{\"Key\":\"k\",\"Version\":1,\"Content\":\"c\"}}") << bad;
    }
}

TEST(AnalyticsPayload, TrackDictionaryAndReportsByteForByte) {
    KVItems bag;
    // The bag mixes the kinds that need converting: a number, a text, a boolean and an empty
    // value.
    bag.Add("frame", int32_t{1}).Add("has_network", std::string("true")).Add("flag", true).Add("none", SdkValue{});
    bag.Add(EventLevel::Level_3, 2.5);
    auto map = KVItemsExtension::ToTrackDictionaryData(bag);
    // Booleans turn into text, an empty value becomes the number 1, and a level used as a key is
    // written by its name.
    EXPECT_EQ(ZJson::ToJson(map), "{\"frame\":1,\"has_network\":\"true\",\"flag\":\"true\",\"none\":1,\"Level_3\":2.5}");
    // The report spells the same boolean "True" where the dictionary has "true". Receivers compare
    // text, so neither spelling may drift.
    EXPECT_EQ(ReportDataCreator::TrackReport("first_frame", bag, EventLevel::Level_0),
              "{\"eventName\":\"first_frame\",\"data\":{\"frame\":1,\"has_network\":\"true\",\"flag\":\"True\",\"none\":1,"
              "\"Level_3\":2.5},\"level\":0}");
    KVItems ue;
    ue.Add("scene", std::string("panel_main")).Add("ue_action", std::string("show"));
    EXPECT_EQ(ReportDataCreator::TrackReport("ue", ue, EventLevel::Level_10),
              "{\"eventName\":\"ue\",\"data\":{\"scene\":\"panel_main\",\"ue_action\":\"show\"},\"level\":10}");

    ReportDataCreator r;
    // A blank field name drops the value but still sends the event, with empty data.
    EXPECT_EQ(r.CreateReportJson("e", "  ", std::string("v"), EventLevel::Level_1), "{\"eventName\":\"e\",\"data\":{},\"level\":1}");
    // The float keeps its short form; widened to double it would print as 0.10000000149.
    EXPECT_EQ(r.CreateReportJson("e", "f", 0.1f, EventLevel::Level_2), "{\"eventName\":\"e\",\"data\":{\"f\":0.1},\"level\":2}");
    // The array is read as name and value pairs, so the last "b", having no value, is left out.
    EXPECT_EQ(r.CreateReportJson("e", ValueArray{std::string("a"), int32_t{1}, std::string("b")}, EventLevel::Level_0),
              "{\"eventName\":\"e\",\"data\":{\"a\":1},\"level\":0}");
    // A repeated name takes the later value but keeps its first place, so "a" ends as 7 ahead of
    // "b". Here the boolean stays a real JSON boolean.
    EXPECT_EQ(r.CreateDataReportJson(ValueArray{std::string("a"), 0.1f, std::string("b"), false, std::string("a"), int64_t{7}},
                                     EventLevel::Level_0),
              "{\"a\":7,\"b\":false}");
    // Data reports carry the bare fields, with neither event name nor level.
    EXPECT_EQ(r.CreateDataReportJson("n", int32_t{3}, EventLevel::Level_9), "{\"n\":3}");
}

TEST(AnalyticsPayload, ShuShuSendsAnEmptyTextAsOneAtLevelZero) {
    // Writes down which overload was reached, with the arguments run together and the level last.
    struct Caller : IShuShuDotEventCaller {
        std::vector<std::string> got;
        void ShuShuDotEvent(const std::string& e, const std::string& d, const std::string& v, EventLevel l) override {
            got.push_back("text " + e + d + v + std::to_string(int(l)));
        }
        void ShuShuDotEvent(const std::string& e, const std::string& d, float v, EventLevel l) override {
            got.push_back("float " + e + d + FloatText(v) + std::to_string(int(l)));
        }
        void ShuShuDotEvent(const std::string& e, const std::string& d, int32_t v, EventLevel l) override {
            got.push_back("int " + e + d + std::to_string(v) + std::to_string(int(l)));
        }
        void ShuShuDotEvent(const std::string& e, const ValueArray& v, EventLevel l) override {
            got.push_back("values " + e + std::to_string(v.size()) + std::to_string(int(l)));
        }
    };
    auto caller = std::make_shared<Caller>();
    ShuShu s(caller);
    // An empty text goes out through the integer overload as 1, and its level 5 is replaced by 0,
    // hence "int ef10": event e, field f, value 1, level 0.
    s.DotEvent("e", "f", std::optional<std::string>(""), EventLevel::Level_5);
    s.DotEvent("e", "f", std::optional<std::string>("v"), EventLevel::Level_5);
    s.DotEvent("e", "f", 2.5f, EventLevel::Level_1);
    s.DotEvent("e", ValueArray{int32_t{1}}, EventLevel::Level_2);
    // "float ef2.51" is the value 2.5 followed by level 1, and "values e12" is one value at level
    // 2.
    EXPECT_EQ(caller->got, (std::vector<std::string>{"int ef10", "text efv5", "float ef2.51", "values e12"}));
    ShuShu none(nullptr);
    none.DotEvent("e", "f", int32_t{1}, EventLevel::Level_0);  // nothing, no crash
}

TEST(SdkRecords, ConversionsAndRecordDefaults) {
    EXPECT_EQ(Extension::ToZLong(std::string("42")), 42);
    EXPECT_EQ(Extension::ToZInt(int64_t{42}), 42);
    EXPECT_EQ(Extension::ToZLong(int32_t{7}), 7);
    EXPECT_FLOAT_EQ(Extension::ToZFloat(std::string("1.5")), 1.5f);
    EXPECT_TRUE(Extension::ToZBool(true));
    // Text is never read as a boolean, although text holding a number does convert to one.
    EXPECT_THROW(Extension::ToZBool(std::string("true")), ConversionError);
    // The whole text must be a number; a leading digit is not enough.
    EXPECT_THROW(Extension::ToZLong(std::string("4x")), ConversionError);
    EXPECT_THROW(Extension::ToZLong(SdkValue{}), ConversionError);
    auto p = ZJson::FromJson<ProductInfo>("{\"ID\":\"coin\",\"type\":2}");
    EXPECT_EQ(p.id, "coin");
    // A field missing from the JSON stays null, so callers must check it before use.
    EXPECT_EQ(p.offerTags, nullptr);
    EXPECT_EQ(p.GetProductInfoType(), ProductInfoType::Subscribe);
    // Results without data answer with empty values, not null, so they can be read without a
    // check.
    EXPECT_EQ(ShareAppSuccessResult().GetVideoId(), "");
    EXPECT_TRUE(OstraHttpModel::VideoRankRsp().GetRankData().empty());
    ZRsp ok;
    ok.ret = "OK";
    // The comparison is case-sensitive: "OK" does not count as success.
    EXPECT_FALSE(ok.IsOK());
    ok.ret = "ok";
    EXPECT_TRUE(ok.IsOK());
    EXPECT_EQ(ZJson::ToJson(HttpPostSuccessResult{}), "{\"Data\":\"\",\"Header\":{},\"StateCode\":0}");
}

TEST(Toast, IdsCountLayoutFollowsTheScreenAndTimeIsUnscaled) {
    sdk_test::SdkWorld w;
    auto* t = ToastGUI::Instance();
    EXPECT_EQ(t->figment().name(), "OSTRA_TOAST_GUI");
    // The toast object outlives scene changes, so a message is not cut off by a load.
    EXPECT_TRUE(t->figment().keptAcrossScenes());
    struct Case { float screen, bg; };
    // The back takes 80% of the screen width, held between 600 and 1920: 2000 gives 1600, 700
    // would give 560 and is raised, 3000 would give 2400 and is cut.
    for (auto c : {Case{2000, 1600}, Case{700, 600}, Case{3000, 1920}}) {
        SdkScreen::SetSize(c.screen, 1000);
        t->ShowToast("hi", 1);
        EXPECT_FLOAT_EQ(t->RectBg.width, c.bg);
        // The back's middle has to fall on the middle of the screen at each width.
        EXPECT_FLOAT_EQ(t->RectBg.x + t->RectBg.width / 2, c.screen / 2);
    }
    EXPECT_EQ(t->PopUpID, 3);
    // Replaces text measuring with simple sums, characters times font size, so the chosen size
    // does not depend on a real font. The function is static and is taken out again below.
    ToastGUI::SetMeasure([](const std::string& s, const ToastGUI::LabelStyleData& st) {
        return vessa::Vector2(static_cast<float>(s.size()) * st.fontSize, 30.f);
    });
    SdkScreen::SetSize(2000, 1000);
    // The limit of 1280 is 80% of the 1600 wide back.
    t->ShowToast("abcdefghij", 1);  // 10 chars: 118 → 1180 fits under 1280
    EXPECT_EQ(t->LabelStyle().fontSize, 118);
    t->ShowToast(std::string(200, 'x'), 1);  // nothing fits: the smallest size, wider than the back
    EXPECT_EQ(t->LabelStyle().fontSize, 24);
    // 200 characters at size 24 make 4800: the label is allowed to overflow once the smallest size
    // is reached.
    EXPECT_FLOAT_EQ(t->RectLabel.width, 4800);
    // The measured text height of 30 plus 44 of padding.
    EXPECT_FLOAT_EQ(t->RectBg.height, 30 + 44);
    ToastGUI::SetMeasure(nullptr);

    // Stops scaled time, so the toast can only run out if it counts unscaled time.
    vessa::Time::SetTimeScale(0);
    int id = SdkToast::Toast("notice", false, 1.5f);
    // Five toasts came before this one, and ids go on counting whichever entry point is used.
    EXPECT_EQ(id, 6);
    w.world.Step(89);  // 89/60 s < 1.5 s
    EXPECT_TRUE(t->IsPlaying);
    ASSERT_TRUE(t->lastDraw());
    EXPECT_EQ(t->lastDraw()->depth, 30000);
    EXPECT_EQ(t->lastDraw()->text, "notice");
    bool drawn = false;
    for (auto& d : vessa::GUI::DrawList())
        drawn |= d.kind == vessa::GUIDraw::Kind::Label && d.text == "notice" && d.alignment == vessa::TextAnchor::MiddleCenter;
    EXPECT_TRUE(drawn);
    // 91 frames are 1.517 s, just past the 1.5 s asked for.
    w.world.Step(2);
    EXPECT_FALSE(t->IsPlaying);
    // The last drawing outlasts IsPlaying by a frame, so it takes one more step to clear.
    w.world.Step(1);
    EXPECT_FALSE(t->lastDraw());
    EXPECT_EQ(ToastGUI::StripTags("<b>bold</b> <color=#ff0>x</color>"), "bold x");
    // A duration of zero is over by the next frame.
    t->ShowToast("zero", 0);
    w.world.Step(1);
    EXPECT_FALSE(t->IsPlaying);
    // The time scale is global and would freeze later tests.
    vessa::Time::SetTimeScale(1);
}

namespace {
// Stands in for the game's callback object and keeps the reply texts in order of arrival.
struct CallbackReceiver : vessa::Behaviour {
    std::vector<std::string> replies;
    void OnPay(const std::string& text) { replies.push_back(text); }
};
}  // namespace

TEST(AndroidBridge, CallsAreLoggedAndRepliesReachTheCallbackObject) {
    sdk_test::SdkWorld w;
    auto host = vessa::FakeHost::Install();
    // A null handler still answers the call, so "track" and "pay" are recorded without doing
    // anything.
    host->activity().OnVoid("track", nullptr).OnVoid("pay", nullptr).On("isReady", [](const vessa::HostArgs&) {
        return vessa::HostValue(true);
    });
    host->activity().On("getName", [](const vessa::HostArgs& a) {
        return vessa::HostValue(std::get<std::string>(a[0]) + "!");
    });
    AndroidVessaPlayerInstance bridge;
    bridge.Call("track", "{\"eventName\":\"ue\"}");
    bridge.Call("pay", "a", "b", "c");
    EXPECT_TRUE(bridge.CallReturn<bool>("isReady"));
    EXPECT_EQ(bridge.CallReturn<std::string>("getName", "n"), "n!");
    // A method the host does not know throws, yet the attempt is both logged and recorded, which
    // makes it the fifth call and the fifth line below.
    EXPECT_THROW(bridge.Call("missing"), vessa::HostException);
    auto calls = host->activity().calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].Text(), "track({\"eventName\":\"ue\"})");
    EXPECT_EQ(calls[1].Text(), "pay(a,b,c)");
    auto lines = w.Lines("[OSTRA_VESSA] [AndroidVessaPlayerInstance] ");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "[OSTRA_VESSA] [AndroidVessaPlayerInstance] Call methodName:track");
    // The colon after param3 is the full-width one; the log text has to match to the character.
    EXPECT_EQ(lines[1], "[OSTRA_VESSA] [AndroidVessaPlayerInstance] Call methodName:pay param1:a param2:b param3：c");
    EXPECT_EQ(lines[3], "[OSTRA_VESSA] [AndroidVessaPlayerInstance] CallReturn methodName:getName param1:n");

    // A reply names its object and method as text, so the method must be registered under exactly
    // that name.
    vessa::HostMessages::Register<CallbackReceiver>("OnPay", &CallbackReceiver::OnPay);
    auto* obj = vessa::Figment::Create("(qusdk_callback)");
    vessa::Object::DontDestroyOnLoad(obj);
    auto& recv = obj->AddComponent<CallbackReceiver>();
    host->Reply("(qusdk_callback)", "OnPay", "{\"state\":\"TRUE\",\"productId\":\"coin_1\"}");
    // Replies wait in a queue and are handed over during the next frame, never inside Reply
    // itself.
    EXPECT_TRUE(recv.replies.empty());
    w.world.Step();
    EXPECT_EQ(recv.replies, std::vector<std::string>{"{\"state\":\"TRUE\",\"productId\":\"coin_1\"}"});

    // Here AndroidSdk does not reach the host: the call is dropped, and isReady gives false
    // although the host would answer true. The host's count therefore stays at 5.
    AndroidSdk off;
    off.Call("track", std::string("x"));
    EXPECT_FALSE(off.CallReturn<bool>("isReady"));
    EXPECT_EQ(host->activity().calls().size(), 5u);
    // The host is installed globally and must not answer calls from later tests.
    vessa::HostPlatform::Install(nullptr);
}

TEST(ReplyRegistry, HandlersRunOnceByIdAndUnknownIdsAreIgnored) {
    sdk_test::SdkWorld w;
    std::vector<std::string> got;
    auto h1 = CallBackHandler::Create<GetCloudArchiveDataHandler>(
        [&](const CloudArchiveGetDateResult& r) { got.push_back("data " + r.Key + std::to_string(r.Version)); },
        [&](const std::string& e) { got.push_back("fail " + e); });
    auto h2 = CallBackHandler::Create<GetCloudArchiveKeysHandler>(
        [&](const CloudArchiveGetKeysResult& r) { got.push_back("keys " + std::to_string(r.KeyVersion.size())); }, nullptr);
    // Ids start at 1 because SdkWorld clears the registry first.
    EXPECT_EQ(h1->GetCallBackID(), 1);
    EXPECT_EQ(h2->GetCallBackID(), 2);
    // Read the id now, as the handle is given up on the next line.
    int64_t id2 = h2->GetCallBackID();
    h2.reset();  // the registry keeps it until its reply
    CallBackHandler::Run(1, GetCloudArchiveDataHandler::ResultData{true, "k", 4, "c", ""});
    // The first reply used up id 1, so this late failure finds no handler and "fail" never
    // appears.
    CallBackHandler::Run(1, GetCloudArchiveDataHandler::ResultData{false, "", 0, "", "again"});
    CallBackHandler::Run(99, std::string("stray"));
    EXPECT_TRUE(CallBackHandler::IsRegistered(id2));
    // Running the handler also removes it, which ends the registry's hold on it.
    CallBackHandler::Run(id2, GetCloudArchiveKeysHandler::ResultData{true, {{"a", 1}}, ""});
    EXPECT_EQ(got, (std::vector<std::string>{"data k4", "keys 1"}));
    EXPECT_FALSE(CallBackHandler::IsRegistered(id2));

    std::vector<std::string> sessions;
    auto item = SessionItem::Create("m", std::string("data"), [&](const std::string& j) { sessions.push_back(j); });
    SessionItem::Invoke(item->GetSession(), "{}");
    // A session answers once; the second call with the same id adds nothing.
    SessionItem::Invoke(item->GetSession(), "{}");
    auto bound = SessionInvoker::Bind<ZRsp>([&](const ZRsp& r) { sessions.push_back("rsp " + r.ret); });
    SessionInvoker::Invoke("{\"ret\":\"ok\"}");  // no session remembered
    // Invoke takes no id of its own. It goes to the session received last, so ReceiveSession has
    // to come first.
    SessionInvoker::ReceiveSession(bound->Session());
    SessionInvoker::Invoke("{\"ret\":\"ok\"}");
    EXPECT_EQ(sessions, (std::vector<std::string>{"{}", "rsp ok"}));
    // SdkWorld does not reset these two registries, so the test does it here.
    SessionItem::Reset();
    SessionInvoker::Reset();
}
