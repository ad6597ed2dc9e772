/*
 * Implements the SDK's operations by calling Android methods by name and turning the later replies
 * into callbacks. A request stores its callback in a member and calls VessaPlayerJava; the reply
 * comes in through the TarnGoogleCallback component, which OnCreate wires to the On...Result
 * methods, and these run the stored callback. Ad calls go through a separate bridge that is made
 * on first use. OnCreate has to run before the other operations, because it creates
 * VessaPlayerJava, the reply object and the archive manager. As there is one member per kind of
 * callback, a newer request replaces the callback of an older one.
 */
#include "sdk/backends/google/TarnGoogleSdk.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Figment.h"
#include "engine/core/Time.h"
#include "sdk/core/OstraSdk.h"
#include "sdk/core/SdkJson.h"

namespace Ostra {

namespace {
// Lets callers pass an empty callback, which is skipped.
void Call(const Action& a) {
    if (a) a();
}
// Not only for logs: ConvertItems sends these spellings as analytics values, so changing them
// changes the tracked data.
std::string BoolText(bool b) { return b ? "True" : "False"; }
std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}
}  // namespace

TarnGoogleSdk::~TarnGoogleSdk() {
    // Replies that arrive after this backend is gone reach nobody.
    if (TarnGoogleCallback* c = _callback.get()) {
        // The stored lambdas hold a raw pointer to this backend. They are emptied before the
        // object is destroyed, so a reply delivered in between finds no callback.
        c->Clear();
        vessa::Object::Destroy(&c->figment());
    }
}

void TarnGoogleSdk::Log(const std::string& content) { OstraSdk::Log("[TarnGoogleSdk] " + content); }

