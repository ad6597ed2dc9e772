/*
 * Keeps one cloud save document in memory, mirrors it to a local file and uploads it when changed.
 * Initialize must come first, because the local path it sets also serves as the ready flag.
 * LoadingAsync asks for the document through the supplied load method, and the owner hands the
 * answer to LoadComplete, which picks the newer of the cloud and local copies. Later edits go
 * through SetArchiveData, which writes locally at once and leaves the upload to the timer in
 * Update.
 */
#include "sdk/backends/google/TarnCloudArchiveLoader.h"

#include <limits>

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/storage/Storage.h"
#include "sdk/core/OstraSdk.h"
#include "sdk/core/SdkJson.h"

namespace Ostra {

namespace {
void Log(const std::string& text) { TarnCloudArchiveManager::Log(text); }
// An empty document has no version of its own, so the caller chooses through `none` how it ranks
// against the other copy.
int64_t HighestVersion(const TarnGoogleCloudArchiveData& doc, int64_t none) {
    if (doc.empty()) return none;
    int64_t best = std::numeric_limits<int64_t>::min();
    for (auto& item : doc) best = std::max(best, item.version);
    return best;
}
}  // namespace

TarnCloudArchiveLoader* TarnCloudArchiveLoader::CreateInstance(Action loadMethod, Fn<const std::string&> uploadMethod) {
    auto* obj = vessa::Figment::Create("TarnCloudArchiveLoader");
    vessa::Object::DontDestroyOnLoad(obj);
    auto& loader = obj->AddComponent<TarnCloudArchiveLoader>();
    loader._loadMethod = std::move(loadMethod);
    loader._uploadMethod = std::move(uploadMethod);
    return &loader;
}

void TarnCloudArchiveLoader::Initialize(const std::string& user) {
    // Only the first call counts; later ones change neither the path nor the upload time, even for
    // another user.
    if (!_localArchivePath.empty()) return;
    _localArchivePath = vessa::Application::persistentDataPath() + "/_" + user + "_archive.bin";
    _nextUploadTime = vessa::Time::unscaledTime() + AUTO_UPLOAD_DELAY;
}

void TarnCloudArchiveLoader::LoadingAsync(std::function<void(bool, const std::string&)> done) {
    if (_localArchivePath.empty()) {
        if (done) done(false, NOT_LOGGED_IN);
        return;
    }
    // Callers that arrive during a load share it: the load method runs once and each caller gets
    // its own waiting routine.
    if (!ArchiveData && !Loading) {
        Loading = true;
        if (_loadMethod) _loadMethod();
    }
    StartRoutine(WaitLoaded(std::move(done)));
}

vessa::Routine TarnCloudArchiveLoader::WaitLoaded(std::function<void(bool, const std::string&)> done) {
    while (!ArchiveData && Loading) co_await vessa::WaitForSecondsRealtime(0.05);
    // The wait also ends when a load fails, since Loading is then false with no document; the
    // caller gets false and the error text.
    if (done) done(ArchiveData.has_value(), Error);
}

void TarnCloudArchiveLoader::LoadComplete(bool success, const std::optional<std::string>& result) {
    // Cleared on every path, because the waiting routines would otherwise go on polling after a
    // failure.
    Loading = false;
    // A document already in memory wins over a late answer, so edits made to it are not lost.
    if (ArchiveData) return;
    if (!success) {
        Error = "load error";
        return;
    }
    std::optional<TarnGoogleCloudArchiveData> local;
    int64_t localHighest = std::numeric_limits<int64_t>::min();
    if (vessa::File::Exists(_localArchivePath)) {
        try {
            local = ZJson::FromJson<TarnGoogleCloudArchiveData>(vessa::File::ReadAllText(_localArchivePath));
        } catch (const std::exception& e) {
            vessa::Debug::LogError(std::string("[TarnCloudArchiveLoader] local copy unreadable: ") + e.what());
            Error = "load error";
            // An unreadable local copy ends the load with no document. Nothing is written in that
            // case, so the file stays as it is.
            return;
        }
        localHighest = HighestVersion(*local, std::numeric_limits<int64_t>::min());
    }
    TarnGoogleCloudArchiveData loaded;
    try {
        loaded = ZJson::FromJson<TarnGoogleCloudArchiveData>(result.value_or(""));
        Log("解析云存档成功...");
    } catch (const std::exception&) {
        // Cloud text that cannot be parsed counts as an empty document, and the load still
        // succeeds.
        loaded.clear();
        Log("解析失败，新建云存档数据...");
    }
    int64_t loadedHighest = HighestVersion(loaded, -1);
    // The local copy must be strictly newer. Local 7 against cloud 5 keeps local, and 5 against 5
    // takes the cloud. An empty cloud document ranks as -1, so a local version 0 beats it, while
    // an empty local one ranks lowest and loses.
    if (local && localHighest > loadedHighest) ArchiveData = std::move(local);
    else ArchiveData = std::move(loaded);
    WriteToLocalAsync();
}

std::vector<ArchiveKeyInfo> TarnCloudArchiveLoader::GetKeys() const { return TarnCloudArchiveManager::GetKeys(ArchiveData); }
CloudArchiveGetDateResult TarnCloudArchiveLoader::GetArchiveData(const std::string& key) const {
    return TarnCloudArchiveManager::GetArchiveData(ArchiveData, key);
}

void TarnCloudArchiveLoader::SetArchiveData(const std::string& key, int64_t version, const std::string& content) {
    if (!ArchiveData) {
        vessa::Debug::LogError("[TarnCloudArchiveLoader] SetArchiveData before the document has loaded: " + key);
        return;
    }
    TarnCloudArchiveManager::Apply(*ArchiveData, key, version, content);
    WriteToLocalAsync();
    // Marks the document for the next Upload, which sends nothing without this flag.
    _isModify = true;
}

void TarnCloudArchiveLoader::Update() {
    if (_localArchivePath.empty() || !ArchiveData) return;
    // Unscaled time keeps the interval running while game time is slowed or paused.
    if (vessa::Time::unscaledTime() > _nextUploadTime) Upload();
}

void TarnCloudArchiveLoader::Upload() {
    Log("check archive upload...");
    // The timer restarts even when nothing has changed, and also after a direct call to Upload, so
    // the next automatic check is a full 30 seconds away.
    _nextUploadTime = vessa::Time::unscaledTime() + AUTO_UPLOAD_DELAY;
    if (_isModify && ArchiveData && !_localArchivePath.empty()) {
        OstraSdk::InvokeOnCloudArchiveSyncBegin();
        Log("archive upload...");
        // The whole document is sent, not just the changed keys.
        if (_uploadMethod) _uploadMethod(ZJson::ToJson(*ArchiveData));
    }
    _isModify = false;
}

void TarnCloudArchiveLoader::OnSaveResult(bool state) {
    if (state) OstraSdk::InvokeOnCloudArchiveSyncEnd();
}

void TarnCloudArchiveLoader::WriteToLocalAsync() {
    if (!ArchiveData) return;
    // The text is made now, so a write started later still holds the document as it stood at this
    // call.
    std::string text = ZJson::ToJson(*ArchiveData);
    if (_writing) {
        _pendingWrite = std::move(text);  // the write in flight is followed by the newest document only
        return;
    }
    StartWrite(std::move(text));
}

void TarnCloudArchiveLoader::StartWrite(std::string text) {
    _writing = true;
    vessa::Ref<TarnCloudArchiveLoader> self(this);
    WriteToFileAsync(_localArchivePath, text, [self](bool) {
        if (!self) return;
        self->_writing = false;
        if (self->_pendingWrite) {
            // The waiting text is taken out and the slot emptied before the next write starts. If
            // A is being written when B and C arrive, C replaces B and is written after A.
            std::string next = std::move(*self->_pendingWrite);
            self->_pendingWrite.reset();
            self->StartWrite(std::move(next));
        }
    });
}

void TarnCloudArchiveLoader::WriteToFileAsync(const std::string& filePath, const std::string& content,
                                              std::function<void(bool)> done) {
    std::string temp = filePath + ".tmp";
    vessa::File::WriteAllTextAsync(temp, content, [temp, filePath, done](bool ok, const std::string& error) {
        // Reports true only when both the write and the rename succeed.
        bool whole = ok;
        if (ok) {
            try {
                vessa::File::Move(temp, filePath);
            } catch (const std::exception& e) {
                vessa::Debug::LogError(std::string("[TarnCloudArchiveLoader] ") + e.what());
                whole = false;
            }
        } else {
            vessa::Debug::LogError("[TarnCloudArchiveLoader] " + error);
            // The failed write touched only the temporary file, so the previous copy remains and
            // just the partial file is removed.
            vessa::File::Delete(temp);
        }
        if (done) done(whole);
    });
}

}  // namespace Ostra

VESSA_COMPONENT(Ostra::TarnCloudArchiveLoader, "Ostra.TarnCloudArchiveLoader")
