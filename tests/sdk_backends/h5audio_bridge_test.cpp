// The facade's channel table and the page-script implementations: commands and their JSON, the
// page getters, callback ids and the page's replies, and builds without page scripts.
#include "tests/sdk_backends/BackendsFixture.h"

#include <optional>

#include "engine/core/Figment.h"
#include "engine/host/Host.h"
#include "sdk/backends/h5audio/H5PageScripts.h"
#include "sdk/backends/h5audio/OppoH5Audio.h"
#include "sdk/backends/h5audio/OstraH5Audio.h"
#include "sdk/backends/h5audio/OstraH5AudioVessa.h"
#include "sdk/backends/h5audio/VivoH5Audio.h"
#include "sdk/backends/h5audio/WechatH5Audio.h"

using namespace Ostra;

namespace {

// The defaulted equality lets a test compare the whole recorded list against an expected one, so a
// missing, extra or reordered command fails, not just a wrong one.
struct Command {
    std::string method, json;
    bool operator==(const Command&) const = default;
};
// GoogleTest prints a failed comparison through this operator, so a mismatch shows the method and
// its JSON instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Command& c) { return os << c.method << " " << c.json; }

// A page that records every command and answers the getters.
struct Page {
    std::vector<Command> commands;
    std::vector<std::string> getterCalls;
    Page() {
        // The scripts capture this page's address, so they must be cleared before the page is
        // destroyed; the fixture's destructor does that. Both arguments are read as strings, and a
        // command without JSON arrives with an empty one.
        H5PageScripts::Define("OstraH5Audio_CallMethod", [this](const vessa::HostArgs& a) {
            commands.push_back({std::get<std::string>(a.at(0)), std::get<std::string>(a.at(1))});
            return vessa::HostValue{};
        });
        // Defines a getter that always answers the same number and notes its call as name and
        // argument, for example "OstraH5Audio_GetVolume(u)". The fixed values differ from what the
        // tests set, so an answer can only have come from the page.
        auto getter = [this](const char* name, float value) {
            H5PageScripts::Define(name, [this, name, value](const vessa::HostArgs& a) {
                getterCalls.push_back(std::string(name) + "(" + (a.empty() ? "" : std::get<std::string>(a[0])) + ")");
                return vessa::HostValue(value);
            });
        };
        getter("OstraH5Audio_GetVolume", 0.25f);
        getter("OstraH5Audio_GetCurrentTime", 1.5f);
        getter("OstraH5Audio_GetClipLength", 9.f);
        // This one takes no URL and is not noted in getterCalls. It answers with a 32-bit integer,
        // while the callers receive the size as 64 bits.
        H5PageScripts::Define("OstraH5Audio_GetCacheSize", [](const vessa::HostArgs&) { return vessa::HostValue(int32_t(4096)); });
    }
};

// The page is a member, so its scripts are defined before the constructor body runs and before any
// test creates the facade, which already sends a command when it is created.
struct H5AudioBridge : ::testing::Test {
    sdk_test::SdkWorld w;
    Page page;
    H5AudioBridge() { OstraH5Audio::ResetInstance(); }
    ~H5AudioBridge() override {
        // The facade is a singleton that would outlive the test, so it is dropped here. The
        // scripts go too, while the page they point into is still alive: members are destroyed
        // only after this body ends.
        OstraH5Audio::ResetInstance();
        H5PageScripts::Clear();
    }
    // The channel must be set before Instance() is called, because the implementation is picked
    // when the facade is created. If a facade already exists it is returned as it is, so a test
    // that changes channel calls ResetInstance() first.
    OstraH5Audio* Start(AppChannel channel) {
        SdkSettings::Get().channel = channel;
        return OstraH5Audio::Instance();
    }
    // A reply from the page, delivered as the engine delivers host messages.
    void PageReplies(const std::string& method, const std::string& json) {
        // Replies are addressed by figment name, so this string must stay equal to the name of the
        // facade's figment. The step gives the world its chance to deliver the message before the
        // caller checks the result.
        vessa::HostMessages::SendMessage("_OSTRA_H5_AUDIO", method, json);
        w.world.Step();
    }
};

}  // namespace

