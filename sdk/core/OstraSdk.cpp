/*
 * Gives the game one entry point to the SDK of the configured channel. Instance creates the
 * component and runs StartFacade, which starts the local archive if the channel needs it, looks
 * for the debug marker and binds a backend. Operations then go to that backend through _sdk, or
 * get a neutral answer or none when binding failed. Ad results can return through the stored
 * callbacks and static events, while cloud archive calls go to the local server or the backend
 * according to the channel's table entry.
 */
#include "sdk/core/OstraSdk.h"
#include "engine/core/ComponentRegistration.h"

#include <chrono>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Figment.h"
#include "engine/net/WebRequest.h"
#include "sdk/core/DemoSdk.h"
#include "sdk/core/HttpApi.h"
#include "sdk/core/LocalHostCloudArchive.h"
#include "sdk/core/SdkJson.h"
#include "sdk/core/ToastGUI.h"
#include "sdk/core/ZHttpClient.h"

namespace Ostra {

using A = AppChannel;
// Each entry holds the backend class to look up in the type registry, whether that backend handles
// cloud archives itself, and the abbreviation used in the version code. Some channels share a
// class, as the two Ostra.QuenbySdkInstance entries do, and differ only in abbreviation. A channel
// without an entry gets DemoSdk, the local archive and "unknown" in its version code.
const std::map<AppChannel, OstraSdk::SDKBindingItem> OstraSdk::_SdkBindings{
    {A::Lark, {"Ostra.KelbrookSdk", false, "a"}},
    {A::Google, {"Ostra.JessamySdk", false, "g"}},
    {A::IOSInland, {"Ostra.QuenbySdkInstance", false, "ii"}},
    {A::IOSOverseas, {"Ostra.QuenbySdkInstance", false, "io"}},
    {A::ByteDanceMiniGame, {"Ostra.OakhurstSdk", true, "d"}},
    {A::Test, {"Ostra.OstraTestSdk", false, "t"}},
    {A::WeChat, {"Ostra.AmberlinSdk", true, "w"}},
    {A::ByteDanceMiniGameIOS, {"Ostra.OakhurstSdk", true, "di"}},
    {A::OppoMini, {"Ostra.GorsleySdk", true, "o"}},
    {A::VivoMini, {"Ostra.DunmoreSdk", true, "v"}},
    {A::TarnGoogle, {"Ostra.TarnGoogleSdk", true, "g2"}},
    {A::WeChat_ASC, {"Ostra.BrackwellSdk", false, "w2"}},
    {A::Vivo_ASC, {"Ostra.EverholtSdk", false, "v2"}},
    {A::Oppo_ASC, {"Ostra.HathernSdk", false, "o2"}},
    {A::WeChat_ZSDK, {"Ostra.CallowaySdk", true, "w3"}},
    {A::Vivo_ZSDK, {"Ostra.FairwickSdk", true, "v3"}},
    {A::Oppo_ZSDK, {"Ostra.IvycombeSdk", true, "o3"}},
    {A::Douyin_ZSDK_Android, {"Ostra.PennardSdk", true, "d2"}},
    {A::Douyin_ZSDK_IOS, {"Ostra.PennardSdk", true, "di2"}},
    {A::IOS_Velk_China, {"Ostra.RushmereSdk", false, "ixc"}},
    {A::IOS_Velk_Sea, {"Ostra.RushmereSdk", false, "ixs"}},
    {A::Android_Light, {"Ostra.NetherbySdk", false, "a2"}},
    {A::Kuaishou_ZSDK_Android, {"Ostra.SaltramSdk", true, "k"}},
    {A::Huawei_ZSDK, {"Ostra.TewkesSdk", true, "h"}},
};

SdkEvent<> OstraSdk::OnVideoRewardSuccessEvent;
SdkEvent<bool> OstraSdk::OnIOSPauseGameEvent;
SdkEvent<> OstraSdk::OnRecordCompleteEvent;
SdkEvent<> OstraSdk::OnCloudArchiveSyncBeginEvent;
SdkEvent<> OstraSdk::OnCloudArchiveSyncEndEvent;
// Gates Log only; messages sent straight to vessa::Debug appear regardless. RunDebugSwitch can
// turn it on during the start.
bool OstraSdk::LOG_MODE = false;
// While false, user properties are dropped before they reach the backend. Events sent through
// Track are not affected.
bool OstraSdk::UserPropertyIsEnable = true;
vessa::Ref<OstraSdk> OstraSdk::_instance;
std::mutex OstraSdk::_lock;

namespace {
void Call(const Action& a) {
    if (a) a();
}
// Builds the registered class className and returns it as a T. The name is tried with Find first
// and then with FindFull. An unregistered class, one that cannot be created and one that is not a
// T all end in the same ConfigurationError, because each leaves the cast below with null.
template <class T>
std::shared_ptr<T> CreateListener(const std::string& className, const char* interfaceName) {
    auto& reg = vessa::reflect::Registry::Get();
    const vessa::reflect::TypeInfo* info = reg.Find(className);
    if (!info) info = reg.FindFull(className);
    std::unique_ptr<vessa::reflect::Dynamic> obj;
    if (info && info->create) obj.reset(info->create());
    if (auto* t = dynamic_cast<T*>(obj.get())) {
        // Ownership moves only after the cast has succeeded. On failure obj still owns the object
        // and destroys it when the exception leaves.
        obj.release();
        return std::shared_ptr<T>(t);
    }
    throw ConfigurationError(className + " 不可转为 " + interfaceName + ",请检查是否引入" + className);
}
}  // namespace

// ---- life cycle ---------------------------------------------------------------------------

OstraSdk* OstraSdk::Instance() {
    if (OstraSdk* s = _instance.get()) return s;
    std::exception_ptr error;
    {
        std::lock_guard lock(_lock);
        // Checked again under the lock, because another thread may have created the facade between
        // the first test and this point.
        if (!_instance) {
            auto* f = vessa::Figment::Create("OstraSdk");
            auto& sdk = f->AddComponent<OstraSdk>();
            // Set before StartFacade, so that a backend calling Instance while it starts gets this
            // object from the first check. Otherwise the same thread would try to take _lock a
            // second time, and std::mutex is not recursive.
            _instance = &sdk;
            try {
                sdk.StartFacade();
            } catch (...) {
                // The failure is kept and thrown again once the lock is released. The instance
                // stays registered, so only this first call throws; later calls return a facade
                // that may have no backend, which is why the operations test _sdk.
                error = std::current_exception();
            }
        }
    }
    if (error) std::rethrow_exception(error);
    return _instance.get();
}

bool OstraSdk::HasInstance() { return static_cast<bool>(_instance); }
// Only forgets the facade and destroys nothing here. The next Instance call creates another one
// and runs the whole start again.
void OstraSdk::SetInstanceNull() { _instance.Reset(); }

void OstraSdk::Log(const std::string& text) {
    if (LOG_MODE) vessa::Debug::Log("[OSTRA_VESSA] " + text);
}

// The order matters. The local archive comes first, so it is available to a backend that uses it
// while starting and remains usable when binding throws. The debug switch comes before binding so
// that Log output from the backend's start is already covered. BindBackend is last because it is
// the step that throws on a configuration error.
void OstraSdk::StartFacade() {
    vessa::Object::DontDestroyOnLoad(&figment());
    StartLocalHostCloudArchive();
    vessa::Debug::Log("[OstraSdk] Channel:" + ChannelText(AppConfig::CHANNEL()));
    RunDebugSwitch();
    BindBackend();
}

// True for a channel missing from the table or marked as having no cloud archive of its own. Both
// the start and each CloudArchive operation ask this, so they agree as long as the channel does
// not change while running.
bool OstraSdk::UseLocalHostCloudArchiveServer() const {
    auto it = _SdkBindings.find(AppConfig::CHANNEL());
    return it == _SdkBindings.end() || !it->second.IsSupportCloudArchive;
}

LocalHostCloudArchiveServer* OstraSdk::localHostCloudArchiveServer() const { return _localHostCloudArchiveServer.get(); }

void OstraSdk::StartLocalHostCloudArchive() {
    if (!UseLocalHostCloudArchiveServer()) return;
    Log("[OstraSdk] 渠道：" + ChannelText(AppConfig::CHANNEL()) + " 不支持云存档功能改用本地云存档服务器");
    _localHostCloudArchiveServer = LocalHostCloudArchiveServer::Instance();
    _localHostCloudArchiveServer->StartServer(30);
}

// Turns on LOG_MODE when a marker file lies in the persistent data directory or four levels above
// it. It never turns the mode off, so a value set earlier survives when no marker is found.
void OstraSdk::RunDebugSwitch() {
    if (vessa::Application::platform() != vessa::RuntimePlatform::Android) return;
    namespace fs = std::filesystem;
    fs::path data = fs::absolute(vessa::Application::persistentDataPath());
    bool found = false;
    fs::path up = data;
    bool deepEnough = true;
    // With a data path of the form /storage/emulated/0/Android/data/<package>/files, four steps up
    // lead to /storage/emulated/0, the root of shared storage.
    for (int i = 0; i < 4; ++i) {
        // The root directory is its own parent, so reaching it early means the path has fewer than
        // four levels. The upper location is then not probed at all, instead of testing whichever
        // directory the walk stopped in.
        if (!up.has_parent_path() || up.parent_path() == up) {
            deepEnough = false;
            break;
        }
        up = up.parent_path();
    }
    // With an error code, exists returns false for a directory that cannot be read instead of
    // throwing, so a denied permission does not stop the start.
    std::error_code ec;
    if (deepEnough && fs::exists(up.string() + "/ostrasdk_debug.bin", ec)) found = true;
    if (fs::exists(data.string() + "/ostrasdk_debug.bin", ec)) found = true;
    if (found) {
        vessa::Debug::Log("发现ostrasdk_debug.bin or ostrasdk_debug.txt 开启动态调试模式");
        LOG_MODE = true;
    }
}

// Chooses the backend for the channel and starts it. A channel without a table entry falls back to
// DemoSdk, while an entry whose classes cannot be created throws. The fallback is thus only for
// unbound channels and does not hide a binding whose class was left out of the build.
void OstraSdk::BindBackend() {
    AppChannel channel = AppConfig::CHANNEL();
    auto it = _SdkBindings.find(channel);
    if (it == _SdkBindings.end()) {
        vessa::Debug::LogError("未绑定SDK Class Channel:" + ChannelText(channel) + " 采用默认实现：DemoSdk");
        _sdk = std::make_unique<DemoSdk>();
        // This path creates no listener, so the pay and gift result classes need not exist for an
        // unbound channel.
        _sdk->OnCreate(nullptr);
        return;
    }
    // Both listeners are created before the backend. If either class is missing, the exception
    // leaves here with _sdk still null and no backend started.
    auto pay = CreateListener<IOnPayResult>(PAY_RESULT_CLASS_NAME, "IOnPayResult");
    auto gift = CreateListener<IOnGiftResult>(GIFT_RESULT_CLASS_NAME, "IOnGiftResult");
    _sdkListener = std::make_shared<BaskSdkListener>(pay, gift);
    const auto& cls = it->second.ClassFullName;
    // Looked up by full name only, without the Find attempt that CreateListener makes, so the
    // table has to carry the namespace.
    const vessa::reflect::TypeInfo* info = vessa::reflect::Registry::Get().FindFull(cls);
    vessa::Debug::Log("[OSTRA_VESSA_TOOL] 构建sdk实例 " + (info ? info->fullName : std::string()));
    std::unique_ptr<BaseSdk> backend;
    if (info && info->create) {
        std::unique_ptr<vessa::reflect::Dynamic> obj(info->create());
        if (auto* b = dynamic_cast<BaseSdk*>(obj.get())) {
            obj.release();
            backend.reset(b);
        }
    }
    if (!backend) throw ConfigurationError(cls + " 不可转为 BaseSdk,请检查是否引入" + cls);
    // Stored before OnCreate, so that calls the backend makes into the facade while starting
    // already reach it. If OnCreate throws, the backend therefore stays bound.
    _sdk = std::move(backend);
    _sdk->OnCreate(_sdkListener);
}

std::string OstraSdk::GetVersionCode() {
    auto it = _SdkBindings.find(AppConfig::CHANNEL());
    std::string type = vessa::reflect::EnumName(AppConfig::BUILD_TYPE());
    // The cast to unsigned char is needed because tolower has undefined behaviour for negative
    // values other than EOF.
    for (auto& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string code = AppConfig::VERSION() + "." + AppConfig::BUILD_DATE_TIME() + "_" +
                       (it == _SdkBindings.end() ? std::string("unknown") : it->second.Abbreviation) + "_" + type;
    Log("[SDK调用成功] GetVersionCode result：" + code);
    return code;
}

void OstraSdk::InvokeOnCloudArchiveSyncBegin() {
    if (OnCloudArchiveSyncBeginEvent.HasSubscribers()) OnCloudArchiveSyncBeginEvent.Raise();
}
void OstraSdk::InvokeOnCloudArchiveSyncEnd() {
    if (OnCloudArchiveSyncEndEvent.HasSubscribers()) OnCloudArchiveSyncEndEvent.Raise();
}
void OstraSdk::InvokeIOSPauseEvent(bool isPause) {
    if (OnIOSPauseGameEvent.HasSubscribers()) OnIOSPauseGameEvent.Raise(isPause);
}

// ---- relays ---------------------------------------------------------------------------------

void OstraSdk::OnRewardVideoCallBack(bool success) {
    // Reports the outcome of the video last requested through ShowVideo. Success runs the stored
    // callback and raises the static event; failure runs only its callback.
    if (success) InvokeVideoSuccess();
    else Call(_videoFail);
}
void OstraSdk::InvokeVideoSuccess() {
    // The requester's callback runs before the event, so subscribers see the state after the
    // reward has been handled.
    Call(_videoSuccess);
    if (OnVideoRewardSuccessEvent.HasSubscribers()) OnVideoRewardSuccessEvent.Raise();
}
void OstraSdk::InvokeVideoFail() { Call(_videoFail); }
void OstraSdk::OnExtraCallBack(CallBackCode code, const std::string&) {
    // Only the closing of an interstitial is relayed, to the callback stored by the latest
    // ShowInters or ShowInterstitial. Other codes and the text argument are ignored.
    if (code == CallBackCode::IntersOnClose) Call(_intersClose);
}

// ---- operations -----------------------------------------------------------------------------

#define FORWARD(call) \
    if (_sdk) _sdk->call
// Both macros test _sdk because it is null after a failed binding. FORWARD then drops the call
// without running any callback, so operations whose caller must get an answer write out their own
// else branch. ANSWER evaluates its fallback only when there is no backend. FORWARD expands to an
// if without an else, so an else placed directly after it would attach to that inner if.
#define ANSWER(call, fallback) return _sdk ? _sdk->call : (fallback)

void OstraSdk::InitSdk(Action success, Action fail) { FORWARD(InitSdk(std::move(success), std::move(fail))); }
void OstraSdk::LoginGoogle(Fn<const std::string&, const std::string&> success, Action fail) {
    FORWARD(LoginGoogle(std::move(success), std::move(fail)));
}
void OstraSdk::Login(Action success, Action fail) { FORWARD(Login(std::move(success), std::move(fail))); }
void OstraSdk::ShowVideo(const std::string& sceneName, Action success, Action fail) {
    // Copied before the call for two reasons: the move below empties the parameters, and the
    // backend may report the result before ShowVideo returns. The outcome can come back through
    // the callbacks passed on or through OnRewardVideoCallBack, which uses these copies.
    _videoSuccess = success;
    _videoFail = fail;
    FORWARD(ShowVideo(sceneName, std::move(success), std::move(fail)));
}
bool OstraSdk::HasVideo() {
    // Written with Debug::Log and not Log, so the notice to use the newer method appears even
    // while LOG_MODE is off.
    vessa::Debug::Log("[SDK调用成功] HasVideo 已过时 请改用 GetVideoFlag");
    return GetVideoFlag();
}
// The backend keeps the Has name, so this calls its HasVideo and not the facade's method above,
// which would log the notice and call back here.
bool OstraSdk::GetVideoFlag() { ANSWER(HasVideo(), false); }
bool OstraSdk::IsClickTriggerVideo() { ANSWER(IsClickTriggerVideo(), false); }
bool OstraSdk::HasInters() {
    vessa::Debug::Log("[SDK调用成功] HasInters 已过时 请改用 GetIntersFlag");
    return GetIntersFlag();
}
bool OstraSdk::GetIntersFlag() { ANSWER(HasInters(), false); }
void OstraSdk::ShowInters(const std::string& sceneName, Action onClose) {
    // Cleared so that the show callback of an earlier ShowInterstitial does not stay paired with
    // this request.
    _interOnShow = nullptr;
    _intersClose = onClose;
    FORWARD(ShowInters(sceneName, std::move(onClose)));
}
void OstraSdk::ShowInterstitial(const std::string& sceneName, Action onShow, Action onClose) {
    _interOnShow = onShow;
    _intersClose = onClose;
    FORWARD(ShowInterstitial(sceneName, std::move(onShow), std::move(onClose)));
}
void OstraSdk::ShowBanner(BannerType bannerType) { FORWARD(ShowBanner(bannerType)); }
void OstraSdk::HideBanner() { FORWARD(HideBanner()); }
bool OstraSdk::HasBigNative() {
    vessa::Debug::Log("[SDK调用成功] HasBigNative 已过时,请改用GetBigNativeFlag");
    return GetBigNativeFlag();
}
bool OstraSdk::GetBigNativeFlag() { ANSWER(HasBigNative(), false); }
void OstraSdk::HideBigNative() { FORWARD(HideBigNative()); }
void OstraSdk::ShowBigNative() { ShowBigNative("unknown"); }
void OstraSdk::ShowBigNative(const std::string& scene) { FORWARD(ShowBigNative(scene)); }
bool OstraSdk::HasNative() { return GetNativeFlag(); }
bool OstraSdk::GetNativeFlag() { ANSWER(HasNative(), false); }
void OstraSdk::ShowNativeAd(const std::string& scene) { FORWARD(ShowNativeAd(scene)); }
void OstraSdk::HideNative() { FORWARD(HideNative()); }
void OstraSdk::ShowFloatIconAd(float posX, float posY) { FORWARD(ShowFloatIconAd(posX, posY)); }
void OstraSdk::HideFloatIcon() { FORWARD(HideFloatIcon()); }
void OstraSdk::ShowCustomAd(int32_t type, float x, float y) { FORWARD(ShowCustomAd(type, x, y)); }
void OstraSdk::HideCustomAd(int32_t type) { FORWARD(HideCustomAd(type)); }
// Turns one of nine pivots into a pair of factors from 0 to 1. The range check comes before
// forwarding, so an invalid pivot throws even when there is no backend.
void OstraSdk::ShowCustomAdPos(const std::string& sceneId, PivotType pivot, float x, float y) {
    int p = static_cast<int>(pivot);
    if (p < 0 || p > 8) throw std::invalid_argument("未处理的类型:" + std::to_string(p));
    // The pivots form a 3 by 3 grid counted row by row: the remainder is the column and the
    // quotient the row, each halved to 0, 0.5 or 1. Pivot 5 is column 2 and row 1, giving x 1 and
    // y 0.5.
    float pivotX = static_cast<float>(p % 3) / 2.f;
    float pivotY = static_cast<float>(p / 3) / 2.f;
    FORWARD(ShowCustomAdPos(sceneId, pivotX, pivotY, x, y));
}
void OstraSdk::HideCustomAdPos(const std::string& sceneId) { FORWARD(HideCustomAdPos(sceneId)); }
bool OstraSdk::GetTemplateAdFlag() { ANSWER(GetTemplateAdFlag(), false); }
void OstraSdk::ShowTemplateAd(const std::string& scene) { FORWARD(ShowTemplateAd(scene)); }
void OstraSdk::HideTemplateAd() { FORWARD(HideTemplateAd()); }
bool OstraSdk::GetNativeIconFlag() { ANSWER(GetNativeIconFlag(), false); }
void OstraSdk::ShowNativeIcon(const std::string& scene, float spx, float spy) { FORWARD(ShowNativeIcon(scene, spx, spy)); }
void OstraSdk::HideNativeIcon() { FORWARD(HideNativeIcon()); }
bool OstraSdk::GetBlockFlag() { ANSWER(GetBlockFlag(), false); }
void OstraSdk::ShowBlock(const std::string& scene) { FORWARD(ShowBlock(scene)); }
void OstraSdk::HideBlock() { FORWARD(HideBlock()); }
bool OstraSdk::GetNavigateBoxBannerFlag() { ANSWER(GetNavigateBoxBannerFlag(), false); }
void OstraSdk::ShowNavigateBoxBanner(const std::string& scene) { FORWARD(ShowNavigateBoxBanner(scene)); }
void OstraSdk::HideNavigateBoxBanner() { FORWARD(HideNavigateBoxBanner()); }
bool OstraSdk::GetPatchAdFlag() { ANSWER(GetPatchAdFlag(), false); }
void OstraSdk::ShowPatchAd(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize,
                           float widthNormalize, float heightNormalize) {
    FORWARD(ShowPatchAd(scene, type, xNormalize, yNormalize, widthNormalize, heightNormalize));
}
void OstraSdk::HidePatchAd() { FORWARD(HidePatchAd()); }
void OstraSdk::SetADLoadingState(bool isOn) { FORWARD(SetADLoadingState(isOn)); }
bool OstraSdk::IsSupportExitRetention() { ANSWER(IsSupportExitRetention(), false); }
void OstraSdk::PopUpExitRetention() { FORWARD(PopUpExitRetention()); }
bool OstraSdk::HasExit() { ANSWER(HasExit(), false); }
void OstraSdk::Exit() { FORWARD(Exit()); }
ChannelName OstraSdk::GetChannelName() { ANSWER(GetChannelName(), ChannelName::Unknown); }
bool OstraSdk::HasGameCounsel() { ANSWER(HasGameCounsel(), false); }
void OstraSdk::OpenReview() { FORWARD(OpenReview()); }
void OstraSdk::OpenNativeReview() { FORWARD(OpenNativeReview()); }
void OstraSdk::OpenStore(const std::string& pkm) { FORWARD(OpenStore(pkm)); }
std::string OstraSdk::GetNetWorkCountryIso() {
    if (!_sdk) return "";
    // The backend may have no value to give; the caller sees the empty string for that just as for
    // a missing backend.
    return _sdk->GetNetWorkCountryIso().value_or("");
}
DeviceType OstraSdk::GetDeviceType() { ANSWER(GetDeviceType(), DeviceType::UnKnown); }
NetworkType OstraSdk::GetNetworkType() { ANSWER(GetNetworkType(), NetworkType::UnKnown); }
// Uses the backend's id if it has one and the device identifier otherwise, as do the next two
// methods. Only a missing value triggers the fallback: an empty string from the backend counts as
// an id and is returned unchanged.
std::string OstraSdk::GetSDKUserID() {
    if (_sdk)
        if (auto id = _sdk->GetSDKUserID()) return *id;
    return vessa::Application::deviceUniqueIdentifier();
}
std::string OstraSdk::GetSdkUID() {
    if (_sdk)
        if (auto id = _sdk->GetSdkUID()) return *id;
    return vessa::Application::deviceUniqueIdentifier();
}
std::string OstraSdk::GetDeviceUniqueID() {
    if (_sdk)
        if (auto id = _sdk->GetDeviceUniqueID()) return *id;
    return vessa::Application::deviceUniqueIdentifier();
}
vessa::Vector2 OstraSdk::GetMiniGameScreenSize() { ANSWER(GetMiniGameScreenSize(), SdkScreen::Size()); }
bool OstraSdk::CanRecord() { ANSWER(CanRecord(), false); }
bool OstraSdk::StartRecord() { ANSWER(StartRecord(), false); }
// Without a backend this answers true, unlike StartRecord and CanRecord, so a caller that stops a
// recording that never began does not see a failure.
bool OstraSdk::StopRecord() { ANSWER(StopRecord(), true); }
float OstraSdk::GetRecordDuration() { ANSWER(GetRecordDuration(), 0.f); }
bool OstraSdk::CanShareRecord() { ANSWER(CanShareRecord(), false); }
void OstraSdk::ShareRecord(Action success, Fn<const std::string&> fail, Action cancel, const std::string& title,
                           const std::vector<std::string>& topics) {
    FORWARD(ShareRecord(std::move(success), std::move(fail), std::move(cancel), title, topics));
}
void OstraSdk::ClearRecord() { FORWARD(ClearRecord()); }
// Written out instead of using FORWARD, so that the caller hears of the failure when there is no
// backend. The callbacks are moved only in the first branch, which leaves fail intact for the
// second.
void OstraSdk::OpenCustomerService(Action success, Action fail) {
    if (_sdk) _sdk->OpenCustomerService(std::move(success), std::move(fail));
    else Call(fail);
}
bool OstraSdk::HasCustomerService() { ANSWER(HasCustomerService(), false); }
bool OstraSdk::IsSupportShortcut() { ANSWER(IsSupportShortcut(), false); }
void OstraSdk::CreateShortcut(Action success, Action fail) { FORWARD(CreateShortcut(std::move(success), std::move(fail))); }
bool OstraSdk::IsSupportCommonUse() { ANSWER(IsSupportCommonUse(), false); }
void OstraSdk::AddCommonUse(Action success, Action fail) { FORWARD(AddCommonUse(std::move(success), std::move(fail))); }
void OstraSdk::Pay(int32_t price, const std::string& productId, const std::string& productName,
                   const std::string& productDesc) {
    FORWARD(Pay(price, productId, productName, productDesc));
}
// Without a backend the request completes at once with true and an empty second argument, so
// callers have to cope with a result that holds no products.
void OstraSdk::RequestProductInfo(RequestProductInfoResult complete) {
    if (_sdk) _sdk->RequestProductInfo(std::move(complete));
    else if (complete) complete(true, {});
}
void OstraSdk::Gift(const std::string& giftCode) { FORWARD(Gift(giftCode)); }
bool OstraSdk::CanGift() { ANSWER(CanGift(), false); }

// The single exit for events: the other Track overload, DotEvent and the DoEventMultiple variants
// build a KVItems and end here, so a change meant for events in general belongs in this method.
void OstraSdk::Track(const std::string& eventName, const KVItems& items, EventLevel level) {
    FORWARD(Track(eventName, items, level));
}
void OstraSdk::Track(const std::string& eventName, const std::string& field, const SdkValue& value, EventLevel level) {
    KVItems items;
    // A value that was never set is sent as the integer 1. Only the monostate alternative counts
    // as unset; an empty string or a zero is sent as given.
    items.Add(field, std::holds_alternative<std::monostate>(value) ? SdkValue(int32_t{1}) : value);
    Track(eventName, items, level);
}
void OstraSdk::DotEvent(const std::string& eventName, const std::string& field, const std::string& value, EventLevel level) {
    Track(eventName, field, SdkValue(value), level);
}
void OstraSdk::DotEvent(const std::string& eventName, const std::string& field, int32_t value, EventLevel level) {
    Track(eventName, field, SdkValue(value), level);
}
void OstraSdk::DotEvent(const std::string& eventName, const std::string& field, float value, EventLevel level) {
    Track(eventName, field, SdkValue(value), level);
}
// Reads a flat list of alternating keys and values. Keys go through ValueText, so a key that is
// not text is converted, while values keep their type.
KVItems OstraSdk::ObjectsToKvItems(const ValueArray& keyValues) {
    KVItems items;
    // Testing i + 1 drops a last key without a value: five elements give two pairs and the fifth
    // is ignored. It also copes with an empty list, where size() - 1 would wrap around to a huge
    // number.
    for (size_t i = 0; i + 1 < keyValues.size(); i += 2) items.Add(ValueText(keyValues[i]), keyValues[i + 1]);
    return items;
}
void OstraSdk::DoEventMultiple(const std::string& eventName, const ValueArray& keyValues) {
    Track(eventName, ObjectsToKvItems(keyValues), EventLevel::Level_0);
}
void OstraSdk::DoEventMultipleWithLevel(const std::string& eventName, EventLevel level, const ValueArray& keyValues) {
    Track(eventName, ObjectsToKvItems(keyValues), level);
}
void OstraSdk::DoEventMultiple(const std::string& eventName, const KVItems& items, EventLevel level) {
    Track(eventName, items, level);
}
void OstraSdk::SetUserProperty(const ValueArray& keyValues) {
    // Tests the switch before building the items, so a disabled upload costs nothing here, but it
    // is also skipped without the log line that TrackUserProperty writes.
    if (UserPropertyIsEnable) TrackUserProperty(ObjectsToKvItems(keyValues));
}
void OstraSdk::SetUserProperty(const KVItems& items) { TrackUserProperty(items); }
// The other user property methods lead here, which makes this the one place where the switch must
// hold for uploads.
void OstraSdk::TrackUserProperty(const KVItems& items) {
    if (!UserPropertyIsEnable) {
        Log("[OstraSdk] 用户属性开关已关闭，略过上报");
        return;
    }
    FORWARD(TrackUserProperty(items));
}
void OstraSdk::TrackUserProperty(const std::string& property, const SdkValue& value) {
    KVItems items;
    items.Add(property, value);
    TrackUserProperty(items);
}
void OstraSdk::UmaTrackEvent(const std::string& eventId) { FORWARD(UmaTrackEvent(eventId)); }
void OstraSdk::UmaTrackEvent(const std::string& eventId, const ValueArray& keyValues) {
    FORWARD(UmaTrackEvent(eventId, keyValues));
}

void OstraSdk::Share(Action success, Fn<int32_t, const std::string&> fail) {
    // The nullopt tells the backend that no value was given for its first parameter, since this
    // overload has none to pass.
    FORWARD(Share(std::nullopt, std::move(success), std::move(fail)));
}
void OstraSdk::ShareApp(const std::string& title, const std::string& imageUrl, Action success) {
    ShareApp(title, imageUrl, "", std::move(success));
}
void OstraSdk::ShareApp(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId, Action result) {
    FORWARD(ShareApp(title, imageUrl, imageUrlId, std::move(result)));
}
void OstraSdk::SetShareStyle(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId) {
    FORWARD(SetShareStyle(title, imageUrl, imageUrlId));
}
void OstraSdk::ShareAppWithQuery(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                                 const std::string& query, Action success) {
    FORWARD(ShareAppWithQuery(title, imageUrl, imageUrlId, query, std::move(success)));
}
void OstraSdk::ShareAppWithTask(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                                const std::string& taskId, const std::string& ext, Action success) {
    FORWARD(ShareAppWithTask(title, imageUrl, imageUrlId, taskId, ext, std::move(success)));
}
// Never returns null. A missing backend and a backend that has no button to offer both give a
// SimpleWXGameClubBtn, so callers can use the result without a check.
std::shared_ptr<IWXGameClubBtn> OstraSdk::CreateWXGameClubButton(int32_t left, int32_t top, int32_t width,
                                                                 int32_t height, const std::string& imageUrl) {
    std::shared_ptr<IWXGameClubBtn> btn;
    if (_sdk) btn = _sdk->CreateWXGameClubButton(left, top, width, height, imageUrl);
    return btn ? btn : std::make_shared<SimpleWXGameClubBtn>();
}
void OstraSdk::GetWxGameClubData(const std::vector<std::pair<int64_t, std::string>>& dataTypeList,
                                 Fn<const std::optional<std::vector<GameClubDataByType>>&> success,
                                 Fn<const std::string&> fail) {
    if (_sdk) _sdk->GetWxGameClubData(dataTypeList, std::move(success), std::move(fail));
    else if (fail) fail("no support");
}
// Requests a single data type and delivers only its value. For type 4, a reply with entries of
// types 1 and 4 delivers the value of the second. A failed request, a reply without data and a
// reply without the type all end in fail, the last two with texts of their own. The callbacks are
// copied because both the reply handler and the request need fail.
void OstraSdk::AskClubData(int64_t type, Fn<int64_t> success, Fn<const std::string&> fail) {
    GetWxGameClubData(
        {{type, ""}},
        [type, success, fail](const std::optional<std::vector<GameClubDataByType>>& data) {
            if (!data) {
                if (fail) fail("返回数据为null");
                return;
            }
            for (auto& e : *data)
                if (e.dataType == type) {
                    if (success) success(e.value);
                    // Returns at the first match, so success runs once even when the reply repeats
                    // a type.
                    return;
                }
            if (fail) fail("找不到匹配数据");
        },
        fail);
}
void OstraSdk::GetWxGameClubDataJoinTime(Fn<int64_t> success, Fn<const std::string&> fail) { AskClubData(1, success, fail); }
void OstraSdk::GetWxGameClubDataPostLikeNumber(Fn<int64_t> success, Fn<const std::string&> fail) {
    AskClubData(4, success, fail);
}
void OstraSdk::GetWxGameClubDataPostPublishNumber(Fn<int64_t> success, Fn<const std::string&> fail) {
    AskClubData(6, success, fail);
}
void OstraSdk::UploadShareTask(const std::string& taskId, const std::string& fromUid, const std::string& ext,
                               Action success, Fn<const std::string&> fail) {
    if (_sdk) _sdk->UploadShareTask(taskId, fromUid, ext, std::move(success), std::move(fail));
    else if (fail) fail("not support");
}
void OstraSdk::GetShareTaskDetail(const std::string& taskId, Fn<const std::vector<ShareTaskDetailInfo>&> success,
                                  Fn<const std::string&> fail) {
    if (_sdk) _sdk->GetShareTaskDetail(taskId, std::move(success), std::move(fail));
    else if (fail) fail("not support");
}
void OstraSdk::GetRankData(const RankData& rankData, Fn<const std::vector<RankResponseInfo>&> success,
                           Fn<const std::string&> fail) {
    FORWARD(GetRankData(rankData, std::move(success), std::move(fail)));
}
// Copies just these four fields into fresh records, keeping order and count. A field added to
// RankResponseInfo has to be added here too, or it comes out with its default value.
std::vector<RankResponseInfo> OstraSdk::ConvertToRankData(const std::vector<RankResponseInfo>& responseInfos) {
    std::vector<RankResponseInfo> out;
    for (auto& r : responseInfos) {
        RankResponseInfo c;
        c.rankId = r.rankId;
        c.score = r.score;
        c.extra = r.extra;
        c.userId = r.userId;
        out.push_back(c);
    }
    return out;
}
void OstraSdk::UploadUserRankData(const UpScore& upScore, Action success, Fn<const std::string&> fail) {
    FORWARD(UploadUserRankData(upScore, std::move(success), std::move(fail)));
}
void OstraSdk::PlayMiniGameBgm(const std::string& url) { FORWARD(PlayMiniGameBgm(url)); }
void OstraSdk::StopMiniGameBgm() { FORWARD(StopMiniGameBgm()); }
int32_t OstraSdk::ShowToast(const std::string& text, bool blocksRaycasts, float duration) {
    if (_sdk) return _sdk->ShowToast(text, blocksRaycasts, duration);
    // The built-in toast takes no blocksRaycasts, so that argument has an effect only if a backend
    // uses it.
    return ToastGUI::Instance()->ShowToast(text, duration);
}
// The fallback follows the build's own setting and not a fixed false, so an overseas build is
// still recognised when binding has failed.
bool OstraSdk::IsSeaApp() { ANSWER(IsSeaApp(), CommonTool::IsSeaApp()); }
bool OstraSdk::HasMoreGame() { ANSWER(HasMoreGame(), false); }
void OstraSdk::OpenMoreGame() { FORWARD(OpenMoreGame()); }
void OstraSdk::MPush_ReqItems(const std::string& planId, int32_t count, Fn<const MPushReqItemsData&> success,
                              Fn<const std::string&> fail) {
    FORWARD(MPush_ReqItems(planId, count, std::move(success), std::move(fail)));
}
void OstraSdk::MPush_ClickItem(const MPushContent& content, Action success, Fn<const std::string&> fail) {
    FORWARD(MPush_ClickItem(content, std::move(success), std::move(fail)));
}
void OstraSdk::PavoApi_User(const std::string& route, const SdkValue& body, Fn<const PavoApiResponse<>&> response,
                            Fn<const std::string&> fail) {
    FORWARD(PavoApi_User(route, body, std::move(response), std::move(fail)));
}
bool OstraSdk::GetSpecialGameSwitch() { ANSWER(GetSpecialGameSwitch(), false); }
bool OstraSdk::IsEnterFromSidebar() { ANSWER(IsEnterFromSidebar(), false); }
bool OstraSdk::IsSupportSidebar() { ANSWER(IsSupportSidebar(), false); }
void OstraSdk::NavigateToSidebar(Action success, Fn<const std::string&> fail) {
    FORWARD(NavigateToSidebar(std::move(success), std::move(fail)));
}
bool OstraSdk::CanShareVideoToRank() { ANSWER(CanShareVideoToRank(), false); }
void OstraSdk::ShareVideoToRank(const std::string& title, const std::string& desc, const std::string& tag,
                                const std::vector<std::string>& topics, Fn<const ShareAppSuccessResult&> success,
                                Fn<const std::string&> fail, Action cancel) {
    FORWARD(ShareVideoToRank(title, desc, tag, topics, std::move(success), std::move(fail), std::move(cancel)));
}
void OstraSdk::RequestVideoLikeRank(const std::string& tag, Fn<const OstraHttpModel::VideoRankRsp&> success,
                                    Fn<const std::string&> fail, int32_t numOfTop, OstraHttpModel::RankType rankType,
                                    bool showToast) {
    FORWARD(RequestVideoLikeRank(tag, std::move(success), std::move(fail), numOfTop, rankType, showToast));
}
void OstraSdk::RequestVideoTimeRank(const std::string& tag, Fn<const OstraHttpModel::VideoRankRsp&> success,
                                    Fn<const std::string&> fail, int32_t numOfTop, bool showToast) {
    FORWARD(RequestVideoTimeRank(tag, std::move(success), std::move(fail), numOfTop, showToast));
}
void OstraSdk::NavigateToVideoView(const std::string& videoId, Action success, Action fail, Action complete) {
    FORWARD(NavigateToVideoView(videoId, std::move(success), std::move(fail), std::move(complete)));
}
void OstraSdk::SkipSubscribePage() {
    Log("[SDK调用成功] SkipSubscribePage");
    FORWARD(SkipSubscribePage());
}
std::vector<std::string> OstraSdk::GetAAAndroidBundleFiles() {
    // Without a backend the asset directory is listed here and reduced to bundle names, using
    // BaseSdk's static helpers that need no instance.
    ANSWER(GetAAAndroidBundleFiles(), BaseSdk::BundleFileNames(BaseSdk::ListAndroidAssets("aa/Android")));
}
std::vector<std::string> OstraSdk::GetAndroidAssetsFiles(const std::string& dir) {
    ANSWER(GetAndroidAssetsFiles(dir), BaseSdk::ListAndroidAssets(dir));
}
void OstraSdk::ShowPrivacy() { FORWARD(ShowPrivacy()); }
bool OstraSdk::IsEURegion() { ANSWER(IsEURegion(), false); }
bool OstraSdk::IsSupportPrivacyBtn() { ANSWER(IsSupportPrivacyBtn(), false); }
void OstraSdk::PhoneVibrate(const std::string& type) { FORWARD(PhoneVibrate(type)); }
DeviceInfo OstraSdk::GetDeviceInfo() {
    if (_sdk) return _sdk->GetDeviceInfo();
    // Without a backend only GAID is filled, with the device identifier in its place; the other
    // fields keep their defaults.
    DeviceInfo info;
    info.GAID = vessa::Application::deviceUniqueIdentifier();
    return info;
}

// These twelve reach the backend directly; when the start failed and there is none they answer
// like the other operations without a backend instead of failing.
void OstraSdk::OpenWifiSettings() { FORWARD(OpenWifiSettings()); }
void OstraSdk::OpenPhoneSettings() { FORWARD(OpenPhoneSettings()); }
void OstraSdk::GetGameJson(const std::string& matchVersion, Fn<const std::string&> onDataReceived) {
    FORWARD(GetGameJson(matchVersion, std::move(onDataReceived)));
}
void OstraSdk::GetFeatureWhitelist(Fn<const std::vector<std::string>&> success, Action fail) {
    if (_sdk) _sdk->GetFeatureWhitelist(std::move(success), std::move(fail));
    else Call(fail);
}
void OstraSdk::SetImRankData(const ImRankData& imRankData, Fn<bool, const std::string&> action) {
    if (_sdk) _sdk->SetImRankData(imRankData, std::move(action));
    else if (action) action(false, "no support");
}
void OstraSdk::ShowImRankList(const ImRankListInfo& imRankListInfo, Fn<bool, const std::string&> action) {
    if (_sdk) _sdk->ShowImRankList(imRankListInfo, std::move(action));
    else if (action) action(false, "no support");
}
// Without a backend the action gets two empty strings, so the caller is answered but has to
// recognise an empty result as no delivery.
void OstraSdk::RequestAssetDelivery(const std::string& packName, Fn<const std::string&, const std::string&> action) {
    if (_sdk) _sdk->RequestAssetDelivery(packName, std::move(action));
    else if (action) action("", "");
}
std::string OstraSdk::GetAssetPath(const std::string& packName) { ANSWER(GetAssetPath(packName), std::string()); }
void OstraSdk::RemovePack(const std::string& packName) { FORWARD(RemovePack(packName)); }
void OstraSdk::CancelPack(const std::string& packName) { FORWARD(CancelPack(packName)); }
void OstraSdk::GetSubsidyInfo(Fn<const SubsidyInfoResult&> success, Fn<const std::string&> fail) {
    if (_sdk) _sdk->GetSubsidyInfo(std::move(success), std::move(fail));
    else if (fail) fail("not support");
}
SafeRect OstraSdk::GetSafeArea() { ANSWER(GetSafeArea(), SdkScreen::SafeArea()); }

// ---- cloud archive ------------------------------------------------------------------------

void OstraSdk::CloudArchive_Initialize(Action success, Fn<const std::string&> fail) {
    if (UseLocalHostCloudArchiveServer()) Call(success);
    else FORWARD(CloudArchive_Initialize(std::move(success), std::move(fail)));
}
void OstraSdk::CloudArchive_GetKeys(Fn<const CloudArchiveGetKeysResult&> success, Fn<const std::string&> fail) {
    if (UseLocalHostCloudArchiveServer()) {
        // The server is a separate component, so its reference is tested on each use. If it is
        // gone, neither callback runs; the call is not passed on to the backend, which is marked
        // as having no archive.
        if (auto* s = _localHostCloudArchiveServer.get()) s->GetKeys(std::move(success), std::move(fail));
    } else FORWARD(CloudArchive_GetKeys(std::move(success), std::move(fail)));
}
void OstraSdk::CloudArchive_GetData(const std::string& key, Fn<const CloudArchiveGetDateResult&> success,
                                    Fn<const std::string&> fail) {
    if (UseLocalHostCloudArchiveServer()) {
        if (auto* s = _localHostCloudArchiveServer.get()) s->GetData(key, std::move(success), std::move(fail));
    } else FORWARD(CloudArchive_GetData(key, std::move(success), std::move(fail)));
}
void OstraSdk::CloudArchive_SetData(const std::string& key, int64_t version, const std::string& content) {
    if (UseLocalHostCloudArchiveServer()) {
        // The local server writes the entry to player preferences within this call. An upload is
        // therefore not needed to keep the data on a channel that uses it.
        if (auto* s = _localHostCloudArchiveServer.get()) s->SetData(key, version, content);
    } else FORWARD(CloudArchive_SetData(key, version, content));
}
void OstraSdk::CloudArchive_UploadSync() {
    if (UseLocalHostCloudArchiveServer()) {
        if (auto* s = _localHostCloudArchiveServer.get()) s->UploadSync();
    } else FORWARD(CloudArchive_UploadSync());
}

// ---- network ----------------------------------------------------------------------------

ZHttpClient* OstraSdk::GetZHttpClient() {
    if (!_httpClient) {
        ZHttpClient* c = ZHttpClient::CreateInstance();
        vessa::Object::DontDestroyOnLoad(&c->figment());
        _httpClient = c;
    }
    return _httpClient.get();
}
// Falls back to the facade's own client, so requests still go out after a failed binding. HttpApi
// depends on this, because it sends its requests through this method.
void OstraSdk::HttpGet(const std::string& url, Fn<const HttpGetSuccessResult&> success, Fn<const std::string&> fail,
                       const HeaderMap& header, int32_t timeOut) {
    if (_sdk) _sdk->HttpGet(url, std::move(success), std::move(fail), header, timeOut);
    else GetZHttpClient()->Get(url, std::move(success), std::move(fail), header, timeOut);
}
void OstraSdk::HttpPost(const std::string& url, const std::string& data, Fn<const HttpPostSuccessResult&> success,
                        Fn<const std::string&> fail, const HeaderMap& header, int32_t timeOut) {
    if (_sdk) _sdk->HttpPost(url, data, std::move(success), std::move(fail), header, timeOut);
    else GetZHttpClient()->Post(url, data, std::move(success), std::move(fail), header, timeOut);
}
void OstraSdk::GetNTP(Fn<int64_t> success, Fn<const std::string&> fail) {
    if (_sdk) _sdk->GetNTP(std::move(success), std::move(fail));
    else HttpApi::GetNTP(std::move(success), std::move(fail));
}
void OstraSdk::GetIp(Fn<const std::string&> success, Fn<const std::string&> fail) {
    if (_sdk) {
        _sdk->GetIp(std::move(success), std::move(fail));
        return;
    }
    HttpApi::GetIp(
        [success](const std::string& ip) {
            // HttpApi delivers an empty address for overseas builds; here it becomes the loopback
            // address, so callers do not get an empty string. A backend's answer is passed on
            // without this replacement.
            if (success) success(ip.empty() ? "127.0.0.1" : ip);
        },
        std::move(fail));
}
// Without a backend this takes two requests in turn: the client's address, then the region
// belonging to it. Either one can end in the same fail. Overseas builds get the fixed record
// without any request.
void OstraSdk::GetArea(Fn<const AreaData&> success, Fn<const std::string&> fail) {
    if (_sdk) {
        _sdk->GetArea(std::move(success), std::move(fail));
        return;
    }
    if (CommonTool::IsSeaApp()) {
        if (success) success(OverseasArea());
        return;
    }
    // The address may arrive after the facade has gone, so the callback holds a checked reference
    // in place of this. In that case it stops, and neither success nor fail is run.
    vessa::Ref<OstraSdk> self(this);
    GetIp(
        [self, success, fail](const std::string& ip) {
            if (!self) return;
            self->HttpGet(
                GeolocationUrl(ip), [success, fail](const HttpGetSuccessResult& r) { DeliverArea(r.Data, success, fail); },
                fail, {}, 60);
        },
        fail);
}
// Delivers the backend's configuration, or the empty string when the time runs out first. Callers
// cannot tell a time-out from an empty reply or from a missing backend, which answers the same way
// at once and without starting a timer.
void OstraSdk::RequestRemoteConfig(Fn<const std::string&> complete, float timeOut) {
    if (!_sdk) {
        if (complete) complete("");
        return;
    }
    // The reply and the timer share this one handler. The timer is not cancelled when the reply
    // arrives, so Invoke can be called twice, and what a second call does is decided by
    // ActionHandlerT.
    auto handler = std::make_shared<ActionHandlerT<std::string>>([complete](std::string s) {
        if (complete) complete(s);
    });
    _sdk->RequestRemoteConfig([handler](const std::string& reply) { handler->Invoke(reply, true); });
    WaitTo(timeOut, [handler] { handler->Invoke("", true); });
}
void OstraSdk::WaitTo(float time, Action callback) { StartRoutine(WaitToRoutine(time, std::move(callback))); }
// Takes the callback by value, because the routine is suspended long after the caller's own copy
// may have gone.
vessa::Routine OstraSdk::WaitToRoutine(float time, Action callback) {
    // At least one frame passes first, so the callback does not run inside WaitTo, even for a time
    // of zero.
    co_await vessa::WaitForNextFrame{};
    // The frame already waited is taken off the rest: 2 seconds with a frame of 0.02 leaves 1.98.
    // A time no longer than one frame, or a negative one, adds no further wait.
    if (time > vessa::Engine::FrameDelta()) co_await vessa::WaitForSeconds(time - vessa::Engine::FrameDelta());
    Call(callback);
}
// Whole seconds since the Unix epoch by the device's clock, which the user can change. GetNTP is
// the source for the server's time.
int64_t OstraSdk::TimeStampNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}
// Appends the current second, so "cfg.json" becomes "cfg.json?=1700000000". The address differs
// from one second to the next, which keeps a cache that goes by the full address from returning an
// older copy.
std::string OstraSdk::GetUrl(const std::string& url) { return url + "?=" + std::to_string(TimeStampNow()); }
void OstraSdk::LoadCdnConfig(const std::string& url, Fn<const vessa::json::OrderedMap<std::string, SdkValue>&> complete,
                             int32_t timeOut) {
    StartRoutine(LoadCdnConfigRoutine(url, std::move(complete), timeOut));
}
// The url is taken by value although LoadCdnConfig receives a reference: the routine can continue
// after that call has returned, when the caller's string may no longer exist.
vessa::Routine OstraSdk::LoadCdnConfigRoutine(std::string url,
                                              Fn<const vessa::json::OrderedMap<std::string, SdkValue>&> complete,
                                              int32_t timeOut) {
    ZJsonObject result;
    auto request = vessa::WebRequest::Get(GetUrl(url));
    // Zero or a negative value leaves the request's own time limit in place.
    if (timeOut > 0) request->SetTimeout(timeOut);
    request->Send();
    while (!request->isDone()) co_await vessa::WaitForNextFrame{};
    if (request->result() != vessa::WebRequest::Result::Success) {
        Log("load config error");
    } else {
        try {
            result = ZJsonObject::FromJson(request->text());
            Log("load config done");
        } catch (const std::exception& e) {
            result.clear();  // an unreadable configuration gives the empty map
            Log(std::string("load config error: ") + e.what());
        }
    }
    // Reached on each of the three outcomes, so the caller is answered once in any case. A failed
    // request and an unreadable text both give an empty map, and only the log tells them apart.
    if (complete) complete(result);
}

}  // namespace Ostra

VESSA_COMPONENT(Ostra::OstraSdk, "Ostra.OstraSdk")
