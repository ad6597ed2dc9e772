/*
 * Gives the fallback behaviour of the SDK layer for features a platform lacks: a call is logged,
 * then answered with false, an empty value or a failure callback. Those callbacks run
 * synchronously, before the method returns. A smaller group does real work: device and screen
 * queries, quitting, toasts, HTTP through one lazily created client, and the time, IP and area
 * lookups, where the area lookup chains the overseas test, the IP lookup and a geolocation
 * request. Android asset listing is split into a bridge call and a separate filter for bundle
 * names. SdkScreen and the text helpers at the top serve these methods, and the safe area override
 * is shared state of the whole process.
 */
#include "sdk/core/BaseSdk.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/gui/GUI.h"
#include "engine/host/Host.h"
#include "sdk/core/AppConfig.h"
#include "sdk/core/HttpApi.h"
#include "sdk/core/OstraSdk.h"
#include "sdk/core/SdkJson.h"
#include "sdk/core/ToastGUI.h"
#include "sdk/core/ZHttpClient.h"

namespace Ostra {

namespace {
// An empty optional means that no override is set and the whole screen counts as safe.
struct ScreenState {
    std::optional<SafeRect> safe;
};
ScreenState& Screen() {
    static ScreenState s;
    return s;
}
void Log(const std::string& line) { OstraSdk::Log(line); }
std::string B(bool b) { return b ? "True" : "False"; }
// Goes through SdkValue, so floats in the log lines take the same text form as SDK values; Fixed2
// below is the variant with a fixed two decimals.
std::string F(float f) { return ValueText(SdkValue(f)); }
std::string I(int64_t i) { return std::to_string(i); }
template <class E> std::string E_(E e) { return vessa::reflect::EnumName(e); }
template <class T> std::string J(const T& v) { return ZJson::ToJson(v); }
// Lets callers pass an empty Action. Callbacks that take arguments do not go through here and are
// tested at each call instead.
void Call(const Action& a) {
    if (a) a();
}
}  // namespace

vessa::Vector2 SdkScreen::Size() {
    return {static_cast<float>(vessa::Screen::width()), static_cast<float>(vessa::Screen::height())};
}
void SdkScreen::SetSize(float width, float height) {
    // The casts drop the fraction, so a width of 1080.9 becomes 1080.
    vessa::Screen::SetResolution(static_cast<int>(width), static_cast<int>(height));
}
SafeRect SdkScreen::SafeArea() {
    if (Screen().safe) return *Screen().safe;
    // Worked out anew on each call, so the fallback follows a resolution change, whereas an area
    // set by SetSafeArea stays as given until it is replaced or Reset runs.
    auto size = Size();
    return SafeRect{0, 0, size.x, size.y};
}
void SdkScreen::SetSafeArea(SafeRect r) { Screen().safe = r; }
// Clears only the safe area override; a resolution applied through SetSize stays in force.
void SdkScreen::Reset() { Screen() = ScreenState{}; }

static std::string Fixed2(float v) {
    // 64 bytes are enough for any float: the largest has 39 digits before the point, which with
    // sign, point, two decimals and terminator makes 44.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}
// A size of 1080 by 1920 reads "(1080.00, 1920.00)".
std::string VectorText(vessa::Vector2 v) { return "(" + Fixed2(v.x) + ", " + Fixed2(v.y) + ")"; }
std::string RectText(const SafeRect& r) {
    return "(x:" + Fixed2(r.x) + ", y:" + Fixed2(r.y) + ", width:" + Fixed2(r.width) + ", height:" + Fixed2(r.height) + ")";
}

// Replaces "{n}" with the argument of that index, in one pass over the pattern. Inserted text is
// not scanned again, so an argument that itself contains "{0}" comes out unchanged. With the
// pattern "x:{0}" and the argument "5", the brace is found at 2 and its partner at 4, and the
// result is "x:5".
std::string Format(std::string_view pattern, std::initializer_list<std::string> args) {
    std::vector<std::string> a(args);
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t close = pattern.find('}', i);
            // Refuses "{}" and a brace that is never closed; these fall through and are copied to
            // the output character by character, as is a group holding anything but digits.
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view num = pattern.substr(i + 1, close - i - 1);
                if (std::all_of(num.begin(), num.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                    size_t idx = std::stoul(std::string(num));
                    // An index past the arguments adds nothing, yet the placeholder is still
                    // consumed: "{3}" with two arguments vanishes from the text.
                    if (idx < a.size()) out += a[idx];
                    // Leaves i on the closing brace, and the loop's own increment then steps past
                    // it.
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

BaseSdk::~BaseSdk() = default;

void BaseSdk::OnCreate(std::shared_ptr<BaskSdkListener> sdkListener) {
    // Stored before the parameterless OnCreate runs, so that start-up code there can already use
    // SdkListener.
    SdkListener = std::move(sdkListener);
    OnCreate();
}

// Creates the client on the first request and hands out the same one while the stored handle tests
// as set. The caller gets a plain pointer and must not delete it.
ZHttpClient* BaseSdk::GetZHttpClient() {
    if (!_httpClient) {
        ZHttpClient* c = ZHttpClient::CreateInstance();
        // Done once at creation, on the figment that carries the client, because the client is
        // kept for later requests and not tied to one scene's work.
        vessa::Object::DontDestroyOnLoad(&c->figment());
        _httpClient = c;
    }
    return _httpClient.get();
}

// Neither callback runs, here or in Login below, so a caller must not wait for an answer from
// these defaults.
void BaseSdk::LoginGoogle(Fn<const std::string&, const std::string&>, Action) { Log("[BaseSdk] LoginGoogle 空实现！"); }
void BaseSdk::Login(Action, Action) { Log("[BaseSdk] Login 空实现！"); }
// Only the failure callback runs, so the caller can withhold the reward; the first Action is
// ignored.
void BaseSdk::ShowVideo(const std::string& sceneName, Action, Action fail) {
    Log("[BaseSdk] ShowVideo 空实现！sceneName：" + sceneName + " 触发失败回调");
    Call(fail);
}
bool BaseSdk::HasVideo() { Log("[BaseSdk] HasVideo 默认返回:false"); return false; }
bool BaseSdk::IsClickTriggerVideo() { Log("[BaseSdk] IsClickTriggerVideo 默认返回:false"); return false; }
bool BaseSdk::HasInters() { Log("[BaseSdk] HasInters 默认返回:false"); return false; }
// Nothing is shown, but onClose still runs, so a game that pauses for the ad and resumes on close
// carries on.
void BaseSdk::ShowInters(const std::string& scene, Action onClose) {
    Log("[BaseSdk] ShowInters  空实现！ sceneName：" + scene);
    Log("[BaseSdk] ShowInters  触发onclose");
    Call(onClose);
}
// Plays the whole life of an ad at once: onShow, then onClose, both before the method returns.
// Keep this order, since a caller may undo in onClose what it did in onShow.
void BaseSdk::ShowInterstitial(const std::string& sceneName, Action onShow, Action onClose) {
    Log("[BaseSdk] ShowInterstitial 空实现！sceneName：" + sceneName);
    Log("[BaseSdk] ShowInterstitial  onShow");
    Call(onShow);
    Log("[BaseSdk] ShowInterstitial  onClose");
    Call(onClose);
}
void BaseSdk::ShowBanner(BannerType bannerType) { Log(Format("[BaseSdk] ShowBanner  空实现！ bannerType：{0}", {E_(bannerType)})); }
void BaseSdk::HideBanner() { Log("[BaseSdk] HideBanner  空实现！"); }
bool BaseSdk::HasBigNative() { Log("[BaseSdk] HasBigNative  默认返回:false"); return false; }
void BaseSdk::HideBigNative() { Log("[BaseSdk] HideBigNative  空实现！"); }
void BaseSdk::ShowBigNative(const std::string& scene) { Log("[BaseSdk] ShowBigNative  空实现！scene:" + scene + " "); }
bool BaseSdk::HasNative() { Log("[BaseSdk] HasNative  默认返回:false"); return false; }
void BaseSdk::ShowNativeAd(const std::string& scene) { Log("[BaseSdk] showNative 空实现！ scene：" + scene); }
void BaseSdk::HideNative() { Log("[BaseSdk] HideNative 空实现！"); }
void BaseSdk::ShowFloatIconAd(float posX, float posY) {
    Log(Format("[BaseSdk] ShowFloatIconAd  空实现！posX:{0} posY:{1}", {F(posX), F(posY)}));
}
void BaseSdk::HideFloatIcon() { Log("[BaseSdk] HideFloatIcon  空实现！"); }
void BaseSdk::ShowCustomAd(int32_t type, float x, float y) {
    Log(Format("[BaseSdk] ShowCustomAd  空实现！ type:{0} x:{1} y:{2}", {I(type), F(x), F(y)}));
}
void BaseSdk::HideCustomAd(int32_t type) { Log(Format("[BaseSdk] HideCustomAd  空实现！ type:{0} ", {I(type)})); }
// Here the pivot and the position are separate pairs, and the scene id takes the place of the
// numeric type that ShowCustomAd uses; HideCustomAdPos takes the same id.
void BaseSdk::ShowCustomAdPos(const std::string& sceneId, float pivotX, float pivotY, float x, float y) {
    Log(Format("[BaseSdk] ShowCustomAdPos  空实现！ sceneId:{0} pivot：{1} pivotY:{2} x:{3} y:{4}",
               {sceneId, F(pivotX), F(pivotY), F(x), F(y)}));
}
void BaseSdk::HideCustomAdPos(const std::string& sceneId) { Log("[BaseSdk] HideCustomAdPos  空实现！ sceneId:" + sceneId); }
bool BaseSdk::GetTemplateAdFlag() { Log("[BaseSdk] GetTemplateAdFlag  不支持！返回false"); return false; }
void BaseSdk::ShowTemplateAd(const std::string& scene) { Log("[BaseSdk] ShowTemplateAd  空实现！ scene:" + scene); }
void BaseSdk::HideTemplateAd() { Log("[BaseSdk] HideTemplateAd  空实现！"); }
bool BaseSdk::GetNativeIconFlag() { Log("[BaseSdk] GetNativeIconFlag 默认返回false"); return false; }
void BaseSdk::ShowNativeIcon(const std::string& scene, float spx, float spy) {
    Log(Format("[BaseSdk] ShowNativeIcon 空实现！scene:{0} spx:{1}  spy:{2}", {scene, F(spx), F(spy)}));
}
void BaseSdk::HideNativeIcon() { Log("[BaseSdk] HideNativeIcon 空实现！"); }
bool BaseSdk::GetBlockFlag() { Log("[BaseSdk] GetBlockFlag 默认返回:false"); return false; }
void BaseSdk::ShowBlock(const std::string& scene) { Log("[BaseSdk] ShowBlock 空实现！ scene：" + scene); }
void BaseSdk::HideBlock() { Log("[BaseSdk] HideBlock 空实现！"); }
bool BaseSdk::GetNavigateBoxBannerFlag() { Log("[BaseSdk] GetNavigateBoxBannerFlag 默认返回:false"); return false; }
void BaseSdk::ShowNavigateBoxBanner(const std::string& scene) { Log("[BaseSdk] ShowNavigateBoxBanner 空实现！ scene:" + scene); }
void BaseSdk::HideNavigateBoxBanner() { Log("[BaseSdk] HideNavigateBoxBanner 空实现！"); }
bool BaseSdk::GetPatchAdFlag() { Log("[BaseSdk] GetPatchAdFlag 默认返回:false"); return false; }
// The four normalised values are only written to the log; nothing checks their range.
void BaseSdk::ShowPatchAd(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize,
                          float widthNormalize, float heightNormalize) {
    Log(Format("[BaseSdk] ShowPatchAd 空实现！ scene：{0} type：{1} xNormalize：{2} yNormalize：{3} widthNormalize：{4} "
               "heightNormalize：{5}",
               {scene, E_(type), F(xNormalize), F(yNormalize), F(widthNormalize), F(heightNormalize)}));
}
void BaseSdk::HidePatchAd() { Log("[BaseSdk] HidePatchAd 空实现！"); }
void BaseSdk::SetADLoadingState(bool isOn) { Log(Format("[BaseSdk] SetADLoadingState 不支持！ isOn:{0}", {B(isOn)})); }
bool BaseSdk::IsSupportExitRetention() { Log("[BaseSdk] IsSupportExitRetention 不支持！ 返回false"); return false; }
void BaseSdk::PopUpExitRetention() { Log("[BaseSdk] PopUpExitRetention 不支持，空实现！"); }
bool BaseSdk::HasExit() { Log("[BaseSdk] HasExit 默认返回：false"); return false; }
// Unlike the empty defaults around it, this one has a real effect: it asks the engine to quit. The
// log line comes first so that it is written before shutdown starts.
void BaseSdk::Exit() {
    Log("[BaseSdk] Exit 调用 Application.Quit()");
    vessa::Application::Quit();
}
ChannelName BaseSdk::GetChannelName() { Log("[BaseSdk] GetChannelName 未实现！  默认返回:Unknown"); return ChannelName::Unknown; }
bool BaseSdk::HasGameCounsel() { Log("[BaseSdk] HasGameCounsel  默认返回 false"); return false; }
void BaseSdk::OpenReview() { Log("[BaseSdk] OpenReview 不支持！空实现"); }
void BaseSdk::OpenNativeReview() { Log("[BaseSdk] OpenNativeReview 不支持！空实现"); }
void BaseSdk::OpenStore(const std::string&) { Log("[BaseSdk] OpenStore 不支持！空实现"); }
// The optional always holds the text "unknown", so testing it for a value does not reveal that the
// country is missing; compare the text instead.
std::optional<std::string> BaseSdk::GetNetWorkCountryIso() {
    Log("[BaseSdk] GetNetWorkCountryIso 不支持！返回:unknown");
    return "unknown";
}
// Only the iOS and Android players are told apart; on any other platform the result stays UnKnown.
DeviceType BaseSdk::GetDeviceType() {
    DeviceType t = DeviceType::UnKnown;
    auto p = vessa::Application::platform();
    if (p == vessa::RuntimePlatform::IPhonePlayer) t = DeviceType::Ios;
    else if (p == vessa::RuntimePlatform::Android) t = DeviceType::Android;
    Log(Format("[BaseSdk] GetDeviceType result：{0}", {E_(t)}));
    return t;
}
// NO means that the engine reports no connection. UnKnown means that a connection exists whose
// kind is not determined, so it must not be read as offline. The offline case returns without a
// log line.
NetworkType BaseSdk::GetNetworkType() {
    if (vessa::Application::internetReachability() == vessa::NetworkReachability::NotReachable) return NetworkType::NO;
    Log(Format("[BaseSdk] GetNetworkType result：{0}", {E_(NetworkType::UnKnown)}));
    return NetworkType::UnKnown;
}
// GetSDKUserID, GetSdkUID and GetDeviceUniqueID all return the engine's device identifier. By
// default the user id therefore stands for the device and not for an account.
std::optional<std::string> BaseSdk::GetSDKUserID() {
    auto id = vessa::Application::deviceUniqueIdentifier();
    Log("[BaseSdk] GetSDKUserID result：" + id);
    return id;
}
std::optional<std::string> BaseSdk::GetSdkUID() {
    auto id = vessa::Application::deviceUniqueIdentifier();
    Log("[BaseSdk] GetSdkUID result：" + id);
    return id;
}
std::optional<std::string> BaseSdk::GetDeviceUniqueID() {
    auto id = vessa::Application::deviceUniqueIdentifier();
    Log("[BaseSdk] GetDeviceUniqueID result：" + id);
    return id;
}
// Reports the full screen size; a safe area override has no influence on it.
vessa::Vector2 BaseSdk::GetMiniGameScreenSize() {
    auto s = SdkScreen::Size();
    Log(Format("[BaseSdk] GetMiniGameScreenSize result:{0}", {VectorText(s)}));
    return s;
}
bool BaseSdk::CanRecord() { Log("[BaseSdk] CanRecord 不支持！返回false"); return false; }
bool BaseSdk::StartRecord() { Log("[BaseSdk] StartRecord 不支持！返回false"); return false; }
bool BaseSdk::StopRecord() { Log("[BaseSdk] StopRecord 不支持！返回false"); return false; }
float BaseSdk::GetRecordDuration() { Log("[BaseSdk] GetRecordDuration 不支持！返回0"); return 0; }
bool BaseSdk::CanShareRecord() { Log("[BaseSdk] CanShareRecord 不支持！返回false"); return false; }
// Of the three callbacks only fail runs, with the reason as text; the topics are turned into JSON
// for the log line.
void BaseSdk::ShareRecord(Action, Fn<const std::string&> fail, Action, const std::string& title,
                          const std::vector<std::string>& topics) {
    Log("[BaseSdk] ShareRecord 不支持！触发失败回调，title：" + title + "  topics：" + J(topics));
    if (fail) fail("no support");
}
void BaseSdk::ClearRecord() { Log("[BaseSdk] ClearRecord 不支持！模拟空实现"); }
// The failure callback carries no reason here, and the same holds for CreateShortcut and
// AddCommonUse; the cause appears only in the log.
void BaseSdk::OpenCustomerService(Action, Action fail) {
    Log("[BaseSdk] OpenCustomerService 不支持！触发失败回调");
    Call(fail);
}
bool BaseSdk::HasCustomerService() { Log("[BaseSdk] HasCustomerService 不支持！返回false"); return false; }
bool BaseSdk::IsSupportShortcut() { Log("[BaseSdk] IsSupportShortcut 不支持！返回false"); return false; }
void BaseSdk::CreateShortcut(Action, Action fail) {
    Log("[BaseSdk] CreateShortcut 不支持！ 触发失败回调");
    Call(fail);
}
bool BaseSdk::IsSupportCommonUse() { Log("[BaseSdk] IsSupportCommonUse 不支持！返回false"); return false; }
void BaseSdk::AddCommonUse(Action, Action fail) {
    Log("[BaseSdk] AddCommonUse 不支持！ 触发失败回调");
    Call(fail);
}
// There is no callback parameter and the listener is not told, so the outcome of this default
// shows only in the log.
void BaseSdk::Pay(int32_t, const std::string& productId, const std::string& productName, const std::string& productDesc) {
    Log("[BaseSdk] Pay 未实现！ 模拟购买失败 productId：" + productId + " productName：" + productName +
        " productDesc：" + productDesc);
}
// Failure is reported through the same callback as success would be: false together with an empty
// product list. Check the flag before reading the list.
void BaseSdk::RequestProductInfo(RequestProductInfoResult complete) {
    Log("[BaseSdk] RequestProductInfo 不支持！触发失败回调");
    if (complete) complete(false, {});
}
void BaseSdk::Gift(const std::string& giftCode) { Log("[BaseSdk] Gift 不支持！ giftCode:" + giftCode); }
bool BaseSdk::CanGift() { Log("[BaseSdk] CanGift 不支持！ 返回false"); return false; }
// Shared by the three DotEvent overloads, which differ only in how they turn the value into text.
// The arguments must keep the order name, field, value, level, because Format fills by index.
static const char* kDotEventLine = "[BaseSdk] DotEvent  未实现！  eventName：{0}  field:{1} value:{2} level:{3}";
void BaseSdk::DotEvent(const std::string& eventName, const std::string& field, const std::string& value, EventLevel level) {
    Log(Format(kDotEventLine, {eventName, field, value, E_(level)}));
}
void BaseSdk::DotEvent(const std::string& eventName, const std::string& field, int32_t value, EventLevel level) {
    Log(Format(kDotEventLine, {eventName, field, I(value), E_(level)}));
}
void BaseSdk::DotEvent(const std::string& eventName, const std::string& field, float value, EventLevel level) {
    Log(Format(kDotEventLine, {eventName, field, F(value), E_(level)}));
}
// Takes the pairs as one flat ValueArray, whereas the DoEventMultiple overload with a level takes
// KVItems; both are written to the log as JSON.
void BaseSdk::DoEventMultipleWithLevel(const std::string& eventName, EventLevel level, const ValueArray& keyValues) {
    Log(Format("[BaseSdk] DoEventMultipleWithLevel  未实现！  eventName：{0}  level:{1} keyValues:{2}",
               {eventName, E_(level), J(keyValues)}));
}
void BaseSdk::DoEventMultiple(const std::string& eventName, const ValueArray& keyValues) {
    Log("[BaseSdk] DoEventMultiple  未实现！  eventName：" + eventName + " keyValues:" + J(keyValues));
}
void BaseSdk::DoEventMultiple(const std::string& eventName, const KVItems& items, EventLevel level) {
    Log(Format("[BaseSdk] DoEventMultiple  未实现！  eventName：{0} items:{1} level:{2}", {eventName, J(items), E_(level)}));
}
void BaseSdk::SetUserProperty(const ValueArray& data) { Log("[BaseSdk] SetUserProperty  未实现！  data：" + J(data) + " "); }
void BaseSdk::SetUserProperty(const KVItems& items) { Log("[BaseSdk] SetUserProperty  未实现！  items：" + J(items) + " "); }
void BaseSdk::TrackUserProperty(const KVItems& items) { Log("[BaseSdk] TrackUserProperty  未实现！  items：" + J(items)); }
void BaseSdk::Track(const std::string& eventName, const KVItems& items, EventLevel level) {
    Log(Format("[BaseSdk] Track  未实现！ eventName：{0} items：{1} level：{2}", {eventName, J(items), E_(level)}));
}
void BaseSdk::Share(const std::optional<ValueMap>& dictionary, Action, Fn<int32_t, const std::string&> fail) {
    // A missing dictionary is logged as empty text, which keeps it apart from an empty one, logged
    // as JSON.
    Log("[BaseSdk] Share  不支持！ dictionary：" + (dictionary ? J(*dictionary) : std::string()));
    // Code -1 goes with a message saying that sharing is not supported. This is the one sharing
    // method here that reports failure with a number.
    if (fail) fail(-1, "不支持分享");
}
// The Action is ignored, and so is the one in ShareAppWithQuery and ShareAppWithTask; a caller
// that waits for it gets no answer from these defaults.
void BaseSdk::ShareApp(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId, Action) {
    Log("[BaseSdk] ShareApp  不支持！ title：" + title + " imageUrl：" + imageUrl + " imageUrlId:" + imageUrlId);
}
void BaseSdk::SetShareStyle(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId) {
    Log("[BaseSdk] SetShareStyle  不支持！ title：" + title + " imageUrl：" + imageUrl + " imageUrlId:" + imageUrlId);
}
void BaseSdk::ShareAppWithQuery(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                                const std::string& query, Action) {
    Log("[BaseSdk] ShareAppWithQuery  不支持！ title：" + title + " imageUrl：" + imageUrl + " imageUrlId:" + imageUrlId +
        " query:" + query);
}
void BaseSdk::ShareAppWithTask(const std::string&, const std::string&, const std::string&, const std::string&,
                               const std::string&, Action) {
    Log("[BaseSdk] ShareAppWithTask  不支持！");
}
// Hands back a simulated button rather than null, so calling code can use the result without a
// special path for platforms that have no game club.
std::shared_ptr<IWXGameClubBtn> BaseSdk::CreateWXGameClubButton(int32_t left, int32_t top, int32_t width, int32_t height,
                                                                const std::string& imageUrl) {
    Log(Format("[BaseSdk] CreateWXGameClubButton  不支持！返回模拟按钮 left：{0} top：{1} width:{2} height：{3} imageUrl：{4}",
               {I(left), I(top), I(width), I(height), imageUrl}));
    return std::make_shared<SimpleWXGameClubBtn>();
}
void BaseSdk::GetWxGameClubData(const std::vector<std::pair<int64_t, std::string>>&,
                                Fn<const std::optional<std::vector<GameClubDataByType>>&>, Fn<const std::string&> fail) {
    Log("[BaseSdk] GetWxGameClubData  不支持！默认触发失败回调");
    if (fail) fail("no support");
}
// The failure text is "not support" here but "no support" in GetWxGameClubData above. Treat the
// text as information for people and do not compare it in code.
void BaseSdk::UploadShareTask(const std::string& taskId, const std::string& fromUid, const std::string& ext, Action,
                              Fn<const std::string&> fail) {
    Log("[BaseSdk] UploadShareTask  不支持！默认触发失败回调 taskId:" + taskId + " fromUid:" + fromUid + ",ext:" + ext + " ");
    if (fail) fail("not support");
}
void BaseSdk::GetShareTaskDetail(const std::string& taskId, Fn<const std::vector<ShareTaskDetailInfo>&>,
                                 Fn<const std::string&> fail) {
    Log("[BaseSdk] GetShareTaskDetail,taskId:" + taskId + "  不支持！ 默认触发失败回调");
    if (fail) fail("not support");
}
void BaseSdk::GetRankData(const RankData&, Fn<const std::vector<RankResponseInfo>&>, Fn<const std::string&> fail) {
    Log("[BaseSdk] GetRankData 不支持！ 默认触发失败回调");
    if (fail) fail("no support");
}
void BaseSdk::UploadUserRankData(const UpScore&, Action, Fn<const std::string&> fail) {
    Log("[BaseSdk] UploadUserRankData, 不支持！ 默认触发失败回调");
    if (fail) fail("no support");
}
// Completes with empty text instead of failing, since there is no failure callback; callers have
// to take "" as no remote configuration.
void BaseSdk::RequestRemoteConfig(Fn<const std::string&> complete) {
    Log("[BaseSdk] RequestRemoteConfig  不支持！ 返回空");
    if (complete) complete("");
}
void BaseSdk::PlayMiniGameBgm(const std::string& url) { Log("[BaseSdk] PlayMiniGameBgm  不支持！ url：" + url); }
void BaseSdk::StopMiniGameBgm() { Log("[BaseSdk] StopMiniGameBgm  不支持！"); }
void BaseSdk::UmaTrackEvent(const std::string& eventId) { Log("[BaseSdk] UmaTrackEvent 未实现！ eventId:" + eventId); }
void BaseSdk::UmaTrackEvent(const std::string& eventId, const ValueArray& keyValues) {
    Log("[BaseSdk] UmaTrackEvent 未实现！ eventId:" + eventId + " keyValues:" + J(keyValues) + "  ");
}
void BaseSdk::HttpPost(const std::string& url, const std::string& data, Fn<const HttpPostSuccessResult&> success,
                       Fn<const std::string&> fail, const HeaderMap& header, int32_t timeOut) {
    // MaskSecrets acts on the logged copy only. The request below sends the original data, so
    // masking never alters what the server receives.
    Log(Format("[BaseSdk] HttpPost url:{0} data:{1}  header:{2}", {url, MaskSecrets(data), J(header)}));
    // The callbacks are moved into the client, so nothing after this line may use them.
    GetZHttpClient()->Post(url, data, std::move(success), std::move(fail), header, timeOut);
}
void BaseSdk::HttpGet(const std::string& url, Fn<const HttpGetSuccessResult&> success, Fn<const std::string&> fail,
                      const HeaderMap& header, int32_t timeOut) {
    Log(Format("[BaseSdk] HttpGet url:{0} header:{1}", {url, J(header)}));
    GetZHttpClient()->Get(url, std::move(success), std::move(fail), header, timeOut);
}
// The bool has no name and no effect here. The number returned is the one ToastGUI gives for the
// toast.
int32_t BaseSdk::ShowToast(const std::string& text, bool, float duration) {
    Log(Format("[BaseSdk] ShowToast text:{0} duration:{1}", {text, F(duration)}));
    return ToastGUI::Instance()->ShowToast(text, duration);
}
// Initialising reports success although CloudArchive_GetKeys and CloudArchive_GetData below fail,
// so success here does not mean that archives can be read.
void BaseSdk::CloudArchive_Initialize(Action success, Fn<const std::string&>) {
    Log("[BaseSdk] CloudArchive_Initialize  默认初始化成功！");
    Call(success);
}
void BaseSdk::CloudArchive_GetKeys(Fn<const CloudArchiveGetKeysResult&>, Fn<const std::string&> fail) {
    Log("[BaseSdk] CloudArchive_GetKeys  不支持！触发失败回调");
    if (fail) fail("no support");
}
void BaseSdk::CloudArchive_GetData(const std::string& key, Fn<const CloudArchiveGetDateResult&>, Fn<const std::string&> fail) {
    Log("[BaseSdk] CloudArchive_GetData 不支持！ key:" + key + " 触发失败回调");
    if (fail) fail("no support");
}
// Only logs: the content is not stored, and with no callback the caller is not told.
void BaseSdk::CloudArchive_SetData(const std::string& key, int64_t version, const std::string& content) {
    Log(Format("[BaseSdk] CloudArchive_SetData 不支持！ key:{0} version:{1} content:{2}", {key, I(version), content}));
}
void BaseSdk::CloudArchive_UploadSync() { Log("[BaseSdk] CloudArchive_UploadSync 不支持！"); }
// One call writes two log lines, since CommonTool::IsSeaApp logs its own result before this one.
bool BaseSdk::IsSeaApp() {
    bool flag = CommonTool::IsSeaApp();
    Log(Format("[BaseSdk] IsSeaApp flag = {0}", {B(flag)}));
    return flag;
}
void BaseSdk::GetNTP(Fn<int64_t> success, Fn<const std::string&> fail) {
    Log("[BaseSdk] GetNTP");
    HttpApi::GetNTP(std::move(success), std::move(fail));
}
void BaseSdk::GetIp(Fn<const std::string&> success, Fn<const std::string&> fail) {
    Log("[BaseSdk] GetIp");
    HttpApi::GetIp(
        [success](const std::string& ip) {
            // An empty address is replaced by the loopback address, so a successful lookup never
            // passes empty text on, for example to the URL built in GetArea.
            if (success) success(ip.empty() ? "127.0.0.1" : ip);
        },
        std::move(fail));
}
// Overseas builds are answered at once with OverseasArea and send no request. Otherwise the steps
// run one after another: GetIp, then HttpGet on the geolocation URL for that address, then
// DeliverArea on the response text. The same fail callback is handed to each step, so a caller
// sees one failure path whichever step breaks.
void BaseSdk::GetArea(Fn<const AreaData&> success, Fn<const std::string&> fail) {
    Log("[BaseSdk] GetArea");
    if (IsSeaApp()) {
        if (success) success(OverseasArea());
        return;
    }
    GetIp(
        [this, success, fail](const std::string& ip) {
            // Runs when the address arrives and uses this object, which must therefore outlive the
            // lookup. The callbacks are captured by value because the caller's copies may be gone
            // by then.
            HttpGet(
                GeolocationUrl(ip),
                [success, fail](const HttpGetSuccessResult& r) { DeliverArea(r.Data, success, fail); }, fail, {}, 60);
        },
        fail);
}
bool BaseSdk::HasMoreGame() { Log("[BaseSdk] HasMoreGame 不支持，返回false"); return false; }
void BaseSdk::OpenMoreGame() { Log("[BaseSdk] OpenMoreGame 默认不实现"); }
void BaseSdk::MPush_ReqItems(const std::string&, int32_t, Fn<const MPushReqItemsData&>, Fn<const std::string&> fail) {
    Log("[BaseSdk] MPush_ReqItems 不支持,触发失败回调");
    if (fail) fail("no support");
}
void BaseSdk::MPush_ClickItem(const MPushContent&, Action, Fn<const std::string&> fail) {
    Log("[BaseSdk] MPush_ClickItem 不支持,触发失败回调");
    if (fail) fail("no support");
}
// Neither the SdkValue argument nor the first callback is used; the caller gets only the failure
// text.
void BaseSdk::PavoApi_User(const std::string&, const SdkValue&, Fn<const PavoApiResponse<>&>, Fn<const std::string&> fail) {
    Log("[BaseSdk] PavoApi_User 不支持,触发失败回调");
    if (fail) fail("no support");
}
bool BaseSdk::GetSpecialGameSwitch() { Log("[BaseSdk] GetSpecialGameSwitch 不支持,返回false"); return false; }
bool BaseSdk::IsEnterFromSidebar() { Log("[BaseSdk] IsEnterFromSidebar 不支持,返回false"); return false; }
bool BaseSdk::IsSupportSidebar() { Log("[BaseSdk] IsSupportSidebar 不支持,返回false"); return false; }
void BaseSdk::NavigateToSidebar(Action, Fn<const std::string&> fail) {
    Log("[BaseSdk] NavigateToSidebar 不支持，触发失败回调");
    if (fail) fail("not support");
}
bool BaseSdk::CanShareVideoToRank() { Log("[BaseSdk] CanShareVideoToRank return false"); return false; }
// The last Action is ignored, so here only fail ends the call; compare NavigateToVideoView, which
// also runs its complete callback.
void BaseSdk::ShareVideoToRank(const std::string&, const std::string&, const std::string&, const std::vector<std::string>&,
                               Fn<const ShareAppSuccessResult&>, Fn<const std::string&> fail, Action) {
    Log("[BaseSdk] ShareVideoToRank 不支持，返回失败");
    if (fail) fail("not support");
}
void BaseSdk::RequestVideoLikeRank(const std::string&, Fn<const OstraHttpModel::VideoRankRsp&>, Fn<const std::string&> fail,
                                   int32_t, OstraHttpModel::RankType, bool) {
    Log("[BaseSdk] RequestVideoLikeRank 不支持，返回失败");
    if (fail) fail("not support");
}
void BaseSdk::RequestVideoTimeRank(const std::string&, Fn<const OstraHttpModel::VideoRankRsp&>, Fn<const std::string&> fail,
                                   int32_t, bool) {
    Log("[BaseSdk] RequestVideoTimeRank 不支持，返回失败");
    if (fail) fail("not support");
}
void BaseSdk::NavigateToVideoView(const std::string&, Action, Action fail, Action complete) {
    Log("[BaseSdk] NavigateToVideoView 不支持，返回失败");
    // Both callbacks run, fail first and complete second, so clean-up placed in complete happens
    // after the failure has been handled.
    Call(fail);
    Call(complete);
}
void BaseSdk::SkipSubscribePage() { Log("[BaseSdk] SkipSubscribePage 空实现"); }
// Lists the "aa/Android" folder of the app's assets and reduces the entries to bundle file names.
// Outside Android the listing is empty, and so is the result.
std::vector<std::string> BaseSdk::GetAAAndroidBundleFiles() { return BundleFileNames(GetAndroidAssetsFiles("aa/Android")); }
std::vector<std::string> BaseSdk::GetAndroidAssetsFiles(const std::string& dir) { return ListAndroidAssets(dir); }
void BaseSdk::ShowPrivacy() { Log("[BaseSdk] ShowPrivacy 空实现!"); }
bool BaseSdk::IsEURegion() { Log("[BaseSdk] IsEURegion 不支持! 默认返回false"); return false; }
// The callback is not called, so the game's JSON never arrives from this default.
void BaseSdk::GetGameJson(const std::string&, Fn<const std::string&>) { Log("[BaseSdk] GetGameJson 空实现!"); }
bool BaseSdk::IsSupportPrivacyBtn() { Log("[BaseSdk] IsSupportPrivacyBtn 不支持! 默认返回false"); return false; }
void BaseSdk::OpenWifiSettings() { Log("[BaseSdk] OpenWifiSettings 空实现!"); }
void BaseSdk::OpenPhoneSettings() { Log("[BaseSdk] OpenPhoneSettings 空实现!"); }
void BaseSdk::PhoneVibrate(const std::string&) { Log("[BaseSdk] Vibrate 空实现!"); }
// Reports failure through a plain Action, so no reason is passed along with it.
void BaseSdk::GetFeatureWhitelist(Fn<const std::vector<std::string>&>, Action fail) {
    Log("[BaseSdk] GetFeatureWhitelist 空实现!");
    Call(fail);
}
void BaseSdk::SetImRankData(const ImRankData&, Fn<bool, const std::string&> action) {
    Log("[BaseSdk] SetImRankData 空实现!");
    // The one callback serves success and failure alike: false marks failure and the text says
    // which method did nothing. ShowImRankList follows the same pattern.
    if (action) action(false, "SetImRankData 空实现!");
}
void BaseSdk::ShowImRankList(const ImRankListInfo&, Fn<bool, const std::string&> action) {
    Log("[BaseSdk] ShowImRankList 空实现!");
    if (action) action(false, "ShowImRankList 空实现!");
}
void BaseSdk::RequestAssetDelivery(const std::string&, Fn<const std::string&, const std::string&> action) {
    Log("[BaseSdk] RequestAssetDelivery 空实现!");
    // Two empty texts are the only sign that nothing was delivered, as there is no separate
    // failure callback.
    if (action) action("", "");
}
std::string BaseSdk::GetAssetPath(const std::string&) { Log("[BaseSdk] GetAssetPath 空实现!"); return ""; }
void BaseSdk::RemovePack(const std::string&) { Log("[BaseSdk] RemovePack 空实现!"); }
void BaseSdk::CancelPack(const std::string&) { Log("[BaseSdk] CancelPack 空实现!"); }
// Only GAID is filled in, with the engine's device identifier; the other fields of DeviceInfo keep
// their defaults.
DeviceInfo BaseSdk::GetDeviceInfo() {
    DeviceInfo info;
    info.GAID = vessa::Application::deviceUniqueIdentifier();
    Log("[BaseSdk] GetDeviceInfo GAID:" + info.GAID);
    return info;
}
void BaseSdk::GetSubsidyInfo(Fn<const SubsidyInfoResult&>, Fn<const std::string&> fail) {
    Log("[BaseSdk] GetSubsidyInfo 空实现!");
    if (fail) fail("not support");
}
// Returns the override if one was set, otherwise a rectangle from 0,0 with the full screen size,
// so callers always get a usable area.
SafeRect BaseSdk::GetSafeArea() {
    auto r = SdkScreen::SafeArea();
    Log(Format("[BaseSdk] GetSafeArea={0}", {RectText(r)}));
    return r;
}

std::vector<std::string> BaseSdk::ListAndroidAssets(const std::string& dir) {
    // Must stay ahead of the Java calls below, which need the Android player; other platforms get
    // an empty list.
    if (vessa::Application::platform() != vessa::RuntimePlatform::Android) return {};
    vessa::AndroidJavaClass player(vessa::kHostPlayerClass);
    auto activity = player.GetStaticObject("currentActivity");
    // Goes from the activity to the application context and on to its asset manager, whose "list"
    // is called with the folder.
    auto assets = activity.CallObject("getApplicationContext").CallObject("getAssets");
    // "list" answers the entries as one text per line on the host bridge.
    std::string listing = assets.CallReturn<std::string>("list", dir);
    std::vector<std::string> out;
    size_t start = 0;
    // For "a\nb\n" the start moves from 0 to 2 to 4, which equals the size and ends the loop, so
    // the final line break adds no entry. Blank lines in between are skipped too.
    while (start < listing.size()) {
        size_t nl = listing.find('\n', start);
        std::string e = listing.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!e.empty()) out.push_back(e);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

// Strips the folders, keeps names ending in ".bundle" and drops repeats. From "a/x.bundle",
// "b/x.bundle" and "c.txt" only "x.bundle" remains.
std::vector<std::string> BaseSdk::BundleFileNames(const std::vector<std::string>& entries) {
    std::vector<std::string> out;
    for (auto& e : entries) {
        // Accepts both slash kinds and cuts at the last one; an entry without a separator is taken
        // whole.
        size_t slash = e.find_last_of("/\\");
        std::string name = slash == std::string::npos ? e : e.substr(slash + 1);
        // 7 is the length of ".bundle". The length test must come first: sizes are unsigned, so
        // for a 2-character name size() - 7 would wrap to a huge position and compare would throw.
        // The match is case-sensitive.
        if (name.size() < 7 || name.compare(name.size() - 7, 7, ".bundle") != 0) continue;
        // Keeps the first occurrence, so the result follows the order of the entries. The linear
        // search costs more as the list grows, but a set alone would lose that order.
        if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
    }
    return out;
}

}  // namespace Ostra
