// The Google-store backend's cloud archive (one document in the device's saved-game snapshot)
// and asset-pack delivery.
#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/storage/Storage.h"
#include "sdk/backends/common/Md5.h"
#include "sdk/backends/google/PlayAssetDeliveryPaths.h"
#include "sdk/backends/google/TarnGoogleSdk.h"

namespace Ostra {

namespace {
// Gives both paths of the copy step the same separator, since the prefix comparison in
// CopyFolderIfNoExistsOrMD5NoMatch works character by character.
std::string Slashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}
// Runs `op`; an error is reported to the engine's log and does not reach the caller.
template <class F> void Guarded(F&& op) {
    // Errors raised while a request is built or run end here; only the log learns of them, as this
    // helper calls neither success nor fail.
    try {
        op();
    } catch (const std::exception& e) {
        vessa::Debug::LogException(e);
    }
}
}  // namespace

// ---- cloud archive ------------------------------------------------------------------------------

void TarnGoogleSdk::CloudArchive_GetKeys(Fn<const CloudArchiveGetKeysResult&> success, Fn<const std::string&> fail) {
    Guarded([&] {
        Log("GetArchiveKeys");
        TarnCloudArchiveManager::TarnCloudArchiveGetKeys request{std::move(success), std::move(fail)};
        _cloudArchiveManager->GetKeys(&request);
    });
}

void TarnGoogleSdk::CloudArchive_GetData(const std::string& key, Fn<const CloudArchiveGetDateResult&> success,
                                         Fn<const std::string&> fail) {
    Guarded([&] {
        Log("GetArchiveData,key:" + key);
        TarnCloudArchiveManager::TarnCloudArchiveGetData request{key, std::move(success), std::move(fail)};
        _cloudArchiveManager->GetData(&request);
    });
}

void TarnGoogleSdk::CloudArchive_SetData(const std::string& key, int64_t version, const std::string& content) {
    Guarded([&] {
        Log(Format("SetArchiveData,key:{0},version:{1},content:{2}", {key, std::to_string(version), content}));
        TarnCloudArchiveManager::TarnCloudArchiveSetData request{version, key, content};
        _cloudArchiveManager->SetData(&request);
    });
}

// Returns without a result: the outcome comes back through OnArchiveResult, where type 2 is the
// load and type 1 the save.
void TarnGoogleSdk::LoadCloudArchive() { VessaPlayerJava->Call("loadSnapshot"); }
void TarnGoogleSdk::SaveCloudArchive(const std::string& data) { VessaPlayerJava->Call("saveSnapshot", data); }

// Routes a snapshot reply by its type to the archive manager. For example, type 2 with state true
// ends in LoadComplete(true, data), while type 3 is only logged and changes nothing.
void TarnGoogleSdk::OnArchiveResult(const TarnGameResult& result) {
    Log(Format("OnArchiveResult type:{0},state:{1},data:{2}",
               {std::to_string(result.type), result.state ? "True" : "False", result.data}));
    if (result.type == 2) _cloudArchiveManager->LoadComplete(result.state, result.data);
    else if (result.type == 1) _cloudArchiveManager->OnSaveResult(result.state, result.data);
    else Log("OnArchiveResult 未知result.type");
}

// ---- asset packs --------------------------------------------------------------------------------

void TarnGoogleSdk::RequestAssetDelivery(const std::string& packName, Fn<const std::string&, const std::string&> action) {
    Log("RequestAssetDelivery packName=" + packName);
    // Stored before the Java call, so a reply that comes back at once already finds its callback.
    // There is one slot: a second request replaces the action of the first.
    _requestAssetDeliveryResult = std::move(action);
    VessaPlayerJava->Call("requestAssetDelivery", packName);
}

std::string TarnGoogleSdk::GetAssetPath(const std::string& packName) {
    Log("GetAssetPath packName=" + packName);
    return VessaPlayerJava->CallReturn<std::string>("getAssetPath", packName);
}

void TarnGoogleSdk::RemovePack(const std::string& packName) {
    Log("RemovePack packName=" + packName);
    VessaPlayerJava->Call("removePack", packName);
}