TEST_F(H5AudioBridge, TheChannelPicksTheImplementation) {
    struct Case {
        AppChannel channel;
        const char* kind;
    };
    // Each mini-game platform has three channel values that must share one implementation. The
    // last two rows stand for channels without a page, which fall to the engine's own audio.
    const std::vector<Case> cases = {
        {AppChannel::VivoMini, "vivo"},   {AppChannel::Vivo_ASC, "vivo"},     {AppChannel::Vivo_ZSDK, "vivo"},
        {AppChannel::OppoMini, "oppo"},   {AppChannel::Oppo_ASC, "oppo"},     {AppChannel::Oppo_ZSDK, "oppo"},
        {AppChannel::WeChat, "wechat"},   {AppChannel::WeChat_ASC, "wechat"}, {AppChannel::WeChat_ZSDK, "wechat"},
        {AppChannel::TarnGoogle, "native"}, {AppChannel::Test, "native"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind + std::string(" ") + vessa::reflect::EnumName(c.channel));
        // Without the reset the facade of the previous row would be returned, still holding that
        // row's implementation.
        OstraH5Audio::ResetInstance();
        page.commands.clear();
        auto* facade = Start(c.channel);
        ASSERT_EQ(facade, OstraH5Audio::Instance());  // created once
        IOstraH5Audio* impl = facade->implementation();
        // A null or unexpected implementation gives "?", which matches no row, so it shows up as a
        // failed comparison rather than a crash.
        std::string kind = dynamic_cast<VivoH5Audio*>(impl)     ? "vivo"
                           : dynamic_cast<OppoH5Audio*>(impl)   ? "oppo"
                           : dynamic_cast<WechatH5Audio*>(impl) ? "wechat"
                           : dynamic_cast<OstraH5AudioVessa*>(impl) ? "native"
                                                                     : "?";
        EXPECT_EQ(kind, c.kind);
        EXPECT_TRUE(facade->figment().keptAcrossScenes());
        if (kind != "native") {
            // Creating the facade is enough to send this; no audio call has been made yet.
            EXPECT_EQ(page.commands, (std::vector<Command>{{"INIT", ""}}));  // the first command
            EXPECT_NE(vessa::Figment::Find("_OSTRA_H5_AUDIO"), nullptr);
        } else {
            // The engine's own audio must not touch the page, since such builds may have no page
            // scripts at all.
            EXPECT_TRUE(page.commands.empty());
        }
    }
}

