#pragma once
// The backend of the Google-store channel: every operation calls the publisher's Android-side SDK
// on the current activity (ads through its ad bridge), and the replies that arrive later at
// "(qusdk_callback)" complete the callbacks kept for them, one slot per kind of request.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "sdk/backends/google/TarnAdBridge.h"
#include "sdk/backends/google/TarnCloudArchiveManager.h"
#include "sdk/backends/google/TarnGoogleCallback.h"
#include "sdk/backends/google/TarnGoogleResults.h"
#include "sdk/core/AndroidVessaPlayerInstance.h"
#include "sdk/core/BaseSdk.h"
#include "sdk/core/SdkListeners.h"

namespace Ostra {

class TarnGoogleSdk : public BaseSdk {
public:
    static constexpr const char* NAME_ACTION = "action";
    static constexpr const char* NAME_TIME_STAMP_MS = "time_stamp_ms";
    static constexpr const char* NAME_ENGINE_TIME = "engine_time_since_start";

    // The shape of the Android side's device-information answer.
    struct DeviceInfoData {
        std::string gaid;
    };

    TarnGoogleSdk() = default;
    ~TarnGoogleSdk() override;

    std::unique_ptr<AndroidVessaPlayerInstance> VessaPlayerJava;

    void OnCreate() override;
    void InitSdk(Action success, Action fail) override;
    void LoginGoogle(Fn<const std::string&, const std::string&> success, Action fail) override;
    void Login(Action success, Action fail) override;

    // ---- ads ----
    void ShowVideo(const std::string& sceneName, Action success, Action fail) override;
    bool HasVideo() override;
    bool HasInters() override;
    void ShowInters(const std::string& sceneName, Action onClose) override;
    void ShowInterstitial(const std::string& sceneName, Action onShow, Action onClose) override;
    void ShowBanner(BannerType bannerType) override;
    void HideBanner() override;
    bool HasBigNative() override;
    void HideBigNative() override;
    void ShowBigNative(const std::string& scene) override;
    bool HasNative() override;
    void ShowNativeAd(const std::string& scene) override;
    void HideNative() override;
    bool GetTemplateAdFlag() override;
    void ShowTemplateAd(const std::string& scene) override;
    void HideTemplateAd() override;
    bool GetPatchAdFlag() override;
    void ShowPatchAd(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize, float widthNormalize,
                     float heightNormalize) override;
    void HidePatchAd() override;

    // ---- stores, identity, device ----
    void OpenReview() override;
    void OpenNativeReview() override;
    void OpenStore(const std::string& pkm) override;
    NetworkType GetNetworkType() override;
    void Pay(int32_t price, const std::string& productId, const std::string& productName,
             const std::string& productDesc) override;
    void RequestProductInfo(RequestProductInfoResult complete) override;
    void TrackUserProperty(const KVItems& items) override;
    void Track(const std::string& eventName, const KVItems& items, EventLevel level) override;
    void RequestRemoteConfig(Fn<const std::string&> callback) override;
    void SkipSubscribePage() override;
    void ShowPrivacy() override;
    bool IsEURegion() override;
    bool IsSupportPrivacyBtn() override;
    void OpenWifiSettings() override;
    void OpenPhoneSettings() override;
    void PhoneVibrate(const std::string& type) override;
    DeviceInfo GetDeviceInfo() override;

    static void Log(const std::string& content);
    void TrackOstraSdkEvent(const std::string& eventName);
    static double GetTimeStampNow();

    // ---- reply handlers ----
    void OnLoginResult(const TarnLoginResult* result);
    void OnSilentlyLoginResult(const TarnLoginResult* result);
    static bool IsLoginFailed(const TarnLoginResult& result);
    void OnPayResult(const TarnPayResult& result);
    void OnProductInfoResult(bool success);
    // The product list the Android side holds; none for the JSON literal null, an empty list for
    // text that cannot be read.
    std::optional<std::vector<ProductInfo>> GetProductInfoArray();
    void OnRemoteConfigResult(const std::string& config);
    void OnArchiveResult(const TarnGameResult& result);
    void OnFetchPadResult(const std::string& code, const std::string& data);
    void OnAdResult(const TarnAdResult& result);

    // ---- the cloud archive in the device snapshot, and asset packs (TarnGoogleSdkStorage.cpp) ----
    void CloudArchive_GetKeys(Fn<const CloudArchiveGetKeysResult&> success, Fn<const std::string&> fail) override;
    void CloudArchive_GetData(const std::string& key, Fn<const CloudArchiveGetDateResult&> success,
                              Fn<const std::string&> fail) override;
    void CloudArchive_SetData(const std::string& key, int64_t version, const std::string& content) override;
    void RequestAssetDelivery(const std::string& packName, Fn<const std::string&, const std::string&> action) override;
    std::string GetAssetPath(const std::string& packName) override;
    void RemovePack(const std::string& packName) override;
    void CancelPack(const std::string& packName) override;
    void LoadCloudArchive();
    void SaveCloudArchive(const std::string& data);
    // Copies every file of a delivered pack's "/assets" folder under `to`, skipping files already
    // there with the same MD5 digest; each copy lands whole (temporary file, then rename).
    void CopyFolderIfNoExistsOrMD5NoMatch(const std::string& from, const std::string& to);
    static bool PadFileIsMatch(const std::string& filePath1, const std::string& filePath2);
    TarnCloudArchiveManager* cloudArchiveManager() const { return _cloudArchiveManager.get(); }

    // The activity's "track" payload and the "trackUserSet" map: 32/64-bit floats, 64/32-bit
    // signed and 16/32-bit unsigned integers stay numbers; anything else becomes its text (a
    // boolean "True" or "False", a 16-bit signed integer its decimal text); an empty value is 1.
    static vessa::json::Value ConvertItems(const KVItems& items);
    // A Google advertising id fit to name the player's save files.
    static bool IsUsableUserId(const std::string& id);

    TarnGoogleCallback* callback() const { return _callback.get(); }

private:
    // The ad bridge, created at the first ad operation that needs it; null (the error logged)
    // while the Android side has none, so the next operation tries again.
    TarnAdBridge* AdBridge();
    void CallBridge(const std::string& method, const vessa::HostArgs& params = {});
    bool QueryBridge(const std::string& method);

    vessa::Ref<TarnGoogleCallback> _callback;
    Fn<const std::string&, const std::string&> _loginGoogleSuccess;
    Action _loginSuccess;
    Action _loginFail;
    Fn<bool> _onVideoDelegate;
    std::unique_ptr<TarnAdBridge> _tarnAdBridge;
    Fn<const std::string&> _remoteConfigResult;
    RequestProductInfoResult _requestProductInfoResult;
    IADResultHandlerInvoker* _bannerInvoker = nullptr;
    IADResultHandlerInvoker* _intersInvoker = nullptr;
    IADResultHandlerInvoker* _videoInvoker = nullptr;
    IADResultHandlerInvoker* _bigNativeInvoker = nullptr;
    bool _videoRewardFag = false;
    // Whether the current ShowVideo has reported its outcome: one video pays or fails once.
    bool _videoOutcomeReported = false;
    Action _intersShowDelegate;
    std::optional<std::vector<ProductInfo>> _cacheProducts;
    Action _intersCloseDelegate;
    Fn<const std::string&, const std::string&> _requestAssetDeliveryResult;
    std::optional<DeviceInfo> _deviceInfo;
    std::unique_ptr<TarnCloudArchiveManager> _cloudArchiveManager;
};

}  // namespace Ostra

VESSA_FIELDS(Ostra::TarnGoogleSdk::DeviceInfoData, (gaid))
