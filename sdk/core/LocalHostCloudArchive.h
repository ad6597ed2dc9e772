#pragma once
// A cloud archive that never leaves the device: named text entries with a version, kept together
// in one player-preferences entry, answering every operation at once.
#include <string>

#include "engine/core/Component.h"
#include "engine/json/Json.h"
#include "sdk/core/BaseSdk.h"

namespace Ostra {

class LocalHostCloudArchive {
public:
    struct DataItem {
        std::string Key;
        int64_t Version = 0;
        std::string Content;
    };
    static constexpr const char* PATH = "Assets/OstraVessaTool_Gen/Editor/LocalHostCloudArchive.asset";
    static LocalHostCloudArchive* Global() { return nullptr; }

    vessa::json::OrderedMap<std::string, DataItem> Data;

    std::string ToJson() const;
    // Empty or unreadable text (or anything but a JSON object) leaves an empty archive.
    void FromJson(const std::string& content);
    void SaveInEditor() {}
};

class LocalHostCloudArchiveServer : public vessa::Behaviour {
public:
    static constexpr const char* KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY =
        "OSTRA_SDK_KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY";

    LocalHostCloudArchive Cloud;
    LocalHostCloudArchive Cache;
    float AutoSyncTime = 30;
    bool IsRunning = false;
    bool Modify = false;
    float CurrentTime = 0;
    bool IsVessaEditor = false;

    static LocalHostCloudArchiveServer* Instance();
    void StartServer(float autoSyncTime);
    void SetData(const std::string& key, int64_t version, const std::string& content);
    void GetData(const std::string& key, Fn<const CloudArchiveGetDateResult&> success, Fn<const std::string&> fail);
    void GetKeys(Fn<const CloudArchiveGetKeysResult&> success, Fn<const std::string&> fail);
    void UploadSync();
    void TryAutoUploadSync();
    void OnDestroy() override;

private:
    void Save();
    static LocalHostCloudArchiveServer* _instance;
};

}  // namespace Ostra

VESSA_FIELDS(Ostra::LocalHostCloudArchive::DataItem, (Key, Version, Content))
