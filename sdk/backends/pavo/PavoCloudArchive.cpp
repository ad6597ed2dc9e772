#include "sdk/backends/pavo/PavoCloudArchive.h"

#include <chrono>

#include "engine/core/ComponentRegistration.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "sdk/core/OstraSdk.h"
#include "sdk/core/SdkJson.h"

namespace Ostra {

namespace {
constexpr const char* kUnlogin = "unlogin,retry after login";
constexpr const char* kUserUnLogin = "userUnLogin";

std::string NewWorkId() {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::system_clock::now().time_since_epoch()).count();
    return std::to_string(ms) + "_" + std::to_string(vessa::Random::Range(1, 50000));
}

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) s.replace(p, from.size(), to);
}
}  // namespace

// ---- sync work ------------------------------------------------------------------------------

PavoArchiveSyncWork::PavoArchiveSyncWork(std::vector<PavoArchiveKeyData> items, ISave64KWork* execute,
                                         IPavoArchiveSyncWorkListener* listener)
    : _workId(NewWorkId()), _queue(items.begin(), items.end()), _items(std::move(items)), _execute(execute),
      _listener(listener) {}

void PavoArchiveSyncWork::StartWork() {
    _running = true;
    Next();
}

void PavoArchiveSyncWork::Next() {
    if (!_running || _queue.empty() || !_execute) return;
    PavoArchiveKeyData item = std::move(_queue.front());
    _queue.pop_front();
    std::weak_ptr<PavoArchiveSyncWork> self = weak_from_this();
    auto onSuccess = [self] {
        auto w = self.lock();
        if (!w || !w->_running) return;
        if (!w->_queue.empty()) {
            w->Next();
            return;
        }
        w->_running = false;
        if (w->_listener) w->_listener->OnSyncWorkSuccess(*w);
    };
    auto onFail = [self] {
        auto w = self.lock();
        if (!w || !w->_running) return;
        w->_running = false;
        if (w->_listener) w->_listener->OnSyncWorkFail(*w);
    };
    _execute->Save64KWork(item.key, item.version, item.content, _queue.empty(), _workId, onSuccess, onFail);
}

void PavoArchiveSyncWork::StopWork() {
    _running = false;
    _queue.clear();
    _items.clear();
    _execute = nullptr;
    _listener = nullptr;
}

// ---- archive --------------------------------------------------------------------------------

PavoCloudArchive* PavoCloudArchive::CreateInstance() {
    return &vessa::Figment::Create("PavoCloudArchive")->AddComponent<PavoCloudArchive>();
}

void PavoCloudArchive::Initialize(int64_t userid, const std::string& userToken, Action onSyncBegin, Action onSyncEnd) {
    _userid = userid;
    _userToken = userToken;
    _onSyncBegin = std::move(onSyncBegin);
    _onSyncEnd = std::move(onSyncEnd);
    IsRunning = true;
}

bool PavoCloudArchive::CheckRunning() {
    if (IsRunning) return true;
    OstraSdk::Instance()->ShowToast(kUnlogin, false, 1.5f);
    return false;
}

void PavoCloudArchive::Api(const std::string& route, vessa::json::Value data, ApiCallback callback) {
    vessa::json::Value body = vessa::json::Value::object();
    body["user_id"] = _userid;
    body["user_token"] = _userToken;
    body["data"] = std::move(data);
    std::string url = SERVER_URL + "/pavo_archive/" + route;
    OstraSdk::Instance()->HttpPost(
        url, body.dump(),
        [callback](const HttpPostSuccessResult& r) {
            if (r.StateCode != 200) {
                callback(false, "httpStatusError:" + std::to_string(r.StateCode));
                return;
            }
            bool ok = false;
            try {
                auto v = vessa::json::Value::parse(r.Data);
                ok = v.is_object() && v.contains("ret") && v["ret"].is_string() && v["ret"].get<std::string>() == "ok";
            } catch (const std::exception&) {
                ok = false;  // a 200 reply that is no JSON object fails with its body
            }
            callback(ok, r.Data);
        },
        [callback](const std::string& error) { callback(false, "ajaxError " + error); }, {}, 60);
}

void PavoCloudArchive::GetArchiveKeys(Fn<const CloudArchiveGetKeysResult&> success, Fn<const std::string&> fail) {
    if (!IsRunning) {
        if (fail) fail(kUserUnLogin);
        CheckRunning();
        return;
    }
    Api("/user/archive/req_allkey", vessa::json::Value::object(), [success, fail](bool ok, const std::string& text) {
        if (!ok) {
            if (fail) fail(text);
            return;
        }
        std::string body = text;
        ReplaceAll(body, "\"keys\":{}", "\"keys\":[]");
        PavoArchiveModel<PavoArchiveReqAllKeyData> rsp;
        try {
            rsp = ZJson::FromJson<PavoArchiveModel<PavoArchiveReqAllKeyData>>(body);
        } catch (const std::exception&) {
            if (fail) fail(text);
            return;
        }
        if (success) success(CloudArchiveGetKeysResult(rsp.data.keys));
    });
}

