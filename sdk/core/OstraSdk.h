/*
 * Declares the facade class that game code calls, the binding table it picks a backend from, and a
 * small subscriber list used for its events. Reading Instance() comes first: that read creates and
 * starts the facade, and a binding that cannot be made surfaces there as ConfigurationError. After
 * that, operations go from the facade to the backend held in _sdk. Answers come back as return
 * values, through callbacks passed with the call, through the relay methods a backend may call, or
 * through the static events. The cloud archive and network groups can also be served locally,
 * which is why the facade keeps an archive server and an HTTP client beside the backend.
 */
#pragma once
// The game's only door to the device and the publisher's services. A persistent component on its
// own scene object, created on first use; it binds one backend from the build channel through a
// fixed table and forwards every operation to it, answering neutrally where there is none.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "sdk/core/AppConfig.h"
#include "sdk/core/BaseSdk.h"

namespace Ostra {

// Names are enough here, because this header mentions the two types only through pointers and
// vessa::Ref. A source file that calls their members must include their own headers.
class LocalHostCloudArchiveServer;
class ZHttpClient;

// A binding that cannot be made (missing or unfit backend or listener class).
class ConfigurationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A list of parameterless or one-argument subscribers (facade events).
template <class... A> class SdkEvent {
public:
    // Returns the id that Unsubscribe needs. The counter is raised before it is stored, so the
    // first subscriber gets 1 and the second 2, and 0 can serve a caller as "not subscribed". The
    // same function added twice gets two ids and runs twice per Raise.
    int Subscribe(std::function<void(A...)> fn) {
        subs_.emplace_back(++next_, std::move(fn));
        return next_;
    }
    // An id that is unknown or already removed matches nothing and leaves the list as it was, so
    // calling this twice does no harm.
    void Unsubscribe(int id) {
        std::erase_if(subs_, [id](auto& s) { return s.first == id; });
    }
    // Counts entries, not callable functions: an empty std::function that was subscribed still
    // makes this true, although Raise skips it.
    bool HasSubscribers() const { return !subs_.empty(); }
    // Calls the subscribers in the order they were added, on the caller's thread. An exception
    // from one of them leaves Raise at once, and those after it are not called.
    void Raise(A... a) {
        // Subscribers may subscribe, unsubscribe or clear while they run, which would invalidate
        // iterators into subs_, so the loop walks a copy. Changes therefore count from the next
        // Raise: with A and B subscribed, if A removes B, B is still called this time. What B
        // captured must live until the loop ends.
        auto copy = subs_;
        for (auto& [id, fn] : copy)
            if (fn) fn(a...);
    }
    // Leaves next_ alone, so ids are not handed out again. If ids 1 and 2 are cleared, the next
    // subscriber gets 3, and a late Unsubscribe(1) cannot remove it.
    void Clear() { subs_.clear(); }

private:
    // Pairs of id and function in subscription order. There is no lock, so subscribing, removing
    // and raising must not overlap on different threads.
    std::vector<std::pair<int, std::function<void(A...)>>> subs_;
    int next_ = 0;
};

// Cannot be copied, since it owns its backend through a unique_ptr. The data members belong to one
// instance, while the binding table, events, switches, instance reference and lock are static and
// shared by the whole process.
class OstraSdk : public vessa::Behaviour {
public:
    // One row of the binding table. Its constructor takes all three values and there is no default
    // one, so a row cannot be left half filled.
    struct SDKBindingItem {
        // The backend class as text. The compiler does not check it, so a misspelt or renamed
        // class shows up only when the binding is made.
        std::string ClassFullName;
        bool IsSupportCloudArchive = false;
        std::string Abbreviation;
        SDKBindingItem(std::string cls, bool cloud, std::string abbr)
            : ClassFullName(std::move(cls)), IsSupportCloudArchive(cloud), Abbreviation(std::move(abbr)) {}
    };

