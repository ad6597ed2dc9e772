#pragma once
// A self-contained form of the snapshot cloud archive that also keeps a local copy of the
// document in a file under the data folder, and uploads changes every 30 seconds. Local writes
// go one at a time, each through a temporary file renamed over the copy.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "sdk/backends/google/TarnCloudArchiveManager.h"

namespace Ostra {

class TarnCloudArchiveLoader : public vessa::Behaviour {
public:
    static constexpr float AUTO_UPLOAD_DELAY = 30.0f;
    static constexpr const char* NOT_LOGGED_IN = "未登录，请先登录成功后再使用云存档功能";

    static TarnCloudArchiveLoader* CreateInstance(Action loadMethod, Fn<const std::string&> uploadMethod);

    bool Loading = false;
    std::optional<TarnGoogleCloudArchiveData> ArchiveData;
    std::string Error;

    bool IsSuccess() const { return ArchiveData.has_value(); }
    bool IsInitialize() const { return !_localArchivePath.empty(); }
    const std::string& localArchivePath() const { return _localArchivePath; }

    void Initialize(const std::string& user);
    // Completes with (ok, error): at once without a path; otherwise once a document is present
    // or no load is running (checked every 50 ms), asking for the document when needed.
    void LoadingAsync(std::function<void(bool ok, const std::string& error)> done);
    void LoadComplete(bool success, const std::optional<std::string>& result);
    std::vector<ArchiveKeyInfo> GetKeys() const;
    CloudArchiveGetDateResult GetArchiveData(const std::string& key) const;
    void SetArchiveData(const std::string& key, int64_t version, const std::string& content);
    void OnSaveResult(bool state);
    void Upload();
    void WriteToLocalAsync();
    // Writes `content` to a sibling temporary file and renames it over `filePath`; `done(ok)` on
    // the main thread. An error is written to the engine's log.
    static void WriteToFileAsync(const std::string& filePath, const std::string& content, std::function<void(bool)> done = {});

    void Update() override;

    // A local write is on its way (tests).
    bool writing() const { return _writing; }

private:
    vessa::Routine WaitLoaded(std::function<void(bool, const std::string&)> done);
    void StartWrite(std::string text);

    std::string _localArchivePath;
    bool _isModify = false;
    float _nextUploadTime = 0;
    Action _loadMethod;
    Fn<const std::string&> _uploadMethod;
    bool _writing = false;
    std::optional<std::string> _pendingWrite;  // the newest document waiting for the write in flight
};

}  // namespace Ostra