// The JSON is compared as text, so key order, spacing and number format are all part of what the
// page receives. The numbers 0.5 and 2.25 are exact in binary, so they print without rounding
// digits.
TEST_F(H5AudioBridge, CommandsCarryTheirJsonInKeyOrder) {
    auto* audio = Start(AppChannel::WeChat);
    const std::string u = "https://cdn/a.mp3";
    audio->SetVolume(u, 0.5f);
    audio->SetLoop(u, true);
    audio->Play(u);
    audio->Pause(u);
    audio->Stop(u);
    audio->Seek(u, 2.25f);
    audio->Destroy(u);
    audio->PlayBgm(u);
    audio->StopBgm();
    audio->PrepareAudioInstance({{u, false}, {"b.wav", true}});
    // No list and a list are both sent as an array: nullopt becomes an empty "ignores", not null
    // and not a missing key.
    audio->ClearCacheAudioFiles(std::nullopt);
    audio->ClearCacheAudioFiles(std::vector<std::string>{u});
    // Twelve calls give thirteen entries, because INIT from the facade's creation comes first.
    const std::vector<Command> expected = {
        {"INIT", ""},
        {"SET_VOLUME", R"({"url":"https://cdn/a.mp3","volume":0.5})"},
        {"SET_LOOP", R"({"url":"https://cdn/a.mp3","loop":true})"},
        {"PLAY", R"({"url":"https://cdn/a.mp3"})"},
        {"PAUSE", R"({"url":"https://cdn/a.mp3"})"},
        {"STOP", R"({"url":"https://cdn/a.mp3"})"},
        {"SEEK", R"({"url":"https://cdn/a.mp3","position":2.25})"},
        {"DESTROY", R"({"url":"https://cdn/a.mp3"})"},
        {"PLAY_BGM", R"({"url":"https://cdn/a.mp3"})"},
        {"STOP_BGM", ""},
        {"PREPARE_AUDIO_INSTANCE", R"({"options":[{"url":"https://cdn/a.mp3","isLong":false},{"url":"b.wav","isLong":true}]})"},
        {"CLEAR_CACHE_AUDIO", R"({"ignores":[]})"},
        {"CLEAR_CACHE_AUDIO", R"({"ignores":["https://cdn/a.mp3"]})"},
    };
    EXPECT_EQ(page.commands, expected);
    // The volume was set to 0.5 above, yet 0.25 comes back: getters ask the page each time and do
    // not return a remembered setting.
    EXPECT_EQ(audio->GetVolume(u), 0.25f);
    EXPECT_EQ(audio->GetCurrentTime(u), 1.5f);
    EXPECT_EQ(audio->GetClipLength(u), 9.f);
    EXPECT_EQ(page.getterCalls, (std::vector<std::string>{"OstraH5Audio_GetVolume(https://cdn/a.mp3)",
                                                          "OstraH5Audio_GetCurrentTime(https://cdn/a.mp3)",
                                                          "OstraH5Audio_GetClipLength(https://cdn/a.mp3)"}));
}

TEST_F(H5AudioBridge, APreDownloadReplyRunsItsHandlerOnce) {
    auto* audio = Start(AppChannel::OppoMini);
    int ok = 0;
    std::vector<std::string> fails;
    audio->PreDownloadAudioFiles(std::vector<std::string>{"a.mp3", "b.mp3"}, [&] { ++ok; },
                                 [&](const std::string& e) { fails.push_back(e); });
    // The id ties a later reply to its handlers. The first request carries 1 and the second,
    // further down, carries 2.
    ASSERT_EQ(page.commands.back(), (Command{"PRE_DOWNLOAD_AUDIO_FILES", R"({"urls":["a.mp3","b.mp3"],"call_back_id":1})"}));
    PageReplies("OnPreDownloadAudioFilesCallBack", R"({"call_back_id":1,"success":true})");
    EXPECT_EQ(ok, 1);
    PageReplies("OnPreDownloadAudioFilesCallBack", R"({"call_back_id":1,"success":true})");  // already answered
    EXPECT_EQ(ok, 1);

    audio->PreDownloadAudioFiles(std::nullopt, [&] { ++ok; }, [&](const std::string& e) { fails.push_back(e); });
    EXPECT_EQ(page.commands.back().json, R"({"urls":[],"call_back_id":2})");
    // The id comes back as the string "2" here and as a number above; both forms must find the
    // handler.
    PageReplies("OnPreDownloadAudioFilesCallBack", R"({"call_back_id":"2","success":false,"error":"page says no"})");
    // The page's own error text is not passed on; the caller gets this fixed message instead.
    // Comparing the whole list also proves the failure handler ran exactly once.
    EXPECT_EQ(fails, std::vector<std::string>{"js 端发生错误，请留意console 信息"});
    EXPECT_EQ(ok, 1);
}

TEST_F(H5AudioBridge, AMalformedReplyCallsNoCallback) {
    auto* audio = Start(AppChannel::WeChat);
    int calls = 0;
    audio->PreDownloadAudioFiles(std::vector<std::string>{"a.mp3"}, [&] { ++calls; }, [&](const std::string&) { ++calls; });
    // In turn: no id, no success flag, a flag that is a string, an id that is not a number, and
    // JSON cut short. Each must be rejected before the handler is looked up and removed, or the
    // valid reply at the end would find nobody waiting.
    for (const char* reply : {R"({"success":true})", R"({"call_back_id":1})", R"({"call_back_id":1,"success":"true"})",
                              R"({"call_back_id":"x1","success":true})", R"({"call_back_id":1,"succ)"}) {
        SCOPED_TRACE(reply);
        // Cleared for each reply so that the count below is exactly one exception per reply, not a
        // running total.
        w.world.logs().Clear();
        PageReplies("OnPreDownloadAudioFilesCallBack", reply);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(w.world.logs().Count(vessa::LogLevel::Exception), 1u);
    }
    PageReplies("OnPreDownloadAudioFilesCallBack", R"({"call_back_id":1,"success":true})");
    EXPECT_EQ(calls, 1);  // the handler was still waiting
}

TEST_F(H5AudioBridge, CacheSizeIsImmediateOnWechatAndOppoAndARepliedValueOnVivo) {
    for (AppChannel ch : {AppChannel::WeChat, AppChannel::OppoMini}) {
        OstraH5Audio::ResetInstance();
        page.commands.clear();
        std::optional<int64_t> size;
        // These two platforms read the size through a page function that returns at once, so the
        // callback runs inside the call and no command is sent.
        Start(ch)->GetCacheSizeAsync([&](int64_t s) { size = s; });
        EXPECT_EQ(size, 4096);  // before the call returned
        // A null callback is accepted. The same channel without a reset returns the same facade,
        // so INIT is not sent a second time.
        Start(ch)->GetCacheSizeAsync(nullptr);
        EXPECT_EQ(page.commands.size(), 1u);  // INIT only
    }
    OstraH5Audio::ResetInstance();
    std::optional<int64_t> size;
    auto* vivo = Start(AppChannel::VivoMini);
    vivo->GetCacheSizeAsync([&](int64_t s) { size = s; });
    EXPECT_FALSE(size.has_value());
    // The id is taken from the command just sent, so the reply matches whatever number the facade
    // chose.
    int64_t id = vessa::json::Value::parse(page.commands.back().json)["call_back_id"];
    EXPECT_EQ(page.commands.back().method, "GET_CACHE_SIZE");
    // The size arrives as a string and is larger than 32 bits can hold (4294967295 at most), so a
    // narrower type anywhere on the way would change it.
    PageReplies("OnGetCacheSizeCallBack", R"({"call_back_id":)" + std::to_string(id) + R"(,"size":"123456789012"})");
    EXPECT_EQ(size, 123456789012);
    vivo->GetCacheSizeAsync(nullptr);  // still asks the page
    EXPECT_EQ(page.commands.back().method, "GET_CACHE_SIZE");
}

TEST_F(H5AudioBridge, WithoutPageScriptsEveryPageFunctionIsNotFound) {
    struct Case {
        const char* function;
        std::function<void(OstraH5Audio&)> call;
    };
    const std::vector<Case> cases = {
        {"OstraH5Audio_GetVolume", [](OstraH5Audio& a) { a.GetVolume("u"); }},
        {"OstraH5Audio_GetCurrentTime", [](OstraH5Audio& a) { a.GetCurrentTime("u"); }},
        {"OstraH5Audio_GetClipLength", [](OstraH5Audio& a) { a.GetClipLength("u"); }},
        {"OstraH5Audio_GetCacheSize", [](OstraH5Audio& a) { a.GetCacheSizeAsync([](int64_t) {}); }},
        {"OstraH5Audio_CallMethod", [](OstraH5Audio& a) { a.Play("u"); }},
    };
    // Created while the scripts still exist, because creation itself sends INIT. They are removed
    // only afterwards, so each case below fails in its own call.
    auto* audio = Start(AppChannel::WeChat);
    H5PageScripts::Clear();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        try {
            c.call(*audio);
            ADD_FAILURE() << "no error";
        } catch (const vessa::HostException& e) {
            // The message must name the exact page function. A command such as Play reports the
            // shared OstraH5Audio_CallMethod, not its own name.
            EXPECT_EQ(std::string(e.what()), std::string("找不到：") + c.function);
        }
    }
    // The next Start() must build a new facade, since only creation sends INIT; the one above
    // would simply be returned.
    OstraH5Audio::ResetInstance();
    try {
        Start(AppChannel::VivoMini);  // creation sends "INIT" to the missing page
        ADD_FAILURE() << "no error";
    } catch (const vessa::HostException& e) {
        EXPECT_STREQ(e.what(), "找不到：OstraH5Audio_CallMethod");
    }
}
