// Every overridable operation of the backend base with its neutral answer and its SDK log line.
#include "tests/sdk/SdkFixture.h"

#include <functional>

#include "sdk/core/ToastGUI.h"

using namespace Ostra;

namespace {

// Checks what the backend base does when a backend overrides nothing: the answer an operation
// gives, the callbacks it runs and the exact SDK log lines it writes. A table of rows pairs a call
// with its expected lines and answer; a row's call runs against a bare subclass, and a recorder
// turns callbacks and return values into one comparable string. One test runs the table with
// logging on, another runs the same table with it off and compares answers only. Two further tests
// cover the unreachable network and the bundle name filter, which the table leaves out.
class BareSdk : public BaseSdk {
public:
    // The two overrides here have empty bodies, so they add no log line or event of their own.
    // Overriding another operation in this class would hide the base's default from the table, and
    // its row would then test the override instead.
    void OnCreate() override {}
    void InitSdk(Action, Action) override {}
};

// What an operation answered: its result's text and the callbacks it ran, in order.
struct Seen {
    // Callbacks and return values share this one list, so their relative order is part of what a
    // row checks: ShowInterstitial must give "show close", and "close show" would fail.
    std::vector<std::string> events;
    Action cb(std::string name) {
        // The closure keeps a pointer to this Seen but its own copy of the name. The Seen must
        // therefore stay alive and in place until the callback has run; copying or moving it would
        // leave the events going to the old object.
        return [this, name] { events.push_back(name); };
    }
    // Makes a callback that records its arguments as well as its name. The argument types are
    // spelled out by the caller because they cannot be deduced from a name alone, and they have to
    // fit the signature the operation expects.
    template <class... A> Fn<A...> cbArgs(std::string name) {
        return [this, name](A... a) {
            // Each argument is appended with a comma after it, in order. For Share's failure
            // callback the text grows from "fail(" to "fail(-1," and then to "fail(-1,不支持分享,",
            // before the last comma is cut off.
            std::string s = name + "(";
            ((s += ArgText(a) + ","), ...);
            // Removes just the one trailing comma. With no arguments the text ends in "(" and
            // stays as it is. Two empty strings give "action(,,", which becomes "action(,)" as
            // RequestAssetDelivery expects; a single empty string gives "complete()", the same
            // text as a callback without arguments.
            if (s.back() == ',') s.pop_back();
            events.push_back(s + ")");
        };
    }
    // Picks the text form at compile time from the argument's plain type, since references and
    // const are dropped when T is deduced. A type without its own branch becomes the word
    // "record", so its contents are not checked; RequestProductInfo's row uses a handwritten
    // lambda instead, to get at the size of the list.
    template <class T> static std::string ArgText(const T& v) {
        // The bool test has to come before the arithmetic one, because bool is an arithmetic type
        // too and std::to_string(false) would give "0" where the rows expect "false".
        if constexpr (std::is_same_v<T, std::string>) return v;
        else if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
        else if constexpr (std::is_arithmetic_v<T>) return std::to_string(v);
        else return "record";
    }
    // The "=" tells a returned value from a callback's name. It also makes an empty result
    // visible: GetAssetPath returns an empty string and gives "=", whereas an operation that
    // returns nothing and runs no callback gives "".
    void answer(std::string s) { events.push_back("=" + s); }
    // Joins the events with single spaces, so ShowInterstitial's two callbacks read "show close".
    // The result is meant for comparing whole and not for splitting again, since an event may hold
    // spaces itself, as "=(1920.00, 1080.00)" does.
    std::string Text() const {
        std::string s;
        for (auto& e : events) s += (s.empty() ? "" : " ") + e;
        return s;
    }
};

struct Row {
    // Used only to name the row in a failure message; it does not choose the operation. That is
    // done by the call itself, so the two have to be kept in step by hand.
    int slot;
    // Takes the base type, so operations are reached through BaseSdk's interface, as a caller
    // holding any backend would reach them. Results go into the Seen passed in, which lets one row
    // run again with a fresh recorder in another test.
    std::function<void(BaseSdk&, Seen&)> call;
    // The full list of expected SDK lines, in order. An extra, missing or reordered line fails the
    // row, and an empty list, as for GetAAAndroidBundleFiles, demands that no such line is
    // written.
    std::vector<std::string> lines;  // without the "[OSTRA_VESSA] " prefix
    // An empty string is an expectation too: neither Login callback may run, although both are
    // passed in. ShowVideo, by contrast, must run "fail" and leave "ok" alone.
    std::string answer;              // Seen::Text()
};

// Lower-case spelling for answers, the same as Seen::ArgText gives. Log texts don't go through
// here and may differ: SetADLoadingState is expected to log "isOn:True".
std::string B(bool b) { return b ? "true" : "false"; }

// Builds the table anew at each call. The rows own their closures and strings, so a caller may
// keep them after this function has returned.
std::vector<Row> Rows() {
    using S = BaseSdk;
    // These shared arguments are captured by value in the rows that use them. Capturing them by
    // reference would leave the closures pointing at locals that are gone once the table is
    // returned.
    KVItems items;
    // A number and a text, added in the order the log is expected to show them:
    // {"frame":1,"has_network":"true"}. The text "true" must come out in quotes and the number
    // without, so the rows also check that value types survive into the log.
    items.Add("frame", int32_t{1}).Add("has_network", std::string("true"));
    // The same mix of types as a flat list, where a key is followed by its value; it is expected
    // in the log as ["a",1].
    ValueArray kv{std::string("a"), int32_t{1}};
    // Log texts are compared character for character, so double spaces, trailing spaces and
    // full-width punctuation count and must not be tidied. Floats are expected in short form, 1.f
    // as "1" and 20.5f as "20.5". Where a row passes nullptr for one callback, as
    // CloudArchive_GetKeys does, the default is expected to take the failure path and leave that
    // one uncalled. The three DotEvent rows fix the value's type explicitly, as string, int32_t
    // and float. Exit's row reads the quit flag after the call, since Exit itself returns nothing.
    return {
        {3, [](S& s, Seen& r) { s.LoginGoogle(r.cbArgs<const std::string&, const std::string&>("ok"), r.cb("fail")); },
         {"[BaseSdk] LoginGoogle 空实现！"}, ""},
        {4, [](S& s, Seen& r) { s.Login(r.cb("ok"), r.cb("fail")); }, {"[BaseSdk] Login 空实现！"}, ""},
        {5, [](S& s, Seen& r) { s.ShowVideo("main", r.cb("ok"), r.cb("fail")); },
         {"[BaseSdk] ShowVideo 空实现！sceneName：main 触发失败回调"}, "fail"},
        {6, [](S& s, Seen& r) { r.answer(B(s.HasVideo())); }, {"[BaseSdk] HasVideo 默认返回:false"}, "=false"},
        {7, [](S& s, Seen& r) { r.answer(B(s.IsClickTriggerVideo())); }, {"[BaseSdk] IsClickTriggerVideo 默认返回:false"}, "=false"},
        {8, [](S& s, Seen& r) { r.answer(B(s.HasInters())); }, {"[BaseSdk] HasInters 默认返回:false"}, "=false"},
        {9, [](S& s, Seen& r) { s.ShowInters("shop", r.cb("close")); },
         {"[BaseSdk] ShowInters  空实现！ sceneName：shop", "[BaseSdk] ShowInters  触发onclose"}, "close"},
        {10, [](S& s, Seen& r) { s.ShowInterstitial("shop", r.cb("show"), r.cb("close")); },
         {"[BaseSdk] ShowInterstitial 空实现！sceneName：shop", "[BaseSdk] ShowInterstitial  onShow",
          "[BaseSdk] ShowInterstitial  onClose"},
         "show close"},
        {11, [](S& s, Seen&) { s.ShowBanner(BannerType::Bottom); }, {"[BaseSdk] ShowBanner  空实现！ bannerType：Bottom"}, ""},
        {12, [](S& s, Seen&) { s.HideBanner(); }, {"[BaseSdk] HideBanner  空实现！"}, ""},
        {13, [](S& s, Seen& r) { r.answer(B(s.HasBigNative())); }, {"[BaseSdk] HasBigNative  默认返回:false"}, "=false"},
        {14, [](S& s, Seen&) { s.HideBigNative(); }, {"[BaseSdk] HideBigNative  空实现！"}, ""},
        {15, [](S& s, Seen&) { s.ShowBigNative("x"); }, {"[BaseSdk] ShowBigNative  空实现！scene:x "}, ""},
        {16, [](S& s, Seen& r) { r.answer(B(s.HasNative())); }, {"[BaseSdk] HasNative  默认返回:false"}, "=false"},
        {17, [](S& s, Seen&) { s.ShowNativeAd("x"); }, {"[BaseSdk] showNative 空实现！ scene：x"}, ""},
        {18, [](S& s, Seen&) { s.HideNative(); }, {"[BaseSdk] HideNative 空实现！"}, ""},
        {19, [](S& s, Seen&) { s.ShowFloatIconAd(0.5f, 1.f); }, {"[BaseSdk] ShowFloatIconAd  空实现！posX:0.5 posY:1"}, ""},
        {20, [](S& s, Seen&) { s.HideFloatIcon(); }, {"[BaseSdk] HideFloatIcon  空实现！"}, ""},
        {21, [](S& s, Seen&) { s.ShowCustomAd(2, 10.f, 20.5f); }, {"[BaseSdk] ShowCustomAd  空实现！ type:2 x:10 y:20.5"}, ""},
        {22, [](S& s, Seen&) { s.HideCustomAd(2); }, {"[BaseSdk] HideCustomAd  空实现！ type:2 "}, ""},
        {23, [](S& s, Seen&) { s.ShowCustomAdPos("id", 0.5f, 1.f, 3.f, 4.f); },
         {"[BaseSdk] ShowCustomAdPos  空实现！ sceneId:id pivot：0.5 pivotY:1 x:3 y:4"}, ""},
        {24, [](S& s, Seen&) { s.HideCustomAdPos("id"); }, {"[BaseSdk] HideCustomAdPos  空实现！ sceneId:id"}, ""},
        {25, [](S& s, Seen& r) { r.answer(B(s.GetTemplateAdFlag())); }, {"[BaseSdk] GetTemplateAdFlag  不支持！返回false"}, "=false"},
        {26, [](S& s, Seen&) { s.ShowTemplateAd("x"); }, {"[BaseSdk] ShowTemplateAd  空实现！ scene:x"}, ""},
        {27, [](S& s, Seen&) { s.HideTemplateAd(); }, {"[BaseSdk] HideTemplateAd  空实现！"}, ""},
        {28, [](S& s, Seen& r) { r.answer(B(s.GetNativeIconFlag())); }, {"[BaseSdk] GetNativeIconFlag 默认返回false"}, "=false"},
        {29, [](S& s, Seen&) { s.ShowNativeIcon("x", 1.f, 2.f); }, {"[BaseSdk] ShowNativeIcon 空实现！scene:x spx:1  spy:2"}, ""},
        {30, [](S& s, Seen&) { s.HideNativeIcon(); }, {"[BaseSdk] HideNativeIcon 空实现！"}, ""},
        {31, [](S& s, Seen& r) { r.answer(B(s.GetBlockFlag())); }, {"[BaseSdk] GetBlockFlag 默认返回:false"}, "=false"},
        {32, [](S& s, Seen&) { s.ShowBlock("x"); }, {"[BaseSdk] ShowBlock 空实现！ scene：x"}, ""},
        {33, [](S& s, Seen&) { s.HideBlock(); }, {"[BaseSdk] HideBlock 空实现！"}, ""},
        {34, [](S& s, Seen& r) { r.answer(B(s.GetNavigateBoxBannerFlag())); }, {"[BaseSdk] GetNavigateBoxBannerFlag 默认返回:false"}, "=false"},
        {35, [](S& s, Seen&) { s.ShowNavigateBoxBanner("x"); }, {"[BaseSdk] ShowNavigateBoxBanner 空实现！ scene:x"}, ""},
        {36, [](S& s, Seen&) { s.HideNavigateBoxBanner(); }, {"[BaseSdk] HideNavigateBoxBanner 空实现！"}, ""},
        {37, [](S& s, Seen& r) { r.answer(B(s.GetPatchAdFlag())); }, {"[BaseSdk] GetPatchAdFlag 默认返回:false"}, "=false"},
        {38, [](S& s, Seen&) { s.ShowPatchAd("x", PatchAdType::Custom, 0.1f, 0.2f, 0.3f, 0.4f); },
         {"[BaseSdk] ShowPatchAd 空实现！ scene：x type：Custom xNormalize：0.1 yNormalize：0.2 widthNormalize：0.3 heightNormalize：0.4"}, ""},
        {39, [](S& s, Seen&) { s.HidePatchAd(); }, {"[BaseSdk] HidePatchAd 空实现！"}, ""},
        {40, [](S& s, Seen&) { s.SetADLoadingState(true); }, {"[BaseSdk] SetADLoadingState 不支持！ isOn:True"}, ""},
        {41, [](S& s, Seen& r) { r.answer(B(s.IsSupportExitRetention())); }, {"[BaseSdk] IsSupportExitRetention 不支持！ 返回false"}, "=false"},
        {42, [](S& s, Seen&) { s.PopUpExitRetention(); }, {"[BaseSdk] PopUpExitRetention 不支持，空实现！"}, ""},
        {43, [](S& s, Seen& r) { r.answer(B(s.HasExit())); }, {"[BaseSdk] HasExit 默认返回：false"}, "=false"},
        {44, [](S& s, Seen& r) { s.Exit(); r.answer(B(vessa::Application::quitRequested())); },
         {"[BaseSdk] Exit 调用 Application.Quit()"}, "=true"},
        {45, [](S& s, Seen& r) { r.answer(vessa::reflect::EnumName(s.GetChannelName())); },
         {"[BaseSdk] GetChannelName 未实现！  默认返回:Unknown"}, "=Unknown"},
        {46, [](S& s, Seen& r) { r.answer(B(s.HasGameCounsel())); }, {"[BaseSdk] HasGameCounsel  默认返回 false"}, "=false"},
        {47, [](S& s, Seen&) { s.OpenReview(); }, {"[BaseSdk] OpenReview 不支持！空实现"}, ""},
        {48, [](S& s, Seen&) { s.OpenNativeReview(); }, {"[BaseSdk] OpenNativeReview 不支持！空实现"}, ""},
        {49, [](S& s, Seen&) { s.OpenStore("pkg"); }, {"[BaseSdk] OpenStore 不支持！空实现"}, ""},
        {50, [](S& s, Seen& r) { r.answer(*s.GetNetWorkCountryIso()); }, {"[BaseSdk] GetNetWorkCountryIso 不支持！返回:unknown"}, "=unknown"},
        {51, [](S& s, Seen& r) { r.answer(vessa::reflect::EnumName(s.GetDeviceType())); }, {"[BaseSdk] GetDeviceType result：UnKnown"}, "=UnKnown"},
        {52, [](S& s, Seen& r) { r.answer(vessa::reflect::EnumName(s.GetNetworkType())); }, {"[BaseSdk] GetNetworkType result：UnKnown"}, "=UnKnown"},
        {53, [](S& s, Seen& r) { r.answer(*s.GetSDKUserID()); }, {"[BaseSdk] GetSDKUserID result：device-0001"}, "=device-0001"},
        {54, [](S& s, Seen& r) { r.answer(*s.GetSdkUID()); }, {"[BaseSdk] GetSdkUID result：device-0001"}, "=device-0001"},
        {55, [](S& s, Seen& r) { r.answer(*s.GetDeviceUniqueID()); }, {"[BaseSdk] GetDeviceUniqueID result：device-0001"}, "=device-0001"},
        {56, [](S& s, Seen& r) { r.answer(VectorText(s.GetMiniGameScreenSize())); },
         {"[BaseSdk] GetMiniGameScreenSize result:(1920.00, 1080.00)"}, "=(1920.00, 1080.00)"},
        {57, [](S& s, Seen& r) { r.answer(B(s.CanRecord())); }, {"[BaseSdk] CanRecord 不支持！返回false"}, "=false"},
        {58, [](S& s, Seen& r) { r.answer(B(s.StartRecord())); }, {"[BaseSdk] StartRecord 不支持！返回false"}, "=false"},
        {59, [](S& s, Seen& r) { r.answer(B(s.StopRecord())); }, {"[BaseSdk] StopRecord 不支持！返回false"}, "=false"},
        {60, [](S& s, Seen& r) { r.answer(FloatText(s.GetRecordDuration())); }, {"[BaseSdk] GetRecordDuration 不支持！返回0"}, "=0"},
        {61, [](S& s, Seen& r) { r.answer(B(s.CanShareRecord())); }, {"[BaseSdk] CanShareRecord 不支持！返回false"}, "=false"},
        {62, [](S& s, Seen& r) { s.ShareRecord(r.cb("ok"), r.cbArgs<const std::string&>("fail"), r.cb("cancel"), "t", {"a", "b"}); },
         {"[BaseSdk] ShareRecord 不支持！触发失败回调，title：t  topics：[\"a\",\"b\"]"}, "fail(no support)"},
        {63, [](S& s, Seen&) { s.ClearRecord(); }, {"[BaseSdk] ClearRecord 不支持！模拟空实现"}, ""},
        {64, [](S& s, Seen& r) { s.OpenCustomerService(r.cb("ok"), r.cb("fail")); }, {"[BaseSdk] OpenCustomerService 不支持！触发失败回调"}, "fail"},
        {65, [](S& s, Seen& r) { r.answer(B(s.HasCustomerService())); }, {"[BaseSdk] HasCustomerService 不支持！返回false"}, "=false"},
        {66, [](S& s, Seen& r) { r.answer(B(s.IsSupportShortcut())); }, {"[BaseSdk] IsSupportShortcut 不支持！返回false"}, "=false"},
        {67, [](S& s, Seen& r) { s.CreateShortcut(r.cb("ok"), r.cb("fail")); }, {"[BaseSdk] CreateShortcut 不支持！ 触发失败回调"}, "fail"},
        {68, [](S& s, Seen& r) { r.answer(B(s.IsSupportCommonUse())); }, {"[BaseSdk] IsSupportCommonUse 不支持！返回false"}, "=false"},
        {69, [](S& s, Seen& r) { s.AddCommonUse(r.cb("ok"), r.cb("fail")); }, {"[BaseSdk] AddCommonUse 不支持！ 触发失败回调"}, "fail"},
        {70, [](S& s, Seen&) { s.Pay(600, "coin_1", "Coins", "A pack"); },
         {"[BaseSdk] Pay 未实现！ 模拟购买失败 productId：coin_1 productName：Coins productDesc：A pack"}, ""},
        {71, [](S& s, Seen& r) { s.RequestProductInfo([&r](bool ok, const std::vector<ProductInfo>& v) { r.events.push_back("complete(" + B(ok) + "," + std::to_string(v.size()) + ")"); }); },
         {"[BaseSdk] RequestProductInfo 不支持！触发失败回调"}, "complete(false,0)"},
        {72, [](S& s, Seen&) { s.Gift("G1"); }, {"[BaseSdk] Gift 不支持！ giftCode:G1"}, ""},
        {73, [](S& s, Seen& r) { r.answer(B(s.CanGift())); }, {"[BaseSdk] CanGift 不支持！ 返回false"}, "=false"},
        {74, [](S& s, Seen&) { s.DotEvent("ev", "f", std::string("v"), EventLevel::Level_3); },
         {"[BaseSdk] DotEvent  未实现！  eventName：ev  field:f value:v level:Level_3"}, ""},
        {75, [](S& s, Seen&) { s.DotEvent("ev", "f", int32_t{7}, EventLevel::Level_0); },
         {"[BaseSdk] DotEvent  未实现！  eventName：ev  field:f value:7 level:Level_0"}, ""},
        {76, [](S& s, Seen&) { s.DotEvent("ev", "f", 1.5f, EventLevel::Level_10); },
         {"[BaseSdk] DotEvent  未实现！  eventName：ev  field:f value:1.5 level:Level_10"}, ""},
        {77, [kv](S& s, Seen&) { s.DoEventMultipleWithLevel("ev", EventLevel::Level_2, kv); },
         {"[BaseSdk] DoEventMultipleWithLevel  未实现！  eventName：ev  level:Level_2 keyValues:[\"a\",1]"}, ""},
        {78, [kv](S& s, Seen&) { s.DoEventMultiple("ev", kv); }, {"[BaseSdk] DoEventMultiple  未实现！  eventName：ev keyValues:[\"a\",1]"}, ""},
        {79, [items](S& s, Seen&) { s.DoEventMultiple("ev", items, EventLevel::Level_1); },
         {"[BaseSdk] DoEventMultiple  未实现！  eventName：ev items:{\"frame\":1,\"has_network\":\"true\"} level:Level_1"}, ""},
        {80, [kv](S& s, Seen&) { s.SetUserProperty(kv); }, {"[BaseSdk] SetUserProperty  未实现！  data：[\"a\",1] "}, ""},
        {81, [items](S& s, Seen&) { s.SetUserProperty(items); },
         {"[BaseSdk] SetUserProperty  未实现！  items：{\"frame\":1,\"has_network\":\"true\"} "}, ""},
        {82, [items](S& s, Seen&) { s.TrackUserProperty(items); },
         {"[BaseSdk] TrackUserProperty  未实现！  items：{\"frame\":1,\"has_network\":\"true\"}"}, ""},
        {83, [items](S& s, Seen&) { s.Track("first_frame", items, EventLevel::Level_0); },
         {"[BaseSdk] Track  未实现！ eventName：first_frame items：{\"frame\":1,\"has_network\":\"true\"} level：Level_0"}, ""},
        {84, [](S& s, Seen& r) { s.Share(ValueMap{}, r.cb("ok"), r.cbArgs<int32_t, const std::string&>("fail")); },
         {"[BaseSdk] Share  不支持！ dictionary：{}"}, "fail(-1,不支持分享)"},
        {85, [](S& s, Seen& r) { s.ShareApp("t", "u", "i", r.cb("result")); }, {"[BaseSdk] ShareApp  不支持！ title：t imageUrl：u imageUrlId:i"}, ""},
        {86, [](S& s, Seen&) { s.SetShareStyle("t", "u", "i"); }, {"[BaseSdk] SetShareStyle  不支持！ title：t imageUrl：u imageUrlId:i"}, ""},
        {87, [](S& s, Seen& r) { s.ShareAppWithQuery("t", "u", "i", "q", r.cb("ok")); },
         {"[BaseSdk] ShareAppWithQuery  不支持！ title：t imageUrl：u imageUrlId:i query:q"}, ""},
        {88, [](S& s, Seen& r) { s.ShareAppWithTask("t", "u", "i", "k", "e", r.cb("ok")); }, {"[BaseSdk] ShareAppWithTask  不支持！"}, ""},
        {89, [](S& s, Seen& r) { r.answer(s.CreateWXGameClubButton(1, 2, 3, 4, "img") ? "button" : "none"); },
         {"[BaseSdk] CreateWXGameClubButton  不支持！返回模拟按钮 left：1 top：2 width:3 height：4 imageUrl：img"}, "=button"},
        {90, [](S& s, Seen& r) { s.GetWxGameClubData({{1, ""}}, nullptr, r.cbArgs<const std::string&>("fail")); },
         {"[BaseSdk] GetWxGameClubData  不支持！默认触发失败回调"}, "fail(no support)"},
        {91, [](S& s, Seen& r) { s.UploadShareTask("t1", "u1", "e1", r.cb("ok"), r.cbArgs<const std::string&>("fail")); },
         {"[BaseSdk] UploadShareTask  不支持！默认触发失败回调 taskId:t1 fromUid:u1,ext:e1 "}, "fail(not support)"},
        {92, [](S& s, Seen& r) { s.GetShareTaskDetail("t1", nullptr, r.cbArgs<const std::string&>("fail")); },
         {"[BaseSdk] GetShareTaskDetail,taskId:t1  不支持！ 默认触发失败回调"}, "fail(not support)"},
        {93, [](S& s, Seen& r) { s.GetRankData({}, nullptr, r.cbArgs<const std::string&>("fail")); },
         {"[BaseSdk] GetRankData 不支持！ 默认触发失败回调"}, "fail(no support)"},
        {94, [](S& s, Seen& r) { s.UploadUserRankData({}, r.cb("ok"), r.cbArgs<const std::string&>("fail")); },
         {"[BaseSdk] UploadUserRankData, 不支持！ 默认触发失败回调"}, "fail(no support)"},
        {95, [](S& s, Seen& r) { s.RequestRemoteConfig(r.cbArgs<const std::string&>("complete")); },
         {"[BaseSdk] RequestRemoteConfig  不支持！ 返回空"}, "complete()"},
        {96, [](S& s, Seen&) { s.PlayMiniGameBgm("u"); }, {"[BaseSdk] PlayMiniGameBgm  不支持！ url：u"}, ""},
        {97, [](S& s, Seen&) { s.StopMiniGameBgm(); }, {"[BaseSdk] StopMiniGameBgm  不支持！"}, ""},
        {98, [](S& s, Seen&) { s.UmaTrackEvent("e"); }, {"[BaseSdk] UmaTrackEvent 未实现！ eventId:e"}, ""},
        {99, [kv](S& s, Seen&) { s.UmaTrackEvent("e", kv); }, {"[BaseSdk] UmaTrackEvent 未实现！ eventId:e keyValues:[\"a\",1]  "}, ""},
        // 100, 101, 109, 110, 111: the network defaults, tested against loopback servers.
        {102, [](S& s, Seen& r) { r.answer(std::to_string(s.ShowToast("hi", true, 1.5f))); },
         {"[BaseSdk] ShowToast text:hi duration:1.5"}, "=1"},
        {103, [](S& s, Seen& r) { s.CloudArchive_Initialize(r.cb("ok"), r.cbArgs<const std::string&>("fail")); },
         {"[BaseSdk] CloudArchive_Initialize  默认初始化成功！"}, "ok"},
        {104, [](S& s, Seen& r) { s.CloudArchive_GetKeys(nullptr, r.cbArgs<const std::string&>("fail")); },
         {"[BaseSdk] CloudArchive_GetKeys  不支持！触发失败回调"}, "fail(no support)"},
        {105, [](S& s, Seen& r) { s.CloudArchive_GetData("k", nullptr, r.cbArgs<const std::string&>("fail")); },
         {"[BaseSdk] CloudArchive_GetData 不支持！ key:k 触发失败回调"}, "fail(no support)"},
        {106, [](S& s, Seen&) { s.CloudArchive_SetData("k", 3, "c"); }, {"[BaseSdk] CloudArchive_SetData 不支持！ key:k version:3 content:c"}, ""},
        {107, [](S& s, Seen&) { s.CloudArchive_UploadSync(); }, {"[BaseSdk] CloudArchive_UploadSync 不支持！"}, ""},
        {108, [](S& s, Seen& r) { r.answer(B(s.IsSeaApp())); },
         {"[CommonTool] IsSeaApp flag = False", "[BaseSdk] IsSeaApp flag = False"}, "=false"},
        {112, [](S& s, Seen& r) { r.answer(B(s.HasMoreGame())); }, {"[BaseSdk] HasMoreGame 不支持，返回false"}, "=false"},
        {113, [](S& s, Seen&) { s.OpenMoreGame(); }, {"[BaseSdk] OpenMoreGame 默认不实现"}, ""},
        {114, [](S& s, Seen& r) { s.MPush_ReqItems("p", 3, nullptr, r.cbArgs<const std::string&>("fail")); },
         {"[BaseSdk] MPush_ReqItems 不支持,触发失败回调"}, "fail(no support)"},
        {115, [](S& s, Seen& r) { s.MPush_ClickItem({}, r.cb("ok"), r.cbArgs<const std::string&>("fail")); },
         {"[BaseSdk] MPush_ClickItem 不支持,触发失败回调"}, "fail(no support)"},
        {116, [](S& s, Seen& r) { s.PavoApi_User("/r", SdkValue{}, nullptr, r.cbArgs<const std::string&>("fail")); },
         {"[BaseSdk] PavoApi_User 不支持,触发失败回调"}, "fail(no support)"},
        {117, [](S& s, Seen& r) { r.answer(B(s.GetSpecialGameSwitch())); }, {"[BaseSdk] GetSpecialGameSwitch 不支持,返回false"}, "=false"},
        {118, [](S& s, Seen& r) { r.answer(B(s.IsEnterFromSidebar())); }, {"[BaseSdk] IsEnterFromSidebar 不支持,返回false"}, "=false"},
        {119, [](S& s, Seen& r) { r.answer(B(s.IsSupportSidebar())); }, {"[BaseSdk] IsSupportSidebar 不支持,返回false"}, "=false"},
        {120, [](S& s, Seen& r) { s.NavigateToSidebar(r.cb("ok"), r.cbArgs<const std::string&>("fail")); },
         {"[BaseSdk] NavigateToSidebar 不支持，触发失败回调"}, "fail(not support)"},
        {121, [](S& s, Seen& r) { r.answer(B(s.CanShareVideoToRank())); }, {"[BaseSdk] CanShareVideoToRank return false"}, "=false"},
        {122, [](S& s, Seen& r) { s.ShareVideoToRank("t", "d", "g", {}, nullptr, r.cbArgs<const std::string&>("fail"), r.cb("cancel")); },
         {"[BaseSdk] ShareVideoToRank 不支持，返回失败"}, "fail(not support)"},
        {123, [](S& s, Seen& r) { s.RequestVideoLikeRank("g", nullptr, r.cbArgs<const std::string&>("fail"), 10, OstraHttpModel::RankType::Week, false); },
         {"[BaseSdk] RequestVideoLikeRank 不支持，返回失败"}, "fail(not support)"},
        {124, [](S& s, Seen& r) { s.RequestVideoTimeRank("g", nullptr, r.cbArgs<const std::string&>("fail"), 10, false); },
         {"[BaseSdk] RequestVideoTimeRank 不支持，返回失败"}, "fail(not support)"},
        {125, [](S& s, Seen& r) { s.NavigateToVideoView("v", r.cb("ok"), r.cb("fail"), r.cb("complete")); },
         {"[BaseSdk] NavigateToVideoView 不支持，返回失败"}, "fail complete"},
        {126, [](S& s, Seen&) { s.SkipSubscribePage(); }, {"[BaseSdk] SkipSubscribePage 空实现"}, ""},
        {127, [](S& s, Seen& r) { r.answer(std::to_string(s.GetAAAndroidBundleFiles().size())); }, {}, "=0"},
        {128, [](S& s, Seen& r) { r.answer(std::to_string(s.GetAndroidAssetsFiles("aa").size())); }, {}, "=0"},
        {129, [](S& s, Seen&) { s.ShowPrivacy(); }, {"[BaseSdk] ShowPrivacy 空实现!"}, ""},
        {130, [](S& s, Seen& r) { r.answer(B(s.IsEURegion())); }, {"[BaseSdk] IsEURegion 不支持! 默认返回false"}, "=false"},
        {131, [](S& s, Seen& r) { s.GetGameJson("1.0", r.cbArgs<const std::string&>("data")); }, {"[BaseSdk] GetGameJson 空实现!"}, ""},
        {132, [](S& s, Seen& r) { r.answer(B(s.IsSupportPrivacyBtn())); }, {"[BaseSdk] IsSupportPrivacyBtn 不支持! 默认返回false"}, "=false"},
        {133, [](S& s, Seen&) { s.OpenWifiSettings(); }, {"[BaseSdk] OpenWifiSettings 空实现!"}, ""},
        {134, [](S& s, Seen&) { s.OpenPhoneSettings(); }, {"[BaseSdk] OpenPhoneSettings 空实现!"}, ""},
        {135, [](S& s, Seen&) { s.PhoneVibrate("200"); }, {"[BaseSdk] Vibrate 空实现!"}, ""},
        {136, [](S& s, Seen& r) { s.GetFeatureWhitelist(nullptr, r.cb("fail")); }, {"[BaseSdk] GetFeatureWhitelist 空实现!"}, "fail"},
        {137, [](S& s, Seen& r) { s.SetImRankData({}, r.cbArgs<bool, const std::string&>("action")); },
         {"[BaseSdk] SetImRankData 空实现!"}, "action(false,SetImRankData 空实现!)"},
        {138, [](S& s, Seen& r) { s.ShowImRankList({}, r.cbArgs<bool, const std::string&>("action")); },
         {"[BaseSdk] ShowImRankList 空实现!"}, "action(false,ShowImRankList 空实现!)"},
        {139, [](S& s, Seen& r) { s.RequestAssetDelivery("p", r.cbArgs<const std::string&, const std::string&>("action")); },
         {"[BaseSdk] RequestAssetDelivery 空实现!"}, "action(,)"},
        {140, [](S& s, Seen& r) { r.answer(s.GetAssetPath("p")); }, {"[BaseSdk] GetAssetPath 空实现!"}, "="},
        {141, [](S& s, Seen&) { s.RemovePack("p"); }, {"[BaseSdk] RemovePack 空实现!"}, ""},
        {142, [](S& s, Seen&) { s.CancelPack("p"); }, {"[BaseSdk] CancelPack 空实现!"}, ""},
        {143, [](S& s, Seen& r) { r.answer(s.GetDeviceInfo().GAID); }, {"[BaseSdk] GetDeviceInfo GAID:device-0001"}, "=device-0001"},
        {144, [](S& s, Seen& r) { s.GetSubsidyInfo(nullptr, r.cbArgs<const std::string&>("fail")); },
         {"[BaseSdk] GetSubsidyInfo 空实现!"}, "fail(not support)"},
        {145, [](S& s, Seen& r) { r.answer(RectText(s.GetSafeArea())); },
         {"[BaseSdk] GetSafeArea=(x:0.00, y:0.00, width:1920.00, height:1080.00)"}, "=(x:0.00, y:0.00, width:1920.00, height:1080.00)"},
    };
}

}  // namespace

