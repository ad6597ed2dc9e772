#pragma once
// The abstract backend behind the SDK facade: one overridable operation per platform service,
// each with a neutral default (an SDK log line, then false, zero, an empty value, or the callback
// the service allows). A channel's backend supplies OnCreate and InitSdk and overrides what its
// platform provides.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/json/Json.h"
#include "engine/reflect/Reflect.h"
#include "sdk/core/SdkTypes.h"

namespace Ostra {

class ZHttpClient;

using Action = std::function<void()>;
template <class... A> using Fn = std::function<void(A...)>;
using HeaderMap = vessa::json::OrderedMap<std::string, std::string>;
using ValueArray = std::vector<SdkValue>;
using ValueMap = vessa::json::OrderedMap<std::string, SdkValue>;

struct SafeRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// The screen as the SDK layer sees it (pixels): the engine's screen size, and a safe area that
// defaults to the whole screen.
class SdkScreen {
public:
    static vessa::Vector2 Size();
    static void SetSize(float width, float height);
    static SafeRect SafeArea();
    static void SetSafeArea(SafeRect r);
    static void Reset();
};

// Text forms used in log lines.
std::string VectorText(vessa::Vector2 v);
std::string RectText(const SafeRect& r);
// "{0} and {1}" filled with the given texts.
std::string Format(std::string_view pattern, std::initializer_list<std::string> args);

class BaseSdk : public vessa::reflect::Dynamic {
public:
    BaseSdk() = default;
    ~BaseSdk() override;

    // Stores the listener pair, then runs the backend's own OnCreate().
    void OnCreate(std::shared_ptr<BaskSdkListener> sdkListener);
    // The backend's HTTP client, created on first need and kept across scene loads.
    ZHttpClient* GetZHttpClient();

    std::shared_ptr<BaskSdkListener> SdkListener;

