/*
 * Keeps the user's cloud archive as one in-memory document and answers reads from it. Read
 * requests are queued and trigger LoadMethod until LoadComplete delivers the document; from then
 * on they are answered at once. Writes are queued too: SetData merges the queue into the document
 * through Apply and hands the whole document to UploadMethod. When a load ends, queued writes are
 * merged before waiting reads are answered, so those reads see them. _cloudArchive being set is
 * the sign that a load has succeeded.
 */
#include "sdk/backends/google/TarnCloudArchiveManager.h"

#include "sdk/backends/google/TarnGoogleSdk.h"
#include "sdk/core/OstraSdk.h"
#include "sdk/core/SdkJson.h"

namespace Ostra {

std::unique_ptr<TarnCloudArchiveManager> TarnCloudArchiveManager::CreateInstance(Action loadMethod,
                                                                                 Fn<const std::string&> uploadMethod) {
    auto m = std::make_unique<TarnCloudArchiveManager>();
    m->LoadMethod = std::move(loadMethod);
    m->UploadMethod = std::move(uploadMethod);
    return m;
}

void TarnCloudArchiveManager::Log(const std::string& content) { TarnGoogleSdk::Log(content); }

void TarnCloudArchiveManager::GetKeys(const TarnCloudArchiveGetKeys* request) {
    if (!request) return;
    _archiveGetKeysList.push_back(*request);
    // With the document in memory, the request just queued is answered inside this call; otherwise
    // it stays in the list until LoadComplete.
    if (_cloudArchive) HandleCloudArchiveEvent(true, "");
    else if (LoadMethod) LoadMethod();
}

void TarnCloudArchiveManager::GetData(const TarnCloudArchiveGetData* request) {
    if (!request) return;
    _archiveGetDataList.push_back(*request);
    if (_cloudArchive) HandleCloudArchiveEvent(true, "");
    else if (LoadMethod) LoadMethod();
}

// A null request adds nothing but still merges what is queued and uploads; LoadComplete uses this
// to flush writes made before the document came.
void TarnCloudArchiveManager::SetData(const TarnCloudArchiveSetData* request) {
    if (request) _archiveSetDataList.push_back(*request);
    if (!_cloudArchive) {
        Log("保存存档失败, 因为还没获取到存档，缓存数据等到下次保存");
        return;
    }
    for (auto& change : _archiveSetDataList) Apply(*_cloudArchive, change.Key, change.Version, change.Content);
    _archiveSetDataList.clear();
    if (UploadMethod) UploadMethod(ZJson::ToJson(*_cloudArchive));
}

void TarnCloudArchiveManager::Apply(TarnGoogleCloudArchiveData& document, const std::string& key, int64_t version,
                                    const std::string& content) {
    for (auto& item : document)
        if (item.key && *item.key == key) {
            item.version = version;
            item.data = content;
            return;
        }
    // No entry has this key. Entries without a key are skipped by the loop, so they are never
    // overwritten.
    document.push_back({key, version, content});
}

void TarnCloudArchiveManager::LoadComplete(bool success, const std::optional<std::string>& result) {
    bool outcome = true;
    std::string error;
    if (!success) {
        error = "读取云存档失败, " + result.value_or("");
        Log(error);
        outcome = false;
    } else if (!result || result->empty()) {
        Log("读取存档成功，但是data为empty");
        // An empty answer counts as an archive with no entries, so later reads and writes work on
        // an empty document instead of asking for another load.
        if (!_cloudArchive) _cloudArchive.emplace();
    } else {
        try {
            auto loaded = ZJson::FromJson<TarnGoogleCloudArchiveData>(*result);
            // A later answer (to a repeated request) carries the snapshot as it was before the
            // changes made since the first one: the document in memory stays.
            if (!_cloudArchive) _cloudArchive = std::move(loaded);
            Log("解析云存档成功...");
        } catch (const std::exception& e) {
            error = std::string("解析云存档失败，") + e.what();
            Log(error);
            // If no document was in memory, _cloudArchive stays unset here, which keeps queued
            // writes waiting rather than uploading a document that lacks the stored entries.
            outcome = false;
        }
    }
    if (_cloudArchive) SetData(nullptr);
    HandleCloudArchiveEvent(outcome, error);
}

void TarnCloudArchiveManager::OnSaveResult(bool success, const std::string& msg) {
    Log(Format("保存存档结果={0}, msg={1}", {success ? "True" : "False", msg}));
    // A failed save is only logged. The document in memory keeps its changes, and the next SetData
    // uploads all of it again.
    if (success) OstraSdk::InvokeOnCloudArchiveSyncEnd();
}

void TarnCloudArchiveManager::HandleCloudArchiveEvent(bool isSuc, const std::string& errMsg) {
    // The list is moved out before any callback runs, because a callback may call GetKeys again
    // and push onto the member list, which would invalidate this loop.
    auto keys = std::move(_archiveGetKeysList);
    _archiveGetKeysList.clear();
    for (auto& r : keys) {
        if (isSuc) {
            if (r.CloudArchiveGetKeysSuccessAction) r.CloudArchiveGetKeysSuccessAction(CloudArchiveGetKeysResult(GetKeys(_cloudArchive)));
        } else if (r.CloudArchiveGetKeysFailedAction) {
            r.CloudArchiveGetKeysFailedAction(errMsg);
        }
    }
    auto data = std::move(_archiveGetDataList);
    _archiveGetDataList.clear();
    for (auto& r : data) {
        if (isSuc) {
            if (r.CloudArchiveGetDataSuccessAction) r.CloudArchiveGetDataSuccessAction(GetArchiveData(_cloudArchive, r.DataKey));
        } else if (r.CloudArchiveGetDataFailedAction) {
            r.CloudArchiveGetDataFailedAction(errMsg);
        }
    }
}

std::vector<ArchiveKeyInfo> TarnCloudArchiveManager::GetKeys(const std::optional<TarnGoogleCloudArchiveData>& document) {
    std::vector<ArchiveKeyInfo> out;
    if (document)
        for (auto& item : *document) out.emplace_back(item.key.value_or(""), item.version);
    // An unset document gives an empty list, and an entry without a key is listed under an empty
    // name.
    return out;
}

CloudArchiveGetDateResult TarnCloudArchiveManager::GetArchiveData(const std::optional<TarnGoogleCloudArchiveData>& document,
                                                                  const std::string& key) {
    if (document)
        for (auto& item : *document)
            if (item.key && *item.key == key) return CloudArchiveGetDateResult(*item.key, item.version, item.data.value_or(""));
    // Version -1 marks a key that was not found, or a document that is not loaded.
    return CloudArchiveGetDateResult(key, -1, "");
}

}  // namespace Ostra