// Runs each row in its own world and compares log and answer separately. Both checks are
// non-fatal, so one run reports all the rows that differ instead of stopping at the first.
TEST(BaseSdkDefaults, EveryOperationAnswersNeutrallyWithItsLogLine) {
    // Kept in a variable because the table is needed twice, for the count and for the loop. The
    // slots run from 3 to 145, which is 143 numbers; leaving out 100, 101, 109, 110 and 111 gives
    // 138 rows. A new default operation needs both a row and a higher count here.
    auto rows = Rows();
    // 143 overridable operations with defaults, less the five network ones tested elsewhere.
    EXPECT_EQ(rows.size(), 143u - 5u);
    for (auto& row : rows) {
        // Built inside the loop so that the log read below holds this row's lines alone. It is
        // also declared first, which means it is destroyed last, after the recorder and the SDK
        // object that work within it.
        sdk_test::SdkWorld w;
        // The settings are reached through a static accessor, so the channel is state shared
        // beyond this test. It is set on each pass, after the world is built and before the call,
        // because IsSeaApp's row expects "false" and a line with "flag = False".
        Ostra::SdkSettings::Get().channel = AppChannel::Test;  // an inland channel for IsSeaApp
        BareSdk sdk;
        Seen seen;
        // Nothing is pumped or waited for between this call and the checks, so a callback counts
        // only if the operation runs it before returning. A default that put its callback off to a
        // later frame would fail its row.
        row.call(sdk, seen);
        std::vector<std::string> expected;
        // Puts back the prefix the table leaves out, so "[BaseSdk] HideBanner  空实现！" is compared
        // as "[OSTRA_VESSA] [BaseSdk] HideBanner  空实现！".
        for (auto& l : row.lines) expected.push_back("[OSTRA_VESSA] " + l);
        // The slot in the message is what identifies the row, since all the rows fail on this same
        // source line.
        EXPECT_EQ(w.Lines("[OSTRA_VESSA] "), expected) << "operation #" << row.slot;
        EXPECT_EQ(seen.Text(), row.answer) << "operation #" << row.slot;
    }
}