void TarnGoogleSdk::CancelPack(const std::string& packName) {
    Log("CancelPack packName=" + packName);
    VessaPlayerJava->Call("cancelPack", packName);
}

// Handles a pack report. For code "4" the pack's files are copied to the runtime root first, so
// the waiting action runs only once they are in place; every other code goes straight to the
// action.
void TarnGoogleSdk::OnFetchPadResult(const std::string& code, const std::string& data) {
    Log("OnFetchPadResult code=" + code + ", data=" + data);
    if (code == "4") {
        Log("[PAD][data]" + data);
        // Braces and whitespace are dropped so that each piece starts directly with its key:
        // "{size=10, packName=maps}" becomes "size=10,packName=maps".
        std::string pairs;
        for (char c : data)
            if (c != '{' && c != '}' && c != ' ' && c != '\t' && c != '\r' && c != '\n') pairs += c;
        std::optional<std::string> name;
        size_t start = 0;
        // Walks the comma-separated pieces. In the example above, "size=10" does not match, start
        // moves to 8, and the next piece matches; substr(9) skips the nine characters of
        // "packName=" and leaves "maps".
        while (start <= pairs.size()) {
            size_t comma = pairs.find(',', start);
            std::string piece = pairs.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            if (piece.rfind("packName=", 0) == 0) {
                name = piece.substr(9);
                break;
            }
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        // Without a name there is no folder to ask for, so the exception leaves before anything is
        // copied and before the action is called.
        if (!name) throw std::runtime_error("Sequence contains no matching element");
        Log("[PAD][packName]" + *name);
        std::string folder = GetAssetPath(*name);
        CopyFolderIfNoExistsOrMD5NoMatch(folder, PlayAssetDeliveryPaths::RuntimePathRoot());
    }
    // The slot is not emptied, so later reports reach the same action until another request
    // replaces it.
    if (_requestAssetDeliveryResult) _requestAssetDeliveryResult(code, data);
}

void TarnGoogleSdk::CopyFolderIfNoExistsOrMD5NoMatch(const std::string& from, const std::string& to) {
    Log("[PAD][CopyFolderIfNoExistsOrMD5NoMatch]" + from + " " + to);
    // A pack without a folder on disk is not an error: nothing is copied and the caller carries
    // on.
    if (from.empty() || !vessa::Directory::Exists(from)) return;
    const std::string prefix = Slashes(from) + "/assets";
    for (const auto& file : vessa::Directory::GetFiles(from, true)) {
        std::string source = Slashes(file);
        // The pack's own "/assets" prefix is replaced once, at the start only: a folder of the
        // same name deeper in the pack keeps its place.
        std::string target = source;
        // With from "/p/maps" and to "/rt", "/p/maps/assets/a/b.bin" becomes "/rt/a/b.bin". The
        // check for a slash after the prefix keeps "/p/maps/assets2/x" from matching.
        if (source.compare(0, prefix.size(), prefix) == 0 && source.size() > prefix.size() && source[prefix.size()] == '/')
            target = to + source.substr(prefix.size());
        // A file outside "/assets" still has its own path as target, so it is compared with itself
        // and skipped here.
        if (PadFileIsMatch(source, target)) {
            Log("[PAD][文件一致，跳过复制]from：" + source + " to:" + target);
            continue;
        }
        std::string folder = std::filesystem::path(target).parent_path().string();
        if (!folder.empty() && !vessa::Directory::Exists(folder)) vessa::Directory::CreateDirectory(folder);
        Log("[PAD][复制文件]从 " + source + " 到 " + target);
        // The temporary file sits beside its target, which keeps the rename within one folder. The
        // copy may overwrite, so a ".part" left by an interrupted run does not block the next one.
        std::string part = target + ".part";
        vessa::File::Copy(source, part, true);
        vessa::File::Move(part, target);  // a copy cut short never stands at the target
    }
}

bool TarnGoogleSdk::PadFileIsMatch(const std::string& filePath1, const std::string& filePath2) {
    // A missing target counts as different, which makes the caller copy it, and no digest is
    // computed for it.
    if (!vessa::File::Exists(filePath2)) return false;
    return Md5OfFile(filePath1) == Md5OfFile(filePath2);
}

}  // namespace Ostra