void PavoCloudArchive::GetArchiveData(const std::string& key, Fn<const CloudArchiveGetDateResult&> success,
                                      Fn<const std::string&> fail) {
    if (!IsRunning) {
        if (fail) fail(kUserUnLogin);
        CheckRunning();
        return;
    }
    vessa::json::Value data = vessa::json::Value::object();
    data["key"] = key;
    Api("/user/archive/req_64k", std::move(data), [key, success, fail](bool ok, const std::string& text) {
        if (!ok) {
            if (fail) fail(text);
            return;
        }
        PavoArchiveModel<PavoArchiveReq64KData> rsp;
        try {
            rsp = ZJson::FromJson<PavoArchiveModel<PavoArchiveReq64KData>>(text);
        } catch (const std::exception&) {
            if (fail) fail(text);
            return;
        }
        if (!success) return;
        if (rsp.data.version > 0) success(CloudArchiveGetDateResult(rsp.data.key, rsp.data.version, rsp.data.content));
        else success(CloudArchiveGetDateResult(key, 0, ""));
    });
}

void PavoCloudArchive::SetArchiveData(const std::string& key, int64_t version, const std::string& content) {
    if (!CheckRunning()) return;
    _cacheWorkId = "";  // a work running now must not clear this newer change
    if (auto* item = Modifies.Find(key)) item->Set(version, content);
    else Modifies[key] = PavoArchiveKeyData(key, version, content);
}

void PavoCloudArchive::UploadSyncArchive() {
    if (!CheckRunning()) return;
    TrySync();
}

void PavoCloudArchive::TrySync() {
    // An upload still in flight is left to finish: restarting it at every period would never let
    // a slow upload complete. What changed meanwhile goes up with the next attempt.
    if (Modifies.size() > 0 && !(_syncWork && _syncWork->IsRunning())) {
        std::vector<PavoArchiveKeyData> items;
        for (auto& [k, v] : Modifies) items.push_back(v.Clone());
        NewSyncWork(std::move(items));
    }
    CurrentSyncTime = 0;
    AUTO_SYNC_TIME = 20;
}

void PavoCloudArchive::NewSyncWork(std::vector<PavoArchiveKeyData> modifies) {
    if (_syncWork) {
        _syncWork->StopWork();
        _syncWork.reset();
    }
    _syncWork = std::make_shared<PavoArchiveSyncWork>(std::move(modifies), this, this);
    _cacheWorkId = _syncWork->WorkId();
    if (_onSyncBegin) _onSyncBegin();
    auto work = _syncWork;  // the begin action may replace it
    work->StartWork();
}

void PavoCloudArchive::Save64KWork(const std::string& key, int64_t version, const std::string& content, bool isEnd,
                                   const std::string& workId, Action success, Action fail) {
    if (!IsRunning) {
        if (fail) fail();
        CheckRunning();
        return;
    }
    vessa::json::Value data = vessa::json::Value::object();
    data["key"] = key;
    data["version"] = version;
    data["content"] = content;
    data["work"] = isEnd ? "end" : "do";
    data["work_id"] = workId;
    Api("/user/archive/save_64k_work", std::move(data), [success, fail](bool ok, const std::string&) {
        if (ok) {
            if (success) success();
        } else if (fail) {
            fail();
        }
    });
}

void PavoCloudArchive::OnSyncWorkSuccess(PavoArchiveSyncWork& work) {
    if (work.WorkId() != _cacheWorkId) return;  // a change arrived while it ran: keep it pending
    Modifies.clear();
    if (_syncWork.get() == &work) _syncWork.reset();
    if (_onSyncEnd) _onSyncEnd();
}

void PavoCloudArchive::OnSyncWorkFail(PavoArchiveSyncWork& work) {
    if (_syncWork.get() != &work) return;
    CurrentSyncTime = std::max(CurrentSyncTime, AUTO_SYNC_TIME - 3);
}

void PavoCloudArchive::Update() {
    if (!IsRunning) return;
    CurrentSyncTime += vessa::Time::unscaledDeltaTime();
    if (CurrentSyncTime > AUTO_SYNC_TIME) TrySync();
}

void PavoCloudArchive::OnDestroy() {
    if (_syncWork) _syncWork->StopWork();  // replies after this find no executor and no listener
    _syncWork.reset();
}

}  // namespace Ostra

VESSA_COMPONENT(Ostra::PavoCloudArchive, "Ostra.PavoCloudArchive")