    /* 1 */ virtual void OnCreate() = 0;
    /* 2 */ virtual void InitSdk(Action success, Action fail) = 0;
    /* 3 */ virtual void LoginGoogle(Fn<const std::string&, const std::string&> success, Action fail);
    /* 4 */ virtual void Login(Action success, Action fail);
    /* 5 */ virtual void ShowVideo(const std::string& sceneName, Action success, Action fail);
    /* 6 */ virtual bool HasVideo();
    /* 7 */ virtual bool IsClickTriggerVideo();
    /* 8 */ virtual bool HasInters();
    /* 9 */ virtual void ShowInters(const std::string& scene, Action onClose);
    /* 10 */ virtual void ShowInterstitial(const std::string& sceneName, Action onShow, Action onClose);
    /* 11 */ virtual void ShowBanner(BannerType bannerType);
    /* 12 */ virtual void HideBanner();
    /* 13 */ virtual bool HasBigNative();
    /* 14 */ virtual void HideBigNative();
    /* 15 */ virtual void ShowBigNative(const std::string& scene);
    /* 16 */ virtual bool HasNative();
    /* 17 */ virtual void ShowNativeAd(const std::string& scene);
    /* 18 */ virtual void HideNative();
    /* 19 */ virtual void ShowFloatIconAd(float posX, float posY);
    /* 20 */ virtual void HideFloatIcon();
    /* 21 */ virtual void ShowCustomAd(int32_t type, float x, float y);
    /* 22 */ virtual void HideCustomAd(int32_t type);
    /* 23 */ virtual void ShowCustomAdPos(const std::string& sceneId, float pivotX, float pivotY, float x, float y);
    /* 24 */ virtual void HideCustomAdPos(const std::string& sceneId);
    /* 25 */ virtual bool GetTemplateAdFlag();
    /* 26 */ virtual void ShowTemplateAd(const std::string& scene);
    /* 27 */ virtual void HideTemplateAd();
    /* 28 */ virtual bool GetNativeIconFlag();
    /* 29 */ virtual void ShowNativeIcon(const std::string& scene, float spx, float spy);
    /* 30 */ virtual void HideNativeIcon();
    /* 31 */ virtual bool GetBlockFlag();
    /* 32 */ virtual void ShowBlock(const std::string& scene);
    /* 33 */ virtual void HideBlock();
    /* 34 */ virtual bool GetNavigateBoxBannerFlag();
    /* 35 */ virtual void ShowNavigateBoxBanner(const std::string& scene);
    /* 36 */ virtual void HideNavigateBoxBanner();
    /* 37 */ virtual bool GetPatchAdFlag();
    /* 38 */ virtual void ShowPatchAd(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize,
                                      float widthNormalize, float heightNormalize);
    /* 39 */ virtual void HidePatchAd();
    /* 40 */ virtual void SetADLoadingState(bool isOn);
    /* 41 */ virtual bool IsSupportExitRetention();
    /* 42 */ virtual void PopUpExitRetention();
    /* 43 */ virtual bool HasExit();
    /* 44 */ virtual void Exit();
    /* 45 */ virtual ChannelName GetChannelName();
    /* 46 */ virtual bool HasGameCounsel();
    /* 47 */ virtual void OpenReview();
    /* 48 */ virtual void OpenNativeReview();
    /* 49 */ virtual void OpenStore(const std::string& pkm);
    /* 50 */ virtual std::optional<std::string> GetNetWorkCountryIso();
    /* 51 */ virtual DeviceType GetDeviceType();
    /* 52 */ virtual NetworkType GetNetworkType();
    /* 53 */ virtual std::optional<std::string> GetSDKUserID();
    /* 54 */ virtual std::optional<std::string> GetSdkUID();
    /* 55 */ virtual std::optional<std::string> GetDeviceUniqueID();
    /* 56 */ virtual vessa::Vector2 GetMiniGameScreenSize();
    /* 57 */ virtual bool CanRecord();
    /* 58 */ virtual bool StartRecord();
    /* 59 */ virtual bool StopRecord();
    /* 60 */ virtual float GetRecordDuration();
    /* 61 */ virtual bool CanShareRecord();
    /* 62 */ virtual void ShareRecord(Action success, Fn<const std::string&> fail, Action cancel,
                                      const std::string& title, const std::vector<std::string>& topics);
    /* 63 */ virtual void ClearRecord();
    /* 64 */ virtual void OpenCustomerService(Action success, Action fail);
    /* 65 */ virtual bool HasCustomerService();
    /* 66 */ virtual bool IsSupportShortcut();
    /* 67 */ virtual void CreateShortcut(Action success, Action fail);
    /* 68 */ virtual bool IsSupportCommonUse();
    /* 69 */ virtual void AddCommonUse(Action success, Action fail);
    /* 70 */ virtual void Pay(int32_t price, const std::string& productId, const std::string& productName,
                              const std::string& productDesc);
    /* 71 */ virtual void RequestProductInfo(RequestProductInfoResult complete);
    /* 72 */ virtual void Gift(const std::string& giftCode);
    /* 73 */ virtual bool CanGift();
    /* 74 */ virtual void DotEvent(const std::string& eventName, const std::string& field, const std::string& value,
                                   EventLevel level);
    /* 75 */ virtual void DotEvent(const std::string& eventName, const std::string& field, int32_t value, EventLevel level);
    /* 76 */ virtual void DotEvent(const std::string& eventName, const std::string& field, float value, EventLevel level);
    /* 77 */ virtual void DoEventMultipleWithLevel(const std::string& eventName, EventLevel level, const ValueArray& keyValues);
    /* 78 */ virtual void DoEventMultiple(const std::string& eventName, const ValueArray& keyValues);
    /* 79 */ virtual void DoEventMultiple(const std::string& eventName, const KVItems& items, EventLevel level);
    /* 80 */ virtual void SetUserProperty(const ValueArray& data);
    /* 81 */ virtual void SetUserProperty(const KVItems& items);
    /* 82 */ virtual void TrackUserProperty(const KVItems& items);
    /* 83 */ virtual void Track(const std::string& eventName, const KVItems& items, EventLevel level);
    /* 84 */ virtual void Share(const std::optional<ValueMap>& dictionary, Action success,
                                Fn<int32_t, const std::string&> fail);
    /* 85 */ virtual void ShareApp(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                                   Action result);
    /* 86 */ virtual void SetShareStyle(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId);
    /* 87 */ virtual void ShareAppWithQuery(const std::string& title, const std::string& imageUrl,
                                            const std::string& imageUrlId, const std::string& query, Action success);
    /* 88 */ virtual void ShareAppWithTask(const std::string& title, const std::string& imageUrl,
                                           const std::string& imageUrlId, const std::string& taskId,
                                           const std::string& ext, Action success);
    /* 89 */ virtual std::shared_ptr<IWXGameClubBtn> CreateWXGameClubButton(int32_t left, int32_t top, int32_t width,
                                                                             int32_t height, const std::string& imageUrl);
    /* 90 */ virtual void GetWxGameClubData(const std::vector<std::pair<int64_t, std::string>>& dataTypeList,
                                            Fn<const std::optional<std::vector<GameClubDataByType>>&> success,
                                            Fn<const std::string&> fail);
    /* 91 */ virtual void UploadShareTask(const std::string& taskId, const std::string& fromUid, const std::string& ext,
                                          Action success, Fn<const std::string&> fail);
    /* 92 */ virtual void GetShareTaskDetail(const std::string& taskId, Fn<const std::vector<ShareTaskDetailInfo>&> success,
                                             Fn<const std::string&> fail);
    /* 93 */ virtual void GetRankData(const RankData& rankData, Fn<const std::vector<RankResponseInfo>&> success,
                                      Fn<const std::string&> fail);
    /* 94 */ virtual void UploadUserRankData(const UpScore& upScore, Action success, Fn<const std::string&> fail);
    /* 95 */ virtual void RequestRemoteConfig(Fn<const std::string&> complete);
    /* 96 */ virtual void PlayMiniGameBgm(const std::string& url);
    /* 97 */ virtual void StopMiniGameBgm();
    /* 98 */ virtual void UmaTrackEvent(const std::string& eventId);
    /* 99 */ virtual void UmaTrackEvent(const std::string& eventId, const ValueArray& keyValues);
    /* 100 */ virtual void HttpPost(const std::string& url, const std::string& data, Fn<const HttpPostSuccessResult&> success,
                                    Fn<const std::string&> fail, const HeaderMap& header, int32_t timeOut);
    /* 101 */ virtual void HttpGet(const std::string& url, Fn<const HttpGetSuccessResult&> success,
                                   Fn<const std::string&> fail, const HeaderMap& header, int32_t timeOut);
    /* 102 */ virtual int32_t ShowToast(const std::string& text, bool blocksRaycasts, float duration);
    /* 103 */ virtual void CloudArchive_Initialize(Action success, Fn<const std::string&> fail);
    /* 104 */ virtual void CloudArchive_GetKeys(Fn<const CloudArchiveGetKeysResult&> success, Fn<const std::string&> fail);
    /* 105 */ virtual void CloudArchive_GetData(const std::string& key, Fn<const CloudArchiveGetDateResult&> success,
                                                Fn<const std::string&> fail);
    /* 106 */ virtual void CloudArchive_SetData(const std::string& key, int64_t version, const std::string& content);
    /* 107 */ virtual void CloudArchive_UploadSync();
    /* 108 */ virtual bool IsSeaApp();
    /* 109 */ virtual void GetNTP(Fn<int64_t> success, Fn<const std::string&> fail);
    /* 110 */ virtual void GetIp(Fn<const std::string&> success, Fn<const std::string&> fail);
    /* 111 */ virtual void GetArea(Fn<const AreaData&> success, Fn<const std::string&> fail);
    /* 112 */ virtual bool HasMoreGame();
    /* 113 */ virtual void OpenMoreGame();
    /* 114 */ virtual void MPush_ReqItems(const std::string& planId, int32_t count, Fn<const MPushReqItemsData&> success,
                                          Fn<const std::string&> fail);
    /* 115 */ virtual void MPush_ClickItem(const MPushContent& content, Action success, Fn<const std::string&> fail);
    /* 116 */ virtual void PavoApi_User(const std::string& route, const SdkValue& body, Fn<const PavoApiResponse<>&> response,
                                        Fn<const std::string&> fail);
    /* 117 */ virtual bool GetSpecialGameSwitch();
    /* 118 */ virtual bool IsEnterFromSidebar();
    /* 119 */ virtual bool IsSupportSidebar();
    /* 120 */ virtual void NavigateToSidebar(Action success, Fn<const std::string&> fail);
    /* 121 */ virtual bool CanShareVideoToRank();
    /* 122 */ virtual void ShareVideoToRank(const std::string& title, const std::string& desc, const std::string& tag,
                                            const std::vector<std::string>& topics, Fn<const ShareAppSuccessResult&> success,
                                            Fn<const std::string&> fail, Action cancel);
    /* 123 */ virtual void RequestVideoLikeRank(const std::string& tag, Fn<const OstraHttpModel::VideoRankRsp&> success,
                                                Fn<const std::string&> fail, int32_t numOfTop,
                                                OstraHttpModel::RankType rankType, bool showToast);
    /* 124 */ virtual void RequestVideoTimeRank(const std::string& tag, Fn<const OstraHttpModel::VideoRankRsp&> success,
                                                Fn<const std::string&> fail, int32_t numOfTop, bool showToast);
    /* 125 */ virtual void NavigateToVideoView(const std::string& videoId, Action success, Action fail, Action complete);
    /* 126 */ virtual void SkipSubscribePage();
    /* 127 */ virtual std::vector<std::string> GetAAAndroidBundleFiles();
    /* 128 */ virtual std::vector<std::string> GetAndroidAssetsFiles(const std::string& dir);
    /* 129 */ virtual void ShowPrivacy();
    /* 130 */ virtual bool IsEURegion();
    /* 131 */ virtual void GetGameJson(const std::string& matchVersion, Fn<const std::string&> onDataReceived);
    /* 132 */ virtual bool IsSupportPrivacyBtn();
    /* 133 */ virtual void OpenWifiSettings();
    /* 134 */ virtual void OpenPhoneSettings();
    /* 135 */ virtual void PhoneVibrate(const std::string& type);
    /* 136 */ virtual void GetFeatureWhitelist(Fn<const std::vector<std::string>&> success, Action fail);
    /* 137 */ virtual void SetImRankData(const ImRankData& imRankData, Fn<bool, const std::string&> action);
    /* 138 */ virtual void ShowImRankList(const ImRankListInfo& imRankListInfo, Fn<bool, const std::string&> action);
    /* 139 */ virtual void RequestAssetDelivery(const std::string& packName, Fn<const std::string&, const std::string&> action);
    /* 140 */ virtual std::string GetAssetPath(const std::string& packName);
    /* 141 */ virtual void RemovePack(const std::string& packName);
    /* 142 */ virtual void CancelPack(const std::string& packName);
    /* 143 */ virtual DeviceInfo GetDeviceInfo();
    /* 144 */ virtual void GetSubsidyInfo(Fn<const SubsidyInfoResult&> success, Fn<const std::string&> fail);
    /* 145 */ virtual SafeRect GetSafeArea();

    // The packaged-asset listing shared with the facade: entries of `dir` inside the Android
    // package (empty elsewhere), and the ".bundle" file names of "aa/Android".
    static std::vector<std::string> ListAndroidAssets(const std::string& dir);
    static std::vector<std::string> BundleFileNames(const std::vector<std::string>& entries);

private:
    vessa::Ref<ZHttpClient> _httpClient;
};

}  // namespace Ostra
