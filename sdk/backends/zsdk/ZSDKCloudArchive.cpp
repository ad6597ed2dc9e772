/*
 * Keeps one user's key/value archive in memory, mirrors it to the preferences and exchanges the
 * whole document with a server through two delegates supplied by the caller. Initialize has to run
 * first, since it sets the user id behind the cache key, the clock offset, the delegates and the
 * timer routine. Reads, writes and uploads queue until the first comparison ends and afterwards
 * run at once on the local copy. A failed fetch also ends the comparison, so a separate flag,
 * _serverCopyKnown, holds uploads back until the server copy has been seen.
 */
#include "sdk/backends/zsdk/ZSDKCloudArchive.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/Time.h"
#include "engine/storage/Storage.h"
#include "sdk/core/OstraSdk.h"
#include "sdk/core/SdkJson.h"

namespace Ostra {

namespace {
void Log(const std::string& text) { OstraSdk::Log(text); }
constexpr const char* P = "[ZSDKCloudArchive] ";
}  // namespace

// Keys stay unique because a match is replaced in place and only an unknown key is appended.
// Versions are not compared: storing version 2 over version 5 leaves 2.
void ZSDKCloudArchive::CloudArchiveData::SetItem(const std::string& key, int64_t version, const std::string& content) {
    for (auto& item : Items)
        if (item.key == key) {
            item.version = version;
            item.content = content;
            return;
        }
    Items.push_back({key, version, content});
}

ZSDKCloudArchive* ZSDKCloudArchive::CreateInstance(bool neverDestroy) {
    auto* obj = vessa::Figment::Create("ZSDKCloudArchive");
    if (neverDestroy) vessa::Object::DontDestroyOnLoad(obj);
    return &obj->AddComponent<ZSDKCloudArchive>();
}

// Built on the time since startup, so changing the device clock has no effect. With timeStamp
// 1700000000000 given at 20 s after startup, the offset is 1699999980 s; at 25 s the result is
// 1700000005000. Before Initialize the offset is 0 and the result is just milliseconds since
// startup.
int64_t ZSDKCloudArchive::Now() const {
    return static_cast<int64_t>((_offsetTime + vessa::Time::realtimeSinceStartupAsDouble()) * 1000.0);
}

// Meant for one call per instance: each call starts another AutoUpload routine, and the comparison
// status is not set back to None.
void ZSDKCloudArchive::Initialize(const std::string& userId, int64_t timeStamp, int64_t serviceArchiveVersion,
                                  ApiGetDelegate apiGet, ApiPostDelegate apiPost, Action syncBegin, Action syncEnd) {
    _userId = userId;
    _apiGetDelegate = std::move(apiGet);
    _apiPostDelegate = std::move(apiPost);
    _syncBeginDelegate = std::move(syncBegin);
    _syncEndDelegate = std::move(syncEnd);
    _offsetTime = double(timeStamp) / 1000.0 - vessa::Time::realtimeSinceStartupAsDouble();

    // Starts from WriteTime -1, so a user with no cached entry loses to a server copy stamped 0 or
    // later.
    ArchiveData = CloudArchiveData{};
    std::string text = vessa::PlayerPrefs::GetString(PlayerPrefKey());
    if (!text.empty()) {
        try {
            ArchiveData = ZJson::FromJson<CloudArchiveData>(text);
            Log(std::string(P) + "解析存档到 CloudArchiveData 成功");
        } catch (const std::exception& e) {
            // An unreadable cache counts as no cache, and the user goes on with a blank archive
            // instead of an exception.
            ArchiveData = CloudArchiveData{};
            Log(Format(std::string(P) + "解析存档到 CloudArchiveData 失败，创建新档  error：{0}", {e.what()}));
        }
    }
    // A local copy at least as new as the caller's version needs no fetch: local 2000 against 1500
    // skips it, and so does a tie. Local -1 against 1500 leaves the status at None, and the first
    // queued operation then starts the fetch.
    if (ArchiveData.WriteTime >= serviceArchiveVersion) {
        Log(Format(std::string(P) + "跳过存档比对 本地版本：{0} > 服务器版本:{1}...",
                   {std::to_string(ArchiveData.WriteTime), std::to_string(serviceArchiveVersion)}));
        _comparisonStatus = ComparisonStatus::Success;
        _serverCopyKnown = true;  // the caller's version says the server copy is not newer
    }
    StartRoutine(AutoUpload());
}

// The task is queued before the status is looked at, so one path serves both cases: after the
// comparison it runs before Enqueue returns, otherwise it waits in arrival order. A GetData queued
// behind a SetData therefore sees the new value.
void ZSDKCloudArchive::Enqueue(ArchiveComparisonCompleteTaskDelegate task) {
    _comparisonCompleteTaskQueue.push_back(std::move(task));
    RunComparison();
}

void ZSDKCloudArchive::RunComparison() {
    switch (_comparisonStatus) {
        case ComparisonStatus::Success: RunTasks(true, ""); break;
        case ComparisonStatus::InComparison: break;
        case ComparisonStatus::None:
            // Set before Fetch because the delegate may answer at once; set afterwards, it would
            // overwrite the Success stored by OnFetched and leave later tasks waiting.
            _comparisonStatus = ComparisonStatus::InComparison;
            Fetch();
            break;
    }
}

void ZSDKCloudArchive::Fetch() {
    // One request at a time: the first comparison, a held upload and the timer can each ask for a
    // fetch while another is still running.
    if (_fetching || !_apiGetDelegate) return;
    _fetching = true;
    Log(std::string(P) + "拉取云存档...");
    // The callbacks test this handle because the reply may come after the component is gone.
    vessa::Ref<ZSDKCloudArchive> self(this);
    _apiGetDelegate(
        API_URL_GET_GAME_ARCHIVE(),
        [self](const HttpGetSuccessResult& r) {
            if (self) self->OnFetched(&r, "");
        },
        [self](const std::string& error) {
            if (self) self->OnFetched(nullptr, error);
        });
}

// Takes both outcomes of a fetch; a null reply means the transport failed. Whatever happened, the
// queue is released with success true and the error text beside it, so the game can go on with the
// local copy while offline.
void ZSDKCloudArchive::OnFetched(const HttpGetSuccessResult* reply, const std::string& transportError) {
    // Cleared first, because an upload released by RunTasks below may need to call Fetch again
    // after a failure.
    _fetching = false;
    std::string err;
    bool fetched = false;
    if (!reply) {
        err = "获取云存档失败 " + transportError + " ";
        Log(std::string(P) + err);
    } else {
        Log(std::string(P) + "拉取云存档 响应成功 res:" + ZJson::ToJson(*reply));
        if (reply->StatusCode == 200) {
            try {
                auto rsp = ZJson::FromJson<GetGameArchiveRsp>(reply->Data);
                if (rsp.succeed) {
                    // A user without a cloud archive gives an empty text, and server then keeps
                    // WriteTime -1, which cannot beat a local copy at -1 or later.
                    std::string archive = rsp.data.hasArchive ? rsp.data.archive : "";
                    CloudArchiveData server;
                    if (!archive.empty()) {
                        try {
                            server = ZJson::FromJson<CloudArchiveData>(archive);
                        } catch (const std::exception&) {
                            // A cloud text that does not parse is handled like a missing archive,
                            // and the fetch still counts as done.
                            server = CloudArchiveData{};
                        }
                    }
                    // The newer document replaces the other as a whole, with no merging by key:
                    // local 1000 against server 1500 drops keys that exist only locally. On a tie
                    // the local copy stays.
                    if (ArchiveData.WriteTime < server.WriteTime) {
                        Log(Format(std::string(P) + "本地版本 {0} < 云端版本:{1}，采用云端版本",
                                   {std::to_string(ArchiveData.WriteTime), std::to_string(server.WriteTime)}));
                        ArchiveData = std::move(server);
                        // Besides saving, this stamps the adopted copy with the current time, so
                        // its WriteTime no longer equals the server's.
                        WriteArchiveDataCache();
                    }
                    fetched = true;
                } else {
                    Log(Format(std::string(P) + "拉取云存档 失败 succeed={0}", {rsp.succeed ? "True" : "False"}));
                }
            } catch (const std::exception& e) {
                Log(Format(std::string(P) + "拉取云存档 解析数据失败！{0}", {e.what()}));
                err = "云存档解析数据失败";
            }
        } else {
            std::string code = std::to_string(reply->StatusCode);
            Log(Format(std::string(P) + "获取云存档失败 StatusCode={0} ", {code}));
            err = Format("获取云存档失败 StatusCode={0} ", {code});
        }
    }
    // Only ever set here, not cleared: a later failed fetch does not take back what an earlier one
    // established.
    if (fetched) _serverCopyKnown = true;
    _comparisonStatus = ComparisonStatus::Success;
    // Runs before the held upload so that changes from queued SetData calls are part of the
    // document sent. A queued upload that goes out here clears _uploadHeld, which keeps the next
    // line from sending a second one.
    RunTasks(true, err);
    if (_serverCopyKnown && _uploadHeld) Upload();
}

void ZSDKCloudArchive::RunTasks(bool success, const std::string& err) {
    std::deque<ArchiveComparisonCompleteTaskDelegate> tasks;
    // The queue is emptied before any task runs, because a task may call Enqueue, which comes back
    // into this method. Iterating over the member itself would run tasks twice and invalidate the
    // loop.
    tasks.swap(_comparisonCompleteTaskQueue);
    for (auto& t : tasks)
        if (t) t(success, err);
}

// Ends the comparison from outside. A failure returns the status to None, so the next queued
// operation asks for a new fetch. _serverCopyKnown is left alone, so uploads remain held even
// after success is reported here.
void ZSDKCloudArchive::OnComparisonComplete(bool success, const std::string& err) {
    _comparisonStatus = success ? ComparisonStatus::Success : ComparisonStatus::None;
    RunTasks(success, err);
}

// The fail callback is not used: after a failed fetch the caller still gets the keys of the local
// copy through success.
void ZSDKCloudArchive::GetKeys(Fn<const CloudArchiveGetKeysResult&> success, Fn<const std::string&>) {
    Log(std::string(P) + "GetKeys...");
    vessa::Ref<ZSDKCloudArchive> self(this);
    Enqueue([self, success](bool, const std::string&) {
        if (!self) return;
        std::vector<ArchiveKeyInfo> keys;
        for (auto& item : self->ArchiveData.Items) keys.emplace_back(item.key, item.version);
        Log(std::string(P) + "GetKeys 成功！");
        if (success) success(CloudArchiveGetKeysResult(std::move(keys)));
    });
}

void ZSDKCloudArchive::GetData(const std::string& key, Fn<const CloudArchiveGetDateResult&> success,
                               Fn<const std::string&>) {
    vessa::Ref<ZSDKCloudArchive> self(this);
    Enqueue([self, key, success](bool, const std::string&) {
        if (!self || !success) return;
        for (auto& item : self->ArchiveData.Items)
            if (item.key == key) {
                success(CloudArchiveGetDateResult(item.key, item.version, item.content));
                // The loop must stop after the callback, which may call SetData and so reallocate
                // Items.
                return;
            }
        // A missing key is reported through success with version -1 and empty content, not as an
        // error.
        success(CloudArchiveGetDateResult(key, -1, ""));
    });
}

// Captures its arguments by value, as the task may run long after the call. Each write saves the
// entire document to the preferences, then marks it changed for the timer routine to upload.
void ZSDKCloudArchive::SetData(const std::string& key, int64_t version, const std::string& content) {
    Log(Format(std::string(P) + "SetData key:{0} version:{1} content:{2}...", {key, std::to_string(version), content}));
    vessa::Ref<ZSDKCloudArchive> self(this);
    Enqueue([self, key, version, content](bool, const std::string&) {
        if (!self) return;
        self->ArchiveData.SetItem(key, version, content);
        self->WriteArchiveDataCache();
        self->_modifyFlag = true;
        Log(std::string(P) + "SetData 成功");
    });
}

// The begin callback fires at once, even if the upload then waits for a comparison or fetch; the
// end callback follows only a reply with status 200.
void ZSDKCloudArchive::UploadSync() {
    Log(std::string(P) + "UploadSync...");
    if (_syncBeginDelegate) _syncBeginDelegate();
    vessa::Ref<ZSDKCloudArchive> self(this);
    Enqueue([self](bool, const std::string&) {
        if (self) self->Upload();
    });
}

void ZSDKCloudArchive::Upload() {
    // Until the server copy has been seen once, an upload could replace a newer cloud archive
    // with this device's (perhaps empty) copy: hold it and fetch again.
    if (!_serverCopyKnown) {
        _uploadHeld = true;
        Log(std::string(P) + "UploadSync 等待云存档拉取成功...");
        Fetch();
        return;
    }
    // One upload carries the whole document, so any number of held requests are settled by this
    // single send.
    _uploadHeld = false;
    Log(std::string(P) + "UploadSync 成功!");
    if (!_apiPostDelegate) return;
    vessa::json::Value body = vessa::json::Value::object();
    // The archive travels as JSON text inside a JSON string, the form OnFetched expects when it
    // parses the field a second time.
    body["archive"] = ZJson::ToJson(ArchiveData);
    body["version"] = ArchiveData.WriteTime;
    vessa::Ref<ZSDKCloudArchive> self(this);
    _apiPostDelegate(
        API_URL_SYNC_GAME_ARCHIVE(), body.dump(),
        [self](const HttpPostSuccessResult& r) {
            if (!self || r.StateCode != 200) return;
            Log(std::string(P) + "触发同步成功!");
            if (self->_syncEndDelegate) self->_syncEndDelegate();
        },
        nullptr);
}

void ZSDKCloudArchive::WriteArchiveDataCache() {
    // Stamped before serialising, so the saved text carries the time that later comparisons use.
    ArchiveData.WriteTime = Now();
    vessa::PlayerPrefs::SetString(PlayerPrefKey(), ZJson::ToJson(ArchiveData));
    vessa::PlayerPrefs::Save();
}

vessa::Routine ZSDKCloudArchive::AutoUpload() {
    while (true) {
        co_await vessa::WaitForSeconds(AUTO_UPLOAD_DELAY);
        // Until the comparison ends, the server copy might still replace the local one, so nothing
        // is sent; an unchanged archive is skipped as well.
        if (_comparisonStatus != ComparisonStatus::Success || !_modifyFlag) continue;
        if (!_serverCopyKnown) {  // keep the change pending and try the fetch again
            Fetch();
            continue;
        }
        // Cleared before the upload so that a SetData arriving while it runs sets the flag again
        // and is sent in the next round. A direct UploadSync leaves the flag set, so the same
        // change goes out once more here.
        _modifyFlag = false;
        UploadSync();
    }
}

// Passes the request straight to the delegate, outside the queue and the fetch guard. With no
// delegate set, neither callback runs; ApiPost behaves the same way.
void ZSDKCloudArchive::ApiGet(const std::string& url, Fn<const HttpGetSuccessResult&> success,
                              Fn<const std::string&> fail) {
    if (_apiGetDelegate) _apiGetDelegate(url, std::move(success), std::move(fail));
}
void ZSDKCloudArchive::ApiPost(const std::string& url, const std::string& body, Fn<const HttpPostSuccessResult&> success,
                               Fn<const std::string&> fail) {
    if (_apiPostDelegate) _apiPostDelegate(url, body, std::move(success), std::move(fail));
}

}  // namespace Ostra

VESSA_COMPONENT(Ostra::ZSDKCloudArchive, "Ostra.ZSDKCloudArchive")