// Guards against defaults whose behaviour hangs on logging: with the log off, callbacks must still
// run and results must still be the same, for example "fail" from ShowVideo.
TEST(BaseSdkDefaults, SilentWithTheSdkLogSwitchedOff) {
    // One world and one SDK object serve all the rows here, unlike in the test above. That works
    // because the log is not compared row by row, but it also means that a row's side effects,
    // such as Exit's quit request, can carry over to later rows.
    sdk_test::SdkWorld w(false);
    Ostra::SdkSettings::Get().channel = AppChannel::Test;
    BareSdk sdk;
    // The temporary table lives until the loop ends, because the range-based for binds it to a
    // reference.
    for (auto& row : Rows()) {
        // A new recorder for each row, since events only pile up: sharing one would turn
        // HasVideo's "=false" into a string that starts with the answers of the rows before it.
        Seen seen;
        row.call(sdk, seen);
        EXPECT_EQ(seen.Text(), row.answer) << "operation #" << row.slot;
    }
    // Searches the whole log once, after all the rows have run, and looks for the tag anywhere in
    // the text, whatever prefix stands before it. Lines with another tag, such as IsSeaApp's
    // "[CommonTool]" one, are not covered by this check.
    for (auto& l : w.world.logs().Lines()) EXPECT_EQ(l.text.find("[BaseSdk]"), std::string::npos) << l.text;
}

