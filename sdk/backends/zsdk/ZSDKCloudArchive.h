#pragma once
// A whole cloud archive as one JSON document for channels whose SDK keeps a user archive on its
// server: a local copy in one preferences entry per user, and a server copy fetched once and
// compared by write time (the newer wins). Operations wait for that comparison, then work on
// the local copy; the document goes up every 30 seconds when it changed, or when asked.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "sdk/core/BaseSdk.h"

namespace Ostra {

class ZSDKCloudArchive : public vessa::Behaviour {
public:
    struct ArchiveDataItem {
        std::string key;
        int64_t version = 0;
        std::string content;
    };
    struct CloudArchiveData {
        int64_t WriteTime = -1;
        std::vector<ArchiveDataItem> Items;
        void SetItem(const std::string& key, int64_t version, const std::string& content);
    };
    struct DateItem {
        std::string archive;
        bool hasArchive = false;
    };
    struct GetGameArchiveRsp {
        bool succeed = false;
        int64_t code = 0;
        std::string codeMsg;
        DateItem data;
    };
    struct SyncGameArchiveRsp {
        bool succeed = false;
        int64_t code = 0;
        std::string codeMsg;
        DateItem data;
    };
    enum class ComparisonStatus { None = 0, InComparison = 1, Success = 2 };

    using ApiGetDelegate =
        std::function<void(const std::string& url, Fn<const HttpGetSuccessResult&> success, Fn<const std::string&> fail)>;
    using ApiPostDelegate = std::function<void(const std::string& url, const std::string& body,
                                               Fn<const HttpPostSuccessResult&> success, Fn<const std::string&> fail)>;
    using ArchiveComparisonCompleteTaskDelegate = std::function<void(bool success, const std::string& err)>;

    static constexpr const char* PLAYER_PREF_CLOUD_ARCHIVE_KEY_CACHE_PREFIX = "ZSDK_PLAYER_PREF_CLOUD_ARCHIVE_KEY_CACHE";
    static constexpr float AUTO_UPLOAD_DELAY = 30;
    // The channel SDK server's base address (a setting, empty until configured).
    static inline std::string HOST_URL;
    static std::string API_URL_GET_GAME_ARCHIVE() { return HOST_URL + "/api/game_user/get_game_archive"; }
    static std::string API_URL_SYNC_GAME_ARCHIVE() { return HOST_URL + "/api/game_user/sync_game_archive"; }

    static ZSDKCloudArchive* CreateInstance(bool neverDestroy);

    CloudArchiveData ArchiveData;

    std::string PlayerPrefKey() const { return std::string(PLAYER_PREF_CLOUD_ARCHIVE_KEY_CACHE_PREFIX) + "_" + _userId; }
    void Initialize(const std::string& userId, int64_t timeStamp, int64_t serviceArchiveVersion, ApiGetDelegate apiGet,
                    ApiPostDelegate apiPost, Action syncBegin, Action syncEnd);
    void GetKeys(Fn<const CloudArchiveGetKeysResult&> success, Fn<const std::string&> fail);
    void GetData(const std::string& key, Fn<const CloudArchiveGetDateResult&> success, Fn<const std::string&> fail);
    void SetData(const std::string& key, int64_t version, const std::string& content);
    void UploadSync();
    void OnComparisonComplete(bool success, const std::string& err);
    void ApiGet(const std::string& url, Fn<const HttpGetSuccessResult&> success, Fn<const std::string&> fail);
    void ApiPost(const std::string& url, const std::string& body, Fn<const HttpPostSuccessResult&> success,
                 Fn<const std::string&> fail);

    ComparisonStatus comparisonStatus() const { return _comparisonStatus; }
    bool modifyFlag() const { return _modifyFlag; }
    // A fetch of the server copy has succeeded (or the caller's version showed it is not newer).
    bool serverCopyKnown() const { return _serverCopyKnown; }
    // Unix milliseconds on the caller's clock.
    int64_t Now() const;

private:
    void Enqueue(ArchiveComparisonCompleteTaskDelegate task);
    void RunComparison();
    void Fetch();
    void OnFetched(const HttpGetSuccessResult* reply, const std::string& transportError);
    void RunTasks(bool success, const std::string& err);
    void WriteArchiveDataCache();
    void Upload();
    vessa::Routine AutoUpload();

    std::string _userId;
    double _offsetTime = 0;
    ApiGetDelegate _apiGetDelegate;
    ApiPostDelegate _apiPostDelegate;
    std::deque<ArchiveComparisonCompleteTaskDelegate> _comparisonCompleteTaskQueue;
    ComparisonStatus _comparisonStatus = ComparisonStatus::None;
    bool _modifyFlag = false;
    Action _syncBeginDelegate, _syncEndDelegate;
    bool _serverCopyKnown = false;
    bool _fetching = false;
    bool _uploadHeld = false;  // an upload waits for a successful fetch
};

}  // namespace Ostra

VESSA_FIELDS(Ostra::ZSDKCloudArchive::ArchiveDataItem, (key, version, content))
VESSA_FIELDS(Ostra::ZSDKCloudArchive::CloudArchiveData, (WriteTime, Items))
VESSA_FIELDS(Ostra::ZSDKCloudArchive::DateItem, (archive, hasArchive))
VESSA_FIELDS(Ostra::ZSDKCloudArchive::GetGameArchiveRsp, (succeed, code, codeMsg, data))
VESSA_FIELDS(Ostra::ZSDKCloudArchive::SyncGameArchiveRsp, (succeed, code, codeMsg, data))