    // Keyed by channel, so a channel has at most one row. It is const, so look rows up with find
    // or at; operator[] will not compile.
    static const std::map<AppChannel, SDKBindingItem> _SdkBindings;
    // These two names are plain strings as well: renaming either class needs a matching edit here,
    // and the compiler will not ask for it.
    static constexpr const char* PAY_RESULT_CLASS_NAME = "Ostra.OstraSdkPayResult";
    static constexpr const char* GIFT_RESULT_CLASS_NAME = "Ostra.OstraSdkGiftResult";
    // The static events are not members of the instance, so destroying the component does not by
    // itself empty them. A subscriber that lives shorter than the process should keep its id and
    // unsubscribe before it goes away.
    static SdkEvent<> OnVideoRewardSuccessEvent;
    static SdkEvent<bool> OnIOSPauseGameEvent;
    static SdkEvent<> OnRecordCompleteEvent;
    static SdkEvent<> OnCloudArchiveSyncBeginEvent;
    static SdkEvent<> OnCloudArchiveSyncEndEvent;
    static bool LOG_MODE;
    static bool UserPropertyIsEnable;

    // ---- life cycle and identity ----
    // The facade; created and started on first read. A start error reaches this first reader.
    static OstraSdk* Instance();
    // Comparing Instance() with null cannot answer this question, because that read creates the
    // facade.
    static bool HasInstance();
    static void SetInstanceNull();
    // Reads the build setting on each call; the facade keeps no copy of its own.
    AppChannel Channel() const { return AppConfig::CHANNEL(); }
    // Fixed to false, so a branch that depends on it is not taken.
    bool IsDevelopment() const { return false; }
    // This and the two methods below have empty bodies, so calling them has no effect at any point
    // of the life cycle.
    void Build() {}
    void InitializePayResultCallBackInEditor() {}
    void InitializeGiftResultCallBackInEditor() {}
    // The switchable SDK log: "[OSTRA_VESSA] " + text at info level while LOG_MODE is on.
    static void Log(const std::string& text);
    std::string GetVersionCode();
    static void InvokeOnCloudArchiveSyncBegin();
    static void InvokeOnCloudArchiveSyncEnd();
    static void InvokeIOSPauseEvent(bool isPause);

    // A borrowed pointer that the facade still owns: do not delete it or keep it beyond the
    // facade. It is null while no backend is bound, so test it before use.
    BaseSdk* backend() const { return _sdk.get(); }
    // Returns a reference to the member itself. Copy the shared_ptr to keep the listener alive
    // independently of the facade.
    const std::shared_ptr<BaskSdkListener>& sdkListener() const { return _sdkListener; }
    LocalHostCloudArchiveServer* localHostCloudArchiveServer() const;
    bool UseLocalHostCloudArchiveServer() const;

    // ---- result relays a backend may call ----
    void OnRewardVideoCallBack(bool success);
    void InvokeVideoSuccess();
    void InvokeVideoFail();
    void OnExtraCallBack(CallBackCode code, const std::string& data);

