#pragma once
// The cloud archive of the Google-store channel: every entry of the user in one document that
// the Android side keeps in the device's saved-game snapshot. Requests wait until the document
// has arrived and are served from it; changes are merged by key and the whole document goes up.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "sdk/core/BaseSdk.h"

namespace Ostra {

struct ArchiveDataItem {
    std::optional<std::string> key;  // unset when the stored entry lacks it
    int64_t version = 0;
    std::optional<std::string> data;
};
// The snapshot document: a JSON array of entries, in list order.
using TarnGoogleCloudArchiveData = std::vector<ArchiveDataItem>;

class TarnCloudArchiveManager {
public:
    struct TarnCloudArchiveGetKeys {
        Fn<const CloudArchiveGetKeysResult&> CloudArchiveGetKeysSuccessAction;
        Fn<const std::string&> CloudArchiveGetKeysFailedAction;
    };
    struct TarnCloudArchiveGetData {
        std::string DataKey;
        Fn<const CloudArchiveGetDateResult&> CloudArchiveGetDataSuccessAction;
        Fn<const std::string&> CloudArchiveGetDataFailedAction;
    };
    struct TarnCloudArchiveSetData {
        int64_t Version = 0;
        std::string Key;
        std::string Content;
    };

    Action LoadMethod;
    Fn<const std::string&> UploadMethod;

    static std::unique_ptr<TarnCloudArchiveManager> CreateInstance(Action loadMethod, Fn<const std::string&> uploadMethod);

    void GetKeys(const TarnCloudArchiveGetKeys* request);
    void GetData(const TarnCloudArchiveGetData* request);
    void SetData(const TarnCloudArchiveSetData* request);
    void LoadComplete(bool success, const std::optional<std::string>& result);
    void OnSaveResult(bool success, const std::string& msg);
    void HandleCloudArchiveEvent(bool isSuc, const std::string& errMsg);

    static std::vector<ArchiveKeyInfo> GetKeys(const std::optional<TarnGoogleCloudArchiveData>& document);
    static CloudArchiveGetDateResult GetArchiveData(const std::optional<TarnGoogleCloudArchiveData>& document,
                                                    const std::string& key);
    // Replaces the version and data of the first entry with that key, or appends one.
    static void Apply(TarnGoogleCloudArchiveData& document, const std::string& key, int64_t version,
                      const std::string& content);
    static void Log(const std::string& content);

    const std::optional<TarnGoogleCloudArchiveData>& document() const { return _cloudArchive; }

private:
    std::optional<TarnGoogleCloudArchiveData> _cloudArchive;
    std::vector<TarnCloudArchiveGetKeys> _archiveGetKeysList;
    std::vector<TarnCloudArchiveGetData> _archiveGetDataList;
    std::vector<TarnCloudArchiveSetData> _archiveSetDataList;
};

}  // namespace Ostra

VESSA_FIELDS(Ostra::ArchiveDataItem, (key, version, data))
