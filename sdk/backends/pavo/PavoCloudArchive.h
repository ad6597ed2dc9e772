#pragma once
// A cloud archive on the maker's archive server for backends with a server account. Reads go to
// the server at once; changes are kept per key and uploaded later, one key per request, by a
// sync work that runs every 20 seconds while changes are pending, or when asked.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/json/Json.h"
#include "sdk/core/ICloudArchive.h"

namespace Ostra {

struct PavoArchiveKeyData {
    std::string key;
    int64_t version = 0;
    std::string content;
    PavoArchiveKeyData() = default;
    PavoArchiveKeyData(std::string k, int64_t v, std::string c) : key(std::move(k)), version(v), content(std::move(c)) {}
    void Set(int64_t v, std::string c) {
        version = v;
        content = std::move(c);
    }
    PavoArchiveKeyData Clone() const { return *this; }
};

class ISave64KWork {
public:
    virtual ~ISave64KWork() = default;
    virtual void Save64KWork(const std::string& key, int64_t version, const std::string& content, bool isEnd,
                             const std::string& workId, Action success, Action fail) = 0;
};

class PavoArchiveSyncWork;
class IPavoArchiveSyncWorkListener {
public:
    virtual ~IPavoArchiveSyncWorkListener() = default;
    virtual void OnSyncWorkSuccess(PavoArchiveSyncWork& work) = 0;
    virtual void OnSyncWorkFail(PavoArchiveSyncWork& work) = 0;
};

// Uploads its entries strictly one after another under one work id; only the last says "end".
// A stopped work ignores replies that still arrive for it.
class PavoArchiveSyncWork : public std::enable_shared_from_this<PavoArchiveSyncWork> {
public:
    PavoArchiveSyncWork(std::vector<PavoArchiveKeyData> items, ISave64KWork* execute,
                        IPavoArchiveSyncWorkListener* listener);
    const std::string& WorkId() const { return _workId; }
    // Started and neither finished nor stopped.
    bool IsRunning() const { return _running; }
    void StartWork();
    void StopWork();
    void Dispose() { StopWork(); }

private:
    void Next();
    std::string _workId;
    std::deque<PavoArchiveKeyData> _queue;
    std::vector<PavoArchiveKeyData> _items;
    ISave64KWork* _execute = nullptr;
    IPavoArchiveSyncWorkListener* _listener = nullptr;
    bool _running = false;
};

template <class T> struct PavoArchiveModel {
    std::string ret;
    T data{};
};
struct PavoArchiveReqAllKeyData {
    std::vector<ArchiveKeyInfo> keys;
    int32_t count = 0;
};
struct PavoArchiveReq64KData {
    int64_t version = 0;
    std::string key;
    std::string content;
};

class PavoCloudArchive : public vessa::Behaviour,
                         public ICloudArchive,
                         public ISave64KWork,
                         public IPavoArchiveSyncWorkListener {
public:
    // The archive server's base address (a setting, empty until configured).
    static inline std::string SERVER_URL;
    static inline float AUTO_SYNC_TIME = 5;

    static PavoCloudArchive* CreateInstance();

    bool IsRunning = false;
    float CurrentSyncTime = 0;
    // Changes not yet confirmed by the server, one per key, in the order keys were first changed.
    vessa::json::OrderedMap<std::string, PavoArchiveKeyData> Modifies;

    void Initialize(int64_t userid, const std::string& userToken, Action onSyncBegin, Action onSyncEnd);

    void GetArchiveKeys(Fn<const CloudArchiveGetKeysResult&> success, Fn<const std::string&> fail) override;
    void GetArchiveData(const std::string& key, Fn<const CloudArchiveGetDateResult&> success,
                        Fn<const std::string&> fail) override;
    void SetArchiveData(const std::string& key, int64_t version, const std::string& content) override;
    void UploadSyncArchive() override;
    void Save64KWork(const std::string& key, int64_t version, const std::string& content, bool isEnd,
                     const std::string& workId, Action success, Action fail) override;
    void OnSyncWorkSuccess(PavoArchiveSyncWork& work) override;
    void OnSyncWorkFail(PavoArchiveSyncWork& work) override;

    void Update() override;
    void OnDestroy() override;

    // The running (or last unfinished) work; null when none.
    const std::shared_ptr<PavoArchiveSyncWork>& syncWork() const { return _syncWork; }

private:
    using ApiCallback = Fn<bool, const std::string&>;
    void Api(const std::string& route, vessa::json::Value data, ApiCallback callback);
    bool CheckRunning();
    void TrySync();
    void NewSyncWork(std::vector<PavoArchiveKeyData> modifies);

    int64_t _userid = 0;
    std::string _userToken;
    std::shared_ptr<PavoArchiveSyncWork> _syncWork;
    std::string _cacheWorkId;
    Action _onSyncBegin, _onSyncEnd;
};

}  // namespace Ostra

VESSA_FIELDS(Ostra::PavoArchiveModel<Ostra::PavoArchiveReqAllKeyData>, (ret, data))
VESSA_FIELDS(Ostra::PavoArchiveModel<Ostra::PavoArchiveReq64KData>, (ret, data))
VESSA_FIELDS(Ostra::PavoArchiveReqAllKeyData, (keys, count))
VESSA_FIELDS(Ostra::PavoArchiveReq64KData, (version, key, content))