// Covers the branch the table's GetNetworkType row does not reach. There the answer is UnKnown
// with a log line; with no network it is NO, and nothing is logged.
TEST(BaseSdkDefaults, NetworkTypeWithoutNetworkIsNoAndSilent) {
    sdk_test::SdkWorld w;
    // Has to come before the call, since the answer depends on the reachability in force at that
    // moment.
    vessa::Application::SetInternetReachability(vessa::NetworkReachability::NotReachable);
    BareSdk sdk;
    EXPECT_EQ(sdk.GetNetworkType(), NetworkType::NO);
    // Reachability is set through a static call and not through the world object, so it is made
    // reachable again before the test ends. The check above is an EXPECT, which carries on after a
    // mismatch, so this line is still reached then; an ASSERT would return early and skip it.
    vessa::Application::SetInternetReachability(vessa::NetworkReachability::ReachableViaLocalAreaNetwork);
    // The lines are read after both reachability changes, so an SDK line caused by either of them
    // would fail the test as well as one from the call.
    EXPECT_TRUE(w.Lines("[OSTRA_VESSA] ").empty());
}

// Checks the name filter directly with a made-up list of paths, without a world or an SDK object,
// because the function is static and works on its argument alone.
TEST(BaseSdkDefaults, BundleListingKeepsFileNamesOnceInFirstOrder) {
    // "aa/Android/a.bundle" and "x/b.bundle" lose their folders, and "c.json" is dropped for its
    // extension. "other/a.bundle" comes down to "a.bundle", which is already listed, so it is
    // skipped and the first one keeps its place. "d.bundle" has no folder and passes unchanged.
    // The vector comparison checks the order too, so a sorted or set-based result would not be
    // enough in general, even though this input happens to be in alphabetical order.
    EXPECT_EQ(BaseSdk::BundleFileNames({"aa/Android/a.bundle", "x/b.bundle", "c.json", "other/a.bundle", "d.bundle"}),
              (std::vector<std::string>{"a.bundle", "b.bundle", "d.bundle"}));
}