// Milliseconds since the epoch are around 1.7e12, far below 2^53, so the double holds them
// exactly. The system clock can be changed by the user, so differences between two values are not
// reliable durations.
double TarnGoogleSdk::GetTimeStampNow() {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

// Sends the time since engine start next to the wall clock. It goes through Track and so needs
// VessaPlayerJava to exist.
void TarnGoogleSdk::TrackOstraSdkEvent(const std::string& eventName) {
    KVItems items;
    items.Add(NAME_ENGINE_TIME, vessa::Time::realtimeSinceStartup());
    items.Add(NAME_TIME_STAMP_MS, GetTimeStampNow());
    Track(eventName, items, EventLevel::Level_10);
}

// ---- creation, initialisation, login ------------------------------------------------------------

void TarnGoogleSdk::OnCreate() {
    vessa::Debug::Log("[TarnGoogleSdk] OnCreate");
    VessaPlayerJava = std::make_unique<AndroidVessaPlayerInstance>();
    Log("create (qusdk_callback)");
    auto* host = vessa::Figment::Create(TarnGoogleCallback::OBJECT_NAME);
    auto& cb = host->AddComponent<TarnGoogleCallback>();
    // Keeps the receiver alive across scene changes; without it, replies arriving after a scene
    // load would have no object to go to.
    vessa::Object::DontDestroyOnLoad(host);
    _callback = vessa::Ref<TarnGoogleCallback>(&cb);
    // The order has to follow Initialize's parameters. The first two have the same type, so
    // swapping them would compile and send each login reply to the other's handler.
    cb.Initialize([this](const TarnLoginResult* r) { OnLoginResult(r); },
                  [this](const TarnLoginResult* r) { OnSilentlyLoginResult(r); },
                  [this](const TarnPayResult& r) { OnPayResult(r); }, [this](const TarnAdResult& r) { OnAdResult(r); },
                  [this](const TarnGameResult& r) { OnArchiveResult(r); },
                  [this](const std::string& c) { OnRemoteConfigResult(c); }, [this](bool ok) { OnProductInfoResult(ok); },
                  [this](const std::string& code, const std::string& data) { OnFetchPadResult(code, data); });
    // The manager does not know the Android side; it asks for loads and uploads through these two
    // lambdas, which hold this and so must not be used after the backend is gone.
    _cloudArchiveManager = TarnCloudArchiveManager::CreateInstance(
        [this] { LoadCloudArchive(); }, [this](const std::string& data) { SaveCloudArchive(data); });
    // The addresses are borrowed, not owned, and are used on later ad events. OnAdResult also
    // compares against them to recognise video and interstitial ads.
    _bannerInvoker = &OstraADListener::BannerHandler();
    _intersInvoker = &OstraADListener::InterHandler();
    _videoInvoker = &OstraADListener::VideoHandler();
    _bigNativeInvoker = &OstraADListener::BigNativeHandler();
    vessa::Debug::Log("[TarnGoogleSdk] OnCreate Done!");
    // Sent last because tracking already needs the Java bridge made at the top of this method.
    TrackOstraSdkEvent("ostra_sdk_on_create_done");
}

// Nothing is left to set up at this point, so success is called before the method returns and the
// failure callback is ignored.
void TarnGoogleSdk::InitSdk(Action success, Action) {
    TrackOstraSdkEvent("ostra_sdk_init_sdk");
    Log("InitSdk");
    Call(success);
}

void TarnGoogleSdk::Login(Action success, Action fail) {
    TrackOstraSdkEvent("ostra_sdk_login");
    // The callbacks are stored before the Java call, since the reply handler reads them from these
    // members.
    _loginSuccess = std::move(success);
    _loginFail = std::move(fail);
    Log("Login...");
    VessaPlayerJava->Call("login");
}

void TarnGoogleSdk::LoginGoogle(Fn<const std::string&, const std::string&> success, Action fail) {
    TrackOstraSdkEvent("ostra_sdk_login");
    _loginGoogleSuccess = std::move(success);
    // Shares the failure member with Login, so whichever of the two was called last decides who
    // hears of a failure.
    _loginFail = std::move(fail);
    Log("Login...");
    // Makes the same Java call as Login. Success comes to _loginGoogleSuccess only through the
    // OnLoginGoogleSuc reply, which ends in OnSilentlyLoginResult.
    VessaPlayerJava->Call("login");
}

void TarnGoogleSdk::OnLoginResult(const TarnLoginResult* result) {
    TrackOstraSdkEvent("ostra_sdk_on_login_result");
    // Logs only whether there is a record, never its fields, as the record of this reply carries
    // the token.
    Log(Format("OnLoginResult...{0}", {result ? "Ostra.TarnLoginResult" : ""}));
    if (result) {
        TrackOstraSdkEvent("ostra_sdk_on_login_success");
        TrackOstraSdkEvent("ostra_sdk_on_login_done");
        Call(_loginSuccess);
    } else {
        TrackOstraSdkEvent("ostra_sdk_on_login_error");
        Call(_loginFail);
    }
}

// Compares with the four-letter text "null". Members missing from the reply arrive as empty
// strings and do not match.
bool TarnGoogleSdk::IsLoginFailed(const TarnLoginResult& result) { return result.uid == "null" || result.name == "null"; }

void TarnGoogleSdk::OnSilentlyLoginResult(const TarnLoginResult* result) {
    Log(Format("OnSilentlyLoginResult  result...{0}", {result ? "Ostra.TarnLoginResult" : ""}));
    if (!result || IsLoginFailed(*result)) {
        Call(_loginFail);
        return;
    }
    Log("OnSilentlyLoginResult..." + result->uid + "," + result->name);
    if (_loginGoogleSuccess) _loginGoogleSuccess(result->uid, result->name);
}

// ---- payment and products -----------------------------------------------------------------------

void TarnGoogleSdk::Pay(int32_t price, const std::string& productId, const std::string& productName,
                        const std::string& productDesc) {
    Log(Format("Pay price:{0},productId:{1},productName:{2},productDesc:{3}",
               {std::to_string(price), productId, productName, productDesc}));
    ZJsonObject request;
    request["productId"] = productId;
    request["productName"] = productName;
    request["productDesc"] = productDesc;
    request["price"] = price;
    request["currency"] = std::string("CNY");
    // No callback is kept for a payment: the outcome comes later through OnPayResult, where the
    // product and order ids tell which one it belongs to.
    VessaPlayerJava->Call("pay", request.ToJson());
}

void TarnGoogleSdk::OnPayResult(const TarnPayResult& result) {
    Log("OnPayResult " + ZJson::ToJson(result));
    Log(Format("支付结果={0}，商品ID={1}，订单ID={2}，失败码={3}，失败信息={4}",
               {BoolText(result.state), result.productId, result.cpOrderId, result.code, result.msg}));
    // Successful and failed payments take the same path, and the listener has to look at the
    // state. Without a listener the result is only logged.
    if (SdkListener) SdkListener->InvokeOnPayResult(result.state, result.productId, result.cpOrderId, result.code, result.msg);
    Log("发货完成。。");
}

void TarnGoogleSdk::RequestProductInfo(RequestProductInfoResult complete) {
    Log("RequestProduct");
    _requestProductInfoResult = std::move(complete);
    if (_cacheProducts) {
        Log("RequestProduct use cache:" + ZJson::ToJson(*_cacheProducts));
        // With a cached list the callback runs before this method returns; without one it runs
        // later, from OnProductInfoResult.
        if (_requestProductInfoResult) _requestProductInfoResult(true, *_cacheProducts);
        return;
    }
    VessaPlayerJava->Call("reqProductInfo");
}

void TarnGoogleSdk::OnProductInfoResult(bool success) {
    if (success) {
        // A nullopt leaves the earlier cache as it is.
        if (auto list = GetProductInfoArray()) _cacheProducts = std::move(*list);
    }
    // A static empty list lets the line below pass a reference in both cases. A failed request
    // still hands over the cached list if there is one, together with success false.
    static const std::vector<ProductInfo> kNone;
    if (_requestProductInfoResult) _requestProductInfoResult(success, _cacheProducts ? *_cacheProducts : kNone);
}

// The product reply carries only a flag, so the list itself is fetched here with a second,
// blocking call. A JSON null gives nullopt, which tells the caller that there is no list to store.
std::optional<std::vector<ProductInfo>> TarnGoogleSdk::GetProductInfoArray() {
    Log("GetProductInfoArray");
    std::string text = VessaPlayerJava->CallReturn<std::string>("getProductInfo");
    Log("GetProductInfoArray:" + text);
    try {
        vessa::json::Value v = vessa::json::Value::parse(text);
        if (v.is_null()) return std::nullopt;
        std::vector<ProductInfo> list;
        vessa::json::Read(v, list);
        return list;
    } catch (const std::exception&) {
        Log("解析商品信息失败:" + text + ",返回空清单");
        return std::vector<ProductInfo>{};
    }
}

// ---- analytics ----------------------------------------------------------------------------------

vessa::json::Value TarnGoogleSdk::ConvertItems(const KVItems& items) {
    struct V {
        vessa::json::Value operator()(std::monostate) const { return 1; }
        vessa::json::Value operator()(const std::string& s) const { return s; }
        vessa::json::Value operator()(bool b) const { return BoolText(b); }
        vessa::json::Value operator()(int32_t i) const { return i; }
        vessa::json::Value operator()(int64_t i) const { return i; }
        // Widened directly to double, 0.1f would be written as 0.10000000149011612.
        vessa::json::Value operator()(float f) const { return vessa::json::ShortestFloat(f); }
        vessa::json::Value operator()(double d) const { return d; }
        vessa::json::Value operator()(uint16_t i) const { return i; }
        vessa::json::Value operator()(uint32_t i) const { return i; }
        // Not among the kinds kept as numbers.
        vessa::json::Value operator()(int16_t i) const { return std::to_string(i); }
    };
    vessa::json::Value map = vessa::json::Value::object();
    for (const auto& [key, value] : items) map[key.text] = std::visit(V{}, value);
    return map;
}

void TarnGoogleSdk::Track(const std::string& eventName, const KVItems& items, EventLevel level) {
    Log(Format("Track，eventName:{0},items:{1},level:{2}",
               {eventName, ZJson::ToJson(items), vessa::reflect::EnumName(level)}));
    vessa::json::Value event = vessa::json::Value::object();
    event["eventName"] = eventName;
    event["data"] = ConvertItems(items);
    // The level goes out as its number while the log shows its name, so renumbering EventLevel
    // would change the data sent.
    event["level"] = static_cast<int32_t>(level);
    VessaPlayerJava->Call("track", event.dump());
}

void TarnGoogleSdk::TrackUserProperty(const KVItems& items) {
    Log("TrackUserProperty，items:" + ZJson::ToJson(items));
    // User properties are sent as the bare object, without the name, data and level wrapper that
    // Track puts around its items.
    VessaPlayerJava->Call("trackUserSet", ConvertItems(items).dump());
}

// ---- remote configuration, stores, device -------------------------------------------------------

void TarnGoogleSdk::RequestRemoteConfig(Fn<const std::string&> callback) {
    _remoteConfigResult = std::move(callback);
    Log("RequestRemoteConfig");
    VessaPlayerJava->Call("reqRemoteConfig");
}

void TarnGoogleSdk::OnRemoteConfigResult(const std::string& config) {
    Log("OnRemoteConfigResult:" + config);
    // The text is passed on unparsed, and the callback stays stored, so a further reply reaches it
    // again.
    if (_remoteConfigResult) _remoteConfigResult(config);
}

// Reuses OpenStore and so ends in startAppStore; OpenNativeReview is the one that calls
// showReviewAlert.
void TarnGoogleSdk::OpenReview() {
    Log("OpenReview");
    OpenStore("");
}
void TarnGoogleSdk::OpenNativeReview() {
    Log("OpenNativeReview");
    VessaPlayerJava->Call("showReviewAlert");
}
void TarnGoogleSdk::OpenStore(const std::string& pkm) {
    Log("OpenStore,pkm:" + pkm);
    VessaPlayerJava->Call("startAppStore", pkm);
}
void TarnGoogleSdk::SkipSubscribePage() {
    Log("SkipSubscribePage");
    VessaPlayerJava->Call("skipSub");
}
void TarnGoogleSdk::ShowPrivacy() {
    Log("ShowPrivacy");
    VessaPlayerJava->Call("showPrivacyOptions");
}
bool TarnGoogleSdk::IsEURegion() {
    Log("GetEURegionFlag...");
    // The answer is not cached: each query is a blocking call to the Android side, and so is each
    // call of IsSupportPrivacyBtn, which relies on this one.
    bool flag = VessaPlayerJava->CallReturn<bool>("isEURegion");
    Log(Format("GetEURegionFlag flag:{0}", {BoolText(flag)}));
    return flag;
}
bool TarnGoogleSdk::IsSupportPrivacyBtn() { return IsEURegion(); }
void TarnGoogleSdk::OpenWifiSettings() {
    OstraSdk::Log("openWifiSettings is true");
    VessaPlayerJava->Call("openWifiSettings");
}
void TarnGoogleSdk::OpenPhoneSettings() {
    OstraSdk::Log("openPhoneSettings is true");
    VessaPlayerJava->Call("openPhoneSettings");
}
void TarnGoogleSdk::PhoneVibrate(const std::string& type) {
    Log("PhoneVibrate is type:" + type);
    VessaPlayerJava->Call("phoneVibrate", type);
}

NetworkType TarnGoogleSdk::GetNetworkType() {
    Log("GetNetworkType");
    // Upper-casing makes "wifi" and "WiFi" match alike. A text outside the list below gives
    // UnKnown, which is distinct from NO.
    const std::string type = Upper(VessaPlayerJava->CallReturn<std::string>("getNetworkType"));
    if (type == "WIFI") return NetworkType::WIFI;
    if (type == "5G") return NetworkType::_5G;
    if (type == "4G") return NetworkType::_4G;
    if (type == "3G") return NetworkType::_3G;
    if (type == "2G") return NetworkType::_2G;
    if (type == "NO") return NetworkType::NO;
    return NetworkType::UnKnown;
}

// The explicit length 4 keeps the NUL in the character set; without it the set would end before
// the NUL. For example, "ab-12" passes, while "a.b", "a/b" and an empty id are refused.
bool TarnGoogleSdk::IsUsableUserId(const std::string& id) {
    // The id names the player's save files: nothing that could reach outside the data folder
    // ("/", "\", "..", NUL), and no "." at all, which the archive refuses in a user name.
    return !id.empty() && id.find_first_of(std::string("/\\.\0", 4)) == std::string::npos;
}

DeviceInfo TarnGoogleSdk::GetDeviceInfo() {
    Log("GetDeviceInfo...");
    // Filled only by a usable answer, so from then on the id stays the same and the Android side
    // is not asked again.
    if (_deviceInfo) return *_deviceInfo;
    const std::string text = VessaPlayerJava->CallReturn<std::string>("getDeviceInfo");
    Log(text);
    std::string gaid;
    try {
        vessa::json::Value v = vessa::json::Value::parse(text);
        // Any other valid JSON, such as null or a list, leaves gaid empty and so leads to the
        // fallback below, just like text that does not parse.
        if (v.is_object()) {
            DeviceInfoData data;
            vessa::json::Read(v, data);
            gaid = data.gaid;
        }
    } catch (const std::exception&) {
        gaid.clear();
    }
    if (!IsUsableUserId(gaid)) {
        // Start-up takes the user id from here: an answer it cannot use falls back to the
        // device's own identifier, and the Android side is asked again next time.
        DeviceInfo fallback;
        fallback.GAID = vessa::Application::deviceUniqueIdentifier();
        Log("GetDeviceInfo unusable answer, using the device identifier");
        return fallback;
    }
    DeviceInfo info;
    info.GAID = gaid;
    _deviceInfo = info;
    return info;
}

// ---- snapshot archive and asset packs -----------------------------------------------------------

// ---- ads ----------------------------------------------------------------------------------------

TarnAdBridge* TarnGoogleSdk::AdBridge() {
    // Made on first use. If the constructor throws, the pointer stays empty and the next ad
    // operation tries again, so callers have to expect null.
    if (!_tarnAdBridge) {
        try {
            _tarnAdBridge = std::make_unique<TarnAdBridge>();
        } catch (const std::exception& e) {
            vessa::Debug::LogError(std::string("[TarnGoogleSdk] no ad bridge, retried at the next ad operation: ") + e.what());
            return nullptr;
        }
    }
    return _tarnAdBridge.get();
}

void TarnGoogleSdk::CallBridge(const std::string& method, const vessa::HostArgs& params) {
    // Without a bridge the ad call is dropped; AdBridge has already logged the reason.
    if (TarnAdBridge* b = AdBridge()) b->Call(method, params);
}

bool TarnGoogleSdk::QueryBridge(const std::string& method) {
    TarnAdBridge* b = AdBridge();
    // A missing bridge reads as false, which callers such as HasVideo report as no ad being
    // available.
    return b && b->CallReturn<bool>(method);
}

void TarnGoogleSdk::ShowVideo(const std::string& sceneName, Action success, Action fail) {
    Log("ShowVideo：" + sceneName);
    // Both callbacks are folded into one delegate that takes the outcome, so OnAdResult has a
    // single thing to call.
    _onVideoDelegate = [success = std::move(success), fail = std::move(fail)](bool ok) { Call(ok ? success : fail); };
    // Opens the single outcome of this showing; OnAdResult sets it again when it reports success
    // or failure.
    _videoOutcomeReported = false;
    CallBridge("showRewardAd", {sceneName});
}

bool TarnGoogleSdk::HasVideo() {
    bool flag = QueryBridge("isRewardFlag");
    Log(Format("HasVideo flag:{0}", {BoolText(flag)}));
    return flag;
}

bool TarnGoogleSdk::HasInters() {
    Log("GetIntersFlag：always true");
    // Does not ask the bridge, unlike HasVideo or HasNative, so true does not mean that an ad is
    // loaded.
    return true;
}

void TarnGoogleSdk::ShowInters(const std::string& sceneName, Action onClose) {
    // Drops a show callback left by an earlier ShowInterstitial whose ad was never shown;
    // otherwise it would run for this ad.
    _intersShowDelegate = nullptr;
    _intersCloseDelegate = std::move(onClose);
    Log("ShowInters：" + sceneName);
    CallBridge("showInterstitialAd", {sceneName});
}

void TarnGoogleSdk::ShowInterstitial(const std::string& sceneName, Action onShow, Action onClose) {
    _intersShowDelegate = std::move(onShow);
    _intersCloseDelegate = std::move(onClose);
    Log("ShowInterstitial");
    CallBridge("showInterstitialAd", {sceneName});
}

void TarnGoogleSdk::ShowBanner(BannerType bannerType) {
    Log(Format("ShowBanner...{0}", {vessa::reflect::EnumName(bannerType)}));
    CallBridge("showBannerAd");
}
void TarnGoogleSdk::HideBanner() {
    Log("HideBanner");
    CallBridge("hideBannerAd");
}
bool TarnGoogleSdk::HasBigNative() {
    // Big native and native ads share the same three bridge methods, so this gives the same answer
    // as HasNative, and HideNative also hides an ad opened by ShowBigNative.
    bool flag = QueryBridge("isNativeFlag");
    Log(Format("HasBigNative flag:{0}", {BoolText(flag)}));
    return flag;
}
void TarnGoogleSdk::HideBigNative() {
    Log("HideBigNative");
    CallBridge("hideNativeAd");
}
void TarnGoogleSdk::ShowBigNative(const std::string& scene) {
    Log("ShowBigNative scene:" + scene);
    CallBridge("showNativeAd", {scene});
}
bool TarnGoogleSdk::HasNative() {
    bool flag = QueryBridge("isNativeFlag");
    Log(Format("HasNative flag:{0}", {BoolText(flag)}));
    return flag;
}
void TarnGoogleSdk::ShowNativeAd(const std::string& scene) {
    Log("ShowNative scene:" + scene);
    CallBridge("showNativeAd", {scene});
}
void TarnGoogleSdk::HideNative() {
    Log("HideNative");
    CallBridge("hideNativeAd");
}
bool TarnGoogleSdk::GetTemplateAdFlag() {
    bool flag = QueryBridge("isTemplateFlag");
    Log(Format("GetTemplateAdFlag：{0}", {BoolText(flag)}));
    return flag;
}
void TarnGoogleSdk::ShowTemplateAd(const std::string& scene) {
    Log("ShowTemplateAd：" + scene);
    CallBridge("showTemplateAd", {scene});
}
void TarnGoogleSdk::HideTemplateAd() {
    Log("HideTemplateAd");
    CallBridge("hideTemplateAd");
}
bool TarnGoogleSdk::GetPatchAdFlag() {
    bool flag = QueryBridge("getPatchFlag");
    Log(Format("GetPatchAdFlag flag:{0}", {BoolText(flag)}));
    return flag;
}

// Positions are given as fractions of the screen from the top left, and the bridge takes
// percentages from the bottom left. For x 0.1, y 0.2, width 0.5 and height 0.3 it sends about posx
// 10, posy 50, width 50 and height 30.
void TarnGoogleSdk::ShowPatchAd(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize,
                                float widthNormalize, float heightNormalize) {
    // Top-left normalised units in; bottom-left percentages out.
    const float posx = std::clamp(xNormalize, 0.f, 1.f) * 100.f;
    // y plus height is the ad's lower edge measured from the top, so one minus that is its
    // distance from the bottom. An ad reaching below the screen, such as y 0.9 with height 0.3,
    // gives -0.2 and is clamped to 0.
    const float posy = std::clamp(1.f - (yNormalize + heightNormalize), 0.f, 1.f) * 100.f;
    Log(Format("ShowPatchAd 游戏端左上角位置：({0},{1}) --> SDK端左下角位置({2}%,{3}%)",
               {ValueText(xNormalize), ValueText(yNormalize), ValueText(posx), ValueText(posy)}));
    vessa::json::Value json = vessa::json::Value::object();
    json["sceneId"] = scene;
    json["type"] = static_cast<int32_t>(type);
    json["width"] = vessa::json::ShortestFloat(widthNormalize * 100.f);
    json["height"] = vessa::json::ShortestFloat(heightNormalize * 100.f);
    json["posx"] = vessa::json::ShortestFloat(posx);
    json["posy"] = vessa::json::ShortestFloat(posy);
    const std::string text = json.dump();
    Log("ShowPatchAd " + text + " ");
    // All values travel as one JSON text argument, so the member names above are part of the
    // contract with the Android side.
    CallBridge("showPatchAd", {text});
}

void TarnGoogleSdk::HidePatchAd() {
    Log("HidePatchAd");
    CallBridge("hidePatchAd");
}

// Reports the video outcome at most once per ShowVideo. Shown, rewarded, closed gives true at the
// reward and nothing at the close; shown, closed gives false at the close. Events other than
// shown, closed and the video reward, such as loaded or failed, are logged and go no further.
void TarnGoogleSdk::OnAdResult(const TarnAdResult& result) {
    Log("OnAdResult：adtype:" + result.adType + ",eventType:" + result.eventType + ",scene:" + result.adId);
    const bool video = result.adType == TarnAdResult::AD_TYPE_VIDEO;
    if (video && result.eventType == TarnAdResult::AD_EVENT_REWARDED) {
        _videoRewardFag = true;
        // Success at the first reward; a repeated or late reward pays nothing again.
        if (!_videoOutcomeReported && _onVideoDelegate) {
            // Set before the delegate runs, so an event handled during that call does not report a
            // second outcome.
            _videoOutcomeReported = true;
            _onVideoDelegate(true);
        }
    }
    // Stays null for types without a listener hub, such as splash or template, which is why each
    // use below tests it.
    IADResultHandlerInvoker* hub = nullptr;
    if (result.adType == TarnAdResult::AD_TYPE_BANNER) hub = _bannerInvoker;
    else if (result.adType == TarnAdResult::AD_TYPE_INTERS) hub = _intersInvoker;
    else if (video) hub = _videoInvoker;
    else if (result.adType == TarnAdResult::AD_TYPE_NATIVE) hub = _bigNativeInvoker;
    if (result.eventType.empty()) return;

    if (result.eventType == TarnAdResult::AD_EVENT_SHOWED) {
        // A reward belongs to the showing it came in, so the flag starts again here. Should the
        // reward arrive before this event, _videoOutcomeReported still keeps the close from
        // reporting a failure.
        if (video) _videoRewardFag = false;
        if (result.adType == TarnAdResult::AD_TYPE_INTERS) {
            // Moved out before the call so that it runs once, and so that a callback opening
            // another interstitial can store a new delegate without having it cleared afterwards.
            Action show = std::move(_intersShowDelegate);
            _intersShowDelegate = nullptr;
            Call(show);
        }
        if (hub) hub->InvokeOnShowSuccess();
    } else if (result.eventType == TarnAdResult::AD_EVENT_CLOSED) {
        // A close without a reward is the failure case of ShowVideo. It is reported before the hub
        // tells its listeners that the ad closed.
        if (hub && hub == _videoInvoker && !_videoRewardFag && !_videoOutcomeReported && _onVideoDelegate) {
            _videoOutcomeReported = true;
            _onVideoDelegate(false);
        }
        if (hub && hub == _intersInvoker) {
            const bool none = !_intersCloseDelegate;
            Call(_intersCloseDelegate);
            // The logged value is True when no close callback was stored.
            OstraSdk::Log(Format("插页关闭回调{0}", {BoolText(none)}));
        }
        if (hub) hub->InvokeOnAdClosed();
    }
}

}  // namespace Ostra

VESSA_TYPE(Ostra::TarnGoogleSdk, "Ostra.TarnGoogleSdk")
