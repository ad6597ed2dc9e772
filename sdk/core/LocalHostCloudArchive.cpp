/*
 * Keeps archive entries in memory and writes the whole set as one JSON text into player
 * preferences. Instance creates the component and StartServer loads the stored text; StartServer
 * has to come first, because SetData on an unloaded archive would save its few entries over the
 * stored ones. Reads answer from memory within the call.
 */
#include "sdk/core/LocalHostCloudArchive.h"
#include "engine/core/ComponentRegistration.h"

#include <cctype>

#include "engine/core/Figment.h"
#include "engine/storage/Storage.h"
#include "sdk/core/SdkJson.h"

namespace Ostra {

LocalHostCloudArchiveServer* LocalHostCloudArchiveServer::_instance = nullptr;

std::string LocalHostCloudArchive::ToJson() const { return ZJson::ToJson(Data); }

void LocalHostCloudArchive::FromJson(const std::string& content) {
    Data.clear();
    bool blank = true;
    for (unsigned char c : content)
        if (!std::isspace(c)) blank = false;
    if (blank) return;
    try {
        auto v = vessa::json::Value::parse(content);
        if (!v.is_object()) return;  // "null" or another kind: start empty
        vessa::json::Read(v, Data);
    } catch (const std::exception&) {
        // Read may have filled some entries before it threw; clearing again keeps a half-read
        // archive from being used.
        Data.clear();
    }
}

LocalHostCloudArchiveServer* LocalHostCloudArchiveServer::Instance() {
    if (!_instance) {
        auto* f = vessa::Figment::Create("本地云存档模拟");
        vessa::Object::DontDestroyOnLoad(f);
        _instance = &f->AddComponent<LocalHostCloudArchiveServer>();
    }
    return _instance;
}

void LocalHostCloudArchiveServer::OnDestroy() {
    // Only the registered instance clears the pointer, so destroying another copy leaves the
    // current server in place. The next Instance call then creates a new one.
    if (_instance == this) _instance = nullptr;
}

void LocalHostCloudArchiveServer::StartServer(float autoSyncTime) {
    IsVessaEditor = false;
    Cloud = LocalHostCloudArchive{};
    Cloud.FromJson(vessa::PlayerPrefs::GetString(KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY, ""));
    Cache = LocalHostCloudArchive{};
    for (auto& [k, v] : Cloud.Data) Cache.Data[k] = v;
    CurrentTime = 0;
    // A zero or negative interval becomes 5.
    AutoSyncTime = autoSyncTime > 0 ? autoSyncTime : 5;
    IsRunning = true;
    Modify = false;
}

void LocalHostCloudArchiveServer::SetData(const std::string& key, int64_t version, const std::string& content) {
    Cloud.Data[key] = LocalHostCloudArchive::DataItem{key, version, content};
    Save();
}

void LocalHostCloudArchiveServer::GetData(const std::string& key, Fn<const CloudArchiveGetDateResult&> success,
                                          Fn<const std::string&>) {
    if (!success) return;
    // An unknown key is a success with version 0 and empty content, not a failure, so callers tell
    // a missing entry by those values.
    if (auto* item = Cloud.Data.Find(key)) success(CloudArchiveGetDateResult(item->Key, item->Version, item->Content));
    else success(CloudArchiveGetDateResult(key, 0, ""));
}

void LocalHostCloudArchiveServer::GetKeys(Fn<const CloudArchiveGetKeysResult&> success, Fn<const std::string&>) {
    std::vector<ArchiveKeyInfo> keys;
    for (auto& [k, item] : Cloud.Data) keys.emplace_back(item.Key, item.Version);
    if (success) success(CloudArchiveGetKeysResult(std::move(keys)));
}

void LocalHostCloudArchiveServer::UploadSync() { Save(); }
void LocalHostCloudArchiveServer::TryAutoUploadSync() {
    if (Modify) UploadSync();
}

void LocalHostCloudArchiveServer::Save() {
    // Each save rewrites the complete archive, so its cost grows with the total content and not
    // with the entry that changed.
    vessa::PlayerPrefs::SetString(KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY, Cloud.ToJson());
    vessa::PlayerPrefs::Save();
    Modify = false;
}

}  // namespace Ostra

VESSA_COMPONENT(Ostra::LocalHostCloudArchiveServer, "Ostra.LocalHostCloudArchiveServer")