    // ---- operations ----
    void InitSdk(Action success, Action fail);
    void LoginGoogle(Fn<const std::string&, const std::string&> success, Action fail);
    void Login(Action success, Action fail);
    void ShowVideo(const std::string& sceneName, Action success, Action fail);
    bool HasVideo();
    bool GetVideoFlag();
    bool IsClickTriggerVideo();
    bool HasInters();
    bool GetIntersFlag();
    void ShowInters(const std::string& sceneName, Action onClose);
    void ShowInterstitial(const std::string& sceneName, Action onShow, Action onClose);
    void ShowBanner(BannerType bannerType);
    void HideBanner();
    bool HasBigNative();
    bool GetBigNativeFlag();
    void HideBigNative();
    void ShowBigNative();
    void ShowBigNative(const std::string& scene);
    bool HasNative();
    bool GetNativeFlag();
    void ShowNativeAd(const std::string& scene);
    void HideNative();
    void ShowFloatIconAd(float posX, float posY);
    void HideFloatIcon();
    void ShowCustomAd(int32_t type, float x, float y);
    void HideCustomAd(int32_t type);
    void ShowCustomAdPos(const std::string& sceneId, PivotType pivot, float x, float y);
    void HideCustomAdPos(const std::string& sceneId);
    bool GetTemplateAdFlag();
    void ShowTemplateAd(const std::string& scene);
    void HideTemplateAd();
    bool GetNativeIconFlag();
    void ShowNativeIcon(const std::string& scene, float spx, float spy);
    void HideNativeIcon();
    bool GetBlockFlag();
    void ShowBlock(const std::string& scene);
    void HideBlock();
    bool GetNavigateBoxBannerFlag();
    void ShowNavigateBoxBanner(const std::string& scene);
    void HideNavigateBoxBanner();
    bool GetPatchAdFlag();
    void ShowPatchAd(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize, float widthNormalize,
                     float heightNormalize);
    void HidePatchAd();
    void SetADLoadingState(bool isOn);
    bool IsSupportExitRetention();
    void PopUpExitRetention();
    bool HasExit();
    void Exit();
    ChannelName GetChannelName();
    bool HasGameCounsel();
    void OpenReview();
    void OpenNativeReview();
    void OpenStore(const std::string& pkm);
    std::string GetNetWorkCountryIso();
    DeviceType GetDeviceType();
    NetworkType GetNetworkType();
    std::string GetSDKUserID();
    std::string GetSdkUID();
    std::string GetDeviceUniqueID();
    vessa::Vector2 GetMiniGameScreenSize();
    bool CanRecord();
    bool StartRecord();
    bool StopRecord();
    float GetRecordDuration();
    bool CanShareRecord();
    // Separates three outcomes: fail carries a text, while success and cancel carry nothing.
    void ShareRecord(Action success, Fn<const std::string&> fail, Action cancel, const std::string& title,
                     const std::vector<std::string>& topics);
    void ClearRecord();
    void OpenCustomerService(Action success, Action fail);
    bool HasCustomerService();
    bool IsSupportShortcut();
    void CreateShortcut(Action success, Action fail);
    bool IsSupportCommonUse();
    void AddCommonUse(Action success, Action fail);
    // Takes no callback and returns nothing, so the call itself does not tell whether the purchase
    // went through. The price is a whole number, so a fractional amount would lose its fraction on
    // the way in.
    void Pay(int32_t price, const std::string& productId, const std::string& productName, const std::string& productDesc);
    void RequestProductInfo(RequestProductInfoResult complete);
    void Gift(const std::string& giftCode);
    bool CanGift();
    // Analytics and its shortcuts.
    void Track(const std::string& eventName, const KVItems& items, EventLevel level);
    void Track(const std::string& eventName, const std::string& field, const SdkValue& value, EventLevel level);
    // The overload is picked by the type of value. A string literal, 3 and 1.5f each find theirs,
    // but 1.5 is a double and converts equally well to int32_t and float, so that call is
    // ambiguous and does not compile. An int64_t has the same problem; cast it first.
    void DotEvent(const std::string& eventName, const std::string& field, const std::string& value, EventLevel level);
    void DotEvent(const std::string& eventName, const std::string& field, int32_t value, EventLevel level);
    void DotEvent(const std::string& eventName, const std::string& field, float value, EventLevel level);
    void DoEventMultiple(const std::string& eventName, const ValueArray& keyValues);
    // Here the level comes before the values, whereas the KVItems overload of DoEventMultiple
    // takes it last.
    void DoEventMultipleWithLevel(const std::string& eventName, EventLevel level, const ValueArray& keyValues);
    void DoEventMultiple(const std::string& eventName, const KVItems& items, EventLevel level);
    void SetUserProperty(const ValueArray& keyValues);
    void SetUserProperty(const KVItems& items);
    void TrackUserProperty(const KVItems& items);
    void TrackUserProperty(const std::string& property, const SdkValue& value);
    // Static, so it can be used without creating the facade.
    static KVItems ObjectsToKvItems(const ValueArray& keyValues);
    void UmaTrackEvent(const std::string& eventId);
    void UmaTrackEvent(const std::string& eventId, const ValueArray& keyValues);
    // Sharing and mini-game services.
    void Share(Action success, Fn<int32_t, const std::string&> fail);
    void ShareApp(const std::string& title, const std::string& imageUrl, Action success);
    void ShareApp(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId, Action result);
    void SetShareStyle(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId);
    void ShareAppWithQuery(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                           const std::string& query, Action success);
    void ShareAppWithTask(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                          const std::string& taskId, const std::string& ext, Action success);
    // The caller shares ownership of the button. Test the pointer before use, as a shared_ptr may
    // be empty.
    std::shared_ptr<IWXGameClubBtn> CreateWXGameClubButton(int32_t left, int32_t top, int32_t width, int32_t height,
                                                           const std::string& imageUrl);
    // Success may arrive with no list at all: test the optional before reading it. A missing list
    // and an empty list are different answers.
    void GetWxGameClubData(const std::vector<std::pair<int64_t, std::string>>& dataTypeList,
                           Fn<const std::optional<std::vector<GameClubDataByType>>&> success, Fn<const std::string&> fail);
    void GetWxGameClubDataJoinTime(Fn<int64_t> success, Fn<const std::string&> fail);
    void GetWxGameClubDataPostLikeNumber(Fn<int64_t> success, Fn<const std::string&> fail);
    void GetWxGameClubDataPostPublishNumber(Fn<int64_t> success, Fn<const std::string&> fail);
    // This and GetShareTaskDetail are the two operations declared virtual here, so a derived
    // facade can replace them.
    virtual void UploadShareTask(const std::string& taskId, const std::string& fromUid, const std::string& ext,
                                 Action success, Fn<const std::string&> fail);
    virtual void GetShareTaskDetail(const std::string& taskId, Fn<const std::vector<ShareTaskDetailInfo>&> success,
                                    Fn<const std::string&> fail);
    void GetRankData(const RankData& rankData, Fn<const std::vector<RankResponseInfo>&> success, Fn<const std::string&> fail);
    // Reads its argument through a const reference and returns a new list, so the caller's list
    // stays unchanged.
    std::vector<RankResponseInfo> ConvertToRankData(const std::vector<RankResponseInfo>& responseInfos);
    void UploadUserRankData(const UpScore& upScore, Action success, Fn<const std::string&> fail);
    void PlayMiniGameBgm(const std::string& url);
    void StopMiniGameBgm();
    int32_t ShowToast(const std::string& text, bool blocksRaycasts, float duration);
    bool IsSeaApp();
    bool HasMoreGame();
    void OpenMoreGame();
    void MPush_ReqItems(const std::string& planId, int32_t count, Fn<const MPushReqItemsData&> success,
                        Fn<const std::string&> fail);
    void MPush_ClickItem(const MPushContent& content, Action success, Fn<const std::string&> fail);
    void PavoApi_User(const std::string& route, const SdkValue& body, Fn<const PavoApiResponse<>&> response,
                      Fn<const std::string&> fail);
    bool GetSpecialGameSwitch();
    bool IsEnterFromSidebar();
    bool IsSupportSidebar();
    void NavigateToSidebar(Action success, Fn<const std::string&> fail);
    bool CanShareVideoToRank();
    void ShareVideoToRank(const std::string& title, const std::string& desc, const std::string& tag,
                          const std::vector<std::string>& topics, Fn<const ShareAppSuccessResult&> success,
                          Fn<const std::string&> fail, Action cancel);
    void RequestVideoLikeRank(const std::string& tag, Fn<const OstraHttpModel::VideoRankRsp&> success,
                              Fn<const std::string&> fail, int32_t numOfTop, OstraHttpModel::RankType rankType,
                              bool showToast);
    void RequestVideoTimeRank(const std::string& tag, Fn<const OstraHttpModel::VideoRankRsp&> success,
                              Fn<const std::string&> fail, int32_t numOfTop, bool showToast);
    void NavigateToVideoView(const std::string& videoId, Action success, Action fail, Action complete);
    void SkipSubscribePage();
    std::vector<std::string> GetAAAndroidBundleFiles();
    std::vector<std::string> GetAndroidAssetsFiles(const std::string& dir);
    void ShowPrivacy();
    bool IsEURegion();
    void GetGameJson(const std::string& matchVersion, Fn<const std::string&> onDataReceived);
    bool IsSupportPrivacyBtn();
    void OpenWifiSettings();
    void OpenPhoneSettings();
    void PhoneVibrate(const std::string& type);
    void GetFeatureWhitelist(Fn<const std::vector<std::string>&> success, Action fail);
    // One callback serves both outcomes, with the bool telling them apart, as in ShowImRankList.
    void SetImRankData(const ImRankData& imRankData, Fn<bool, const std::string&> action);
    void ShowImRankList(const ImRankListInfo& imRankListInfo, Fn<bool, const std::string&> action);
    void RequestAssetDelivery(const std::string& packName, Fn<const std::string&, const std::string&> action);
    std::string GetAssetPath(const std::string& packName);
    void RemovePack(const std::string& packName);
    void CancelPack(const std::string& packName);
    DeviceInfo GetDeviceInfo();
    void GetSubsidyInfo(Fn<const SubsidyInfoResult&> success, Fn<const std::string&> fail);
    SafeRect GetSafeArea();
    // Cloud archive (local-host archive when the channel keeps none).
    void CloudArchive_Initialize(Action success, Fn<const std::string&> fail);
    void CloudArchive_GetKeys(Fn<const CloudArchiveGetKeysResult&> success, Fn<const std::string&> fail);
    void CloudArchive_GetData(const std::string& key, Fn<const CloudArchiveGetDateResult&> success,
                              Fn<const std::string&> fail);
    // Has no callbacks, so a caller that must know what was stored has to read it back with
    // CloudArchive_GetData.
    void CloudArchive_SetData(const std::string& key, int64_t version, const std::string& content);
    void CloudArchive_UploadSync();
    // Network operations with local fallbacks.
    ZHttpClient* GetZHttpClient();
    // The time-out is a whole number here, in HttpPost and in LoadCdnConfig, but a float in
    // RequestRemoteConfig. A value of 1.5 is cut to 1 here and kept there.
    void HttpGet(const std::string& url, Fn<const HttpGetSuccessResult&> success, Fn<const std::string&> fail,
                 const HeaderMap& header = {}, int32_t timeOut = 0);
    void HttpPost(const std::string& url, const std::string& data, Fn<const HttpPostSuccessResult&> success,
                  Fn<const std::string&> fail, const HeaderMap& header = {}, int32_t timeOut = 0);
    void GetNTP(Fn<int64_t> success, Fn<const std::string&> fail);
    void GetIp(Fn<const std::string&> success, Fn<const std::string&> fail);
    void GetArea(Fn<const AreaData&> success, Fn<const std::string&> fail);
    void RequestRemoteConfig(Fn<const std::string&> complete, float timeOut);
    void WaitTo(float time, Action callback);
    // There is no fail callback, so a caller can judge the outcome only by what complete receives.
    void LoadCdnConfig(const std::string& url, Fn<const vessa::json::OrderedMap<std::string, SdkValue>&> complete,
                       int32_t timeOut);
    std::string GetUrl(const std::string& url);
    static int64_t TimeStampNow();

private:
    void StartFacade();
    void StartLocalHostCloudArchive();
    void RunDebugSwitch();
    // The channel's row in _SdkBindings names the class to bind. This has to come before
    // operations can be forwarded, since they go through _sdk.
    void BindBackend();
    vessa::Routine WaitToRoutine(float time, Action callback);
    // Takes the url by value, unlike LoadCdnConfig. The routine can still be running after that
    // call has returned, when a reference to the caller's string might no longer be valid.
    vessa::Routine LoadCdnConfigRoutine(std::string url,
                                        Fn<const vessa::json::OrderedMap<std::string, SdkValue>&> complete,
                                        int32_t timeOut);
    // Has the same two callbacks as the join time, like number and publish number getters, plus
    // the data type to ask for.
    void AskClubData(int64_t type, Fn<int64_t> success, Fn<const std::string&> fail);

    static vessa::Ref<OstraSdk> _instance;
    // A std::mutex is not recursive: code that holds it must not reach, directly or through
    // start-up work, anything that locks it again.
    static std::mutex _lock;

    // One slot per outcome and no queue, so the callbacks of only one rewarded video can be held
    // at a time.
    Action _videoSuccess, _videoFail;
    // Likewise one pair for interstitials. ShowInters supplies only a close callback, while
    // ShowInterstitial supplies both.
    Action _intersClose, _interOnShow;
    // Sole owner of the backend, which is deleted through BaseSdk, so that class needs a virtual
    // destructor. Members are destroyed in reverse order, so the facade drops its share of the
    // listener before the backend goes; keep that in mind when reordering these fields.
    std::unique_ptr<BaseSdk> _sdk;
    std::shared_ptr<BaskSdkListener> _sdkListener;
    vessa::Ref<LocalHostCloudArchiveServer> _localHostCloudArchiveServer;
    vessa::Ref<ZHttpClient> _httpClient;
};

}  // namespace Ostra
