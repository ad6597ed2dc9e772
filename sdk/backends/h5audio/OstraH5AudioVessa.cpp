/*
 * Plays audio with the engine itself: a URL is downloaded into a cache folder, decoded from there
 * and bound to that URL's player. Most operations go through CreateOrGetAudio, which makes the
 * player on first use and starts a load from the cache or a download followed by a load. Calls
 * made meanwhile wait in the player's queue until OnAudioClipLoadComplete binds the clip. Audios,
 * Bgms and _downloadTask share the URL as key, and a download's entry is removed when it ends, so
 * a later request starts afresh.
 */
#include "sdk/backends/h5audio/OstraH5AudioVessa.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/core/Debug.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/Storage.h"
#include "sdk/backends/common/Md5.h"

namespace Ostra {

namespace {
// Marks a file still being written; cache lookups use the name without it and so do not take a
// partial file for a finished one.
constexpr const char* kPartSuffix = ".part";
}

OstraH5AudioVessa* OstraH5AudioVessa::CreateInstance() {
    if (!vessa::Directory::Exists(_cacheFolder())) vessa::Directory::CreateDirectory(_cacheFolder());
    return &vessa::Figment::Create("OstraH5AudioVessa")->AddComponent<OstraH5AudioVessa>();
}

std::string OstraH5AudioVessa::_cacheFolder() {
    return vessa::Application::persistentDataPath() + "/" + CACHE_FOLDER_NAME;
}

// A hex digest has no slashes or query characters, so a URL of any shape becomes a flat file name.
std::string OstraH5AudioVessa::Md5Name(const std::string& url) { return Md5Hex(url); }

// ---- cache ----------------------------------------------------------------------------------

void OstraH5AudioVessa::WriteByteToFileAsync(const std::string& fileName, std::string bytes, Action success,
                                             Fn<const std::string&> fail) {
    std::string part = fileName + kPartSuffix;
    try {
        auto folder = std::filesystem::path(fileName).parent_path().string();
        if (!folder.empty() && !vessa::Directory::Exists(folder)) vessa::Directory::CreateDirectory(folder);
    } catch (const std::exception& e) {
        if (fail) fail(e.what());
        return;
    }
    vessa::File::WriteAllTextAsync(part, std::move(bytes), [part, fileName, success, fail](bool ok, const std::string& error) {
        if (!ok) {
            // Removes the partial file, which GetCacheSize would otherwise count.
            vessa::File::Delete(part);
            if (fail) fail(error);
            return;
        }
        try {
            vessa::File::Move(part, fileName);  // whole and closed: now it may count as cached
        } catch (const std::exception& e) {
            vessa::File::Delete(part);
            if (fail) fail(e.what());
            return;
        }
        if (success) success();
    });
}

int64_t OstraH5AudioVessa::GetCacheSize() {
    std::string folder = _cacheFolder();
    if (!vessa::Directory::Exists(folder)) return 0;
    int64_t total = 0;
    std::error_code ec;
    for (auto& f : vessa::Directory::GetFiles(folder, true)) {
        // The error_code overload does not throw for a file that has vanished since the listing;
        // that file is left out of the total. A successful call clears ec, so one failure does not
        // affect the next file.
        auto size = std::filesystem::file_size(f, ec);
        if (!ec) total += int64_t(size);
    }
    return total;
}

void OstraH5AudioVessa::GetCacheSizeAsync(Fn<int64_t> callback) {
    // The callback runs before this method returns, so a caller must have its state ready
    // beforehand.
    if (callback) callback(GetCacheSize());
}

void OstraH5AudioVessa::ClearCacheAudioFiles(const UrlArray& ignores) {
    // File names are digests and cannot be turned back into URLs, so the URLs to keep are hashed
    // and compared by name. An absent or empty list keeps nothing.
    std::set<std::string> keep;
    if (ignores)
        for (auto& u : *ignores) keep.insert(Md5Name(u));
    std::string folder = _cacheFolder();
    if (!vessa::Directory::Exists(folder)) return;
    for (auto& f : vessa::Directory::GetFiles(folder, true))
        if (!keep.count(std::filesystem::path(f).filename().string())) vessa::File::Delete(f);
}

// ---- downloads ------------------------------------------------------------------------------

std::shared_ptr<H5AudioDownloadTask> OstraH5AudioVessa::CreateOrGetDownloadTask(const std::string& url) {
    // Callers asking for a URL already in progress share its task, so the file is fetched once.
    auto it = _downloadTask.find(url);
    if (it != _downloadTask.end()) return it->second;
    auto task = std::make_shared<H5AudioDownloadTask>(url);
    // Stored before the routine starts, because OnDownloadTaskComplete ignores a URL that has no
    // entry.
    _downloadTask[url] = task;
    StartRoutine(Download(url));
    return task;
}

// The URL is taken by value: the coroutine outlives the call, and a reference could dangle after
// the first co_await.
vessa::Routine OstraH5AudioVessa::Download(std::string url) {
    if (H5AudioClipDecoder::TypeOf(url) == H5AudioType::Unknown) {
        // Refused before anything is sent; the task still ends, so whoever waits on it hears of
        // it (one frame later, once the caller has subscribed).
        vessa::Debug::LogError(UNSUPPORTED_FORMAT);
        co_await vessa::WaitForNextFrame{};
        OnDownloadTaskComplete(url, false, UNSUPPORTED_FORMAT);
        co_return;
    }
    auto request = vessa::WebRequest::Get(url);
    request->Send();
    while (!request->isDone()) co_await vessa::WaitForNextFrame{};
    if (!request->error().empty()) {
        std::string text = "下载失败：url:" + url + "  error:" + request->error();
        vessa::Debug::LogError(text);
        OnDownloadTaskComplete(url, false, text);
        co_return;
    }
    // Only 200 is accepted; a 404 body, for example, must not be cached as audio.
    if (request->responseCode() != 200) {
        std::string text = Format("下载失败：url:{0}  responseCode：{1}", {url, std::to_string(request->responseCode())});
        vessa::Debug::Log(text);
        OnDownloadTaskComplete(url, false, text);
        co_return;
    }
    std::string path = CachePath(url);
    // The write may finish after this component is gone, so the callbacks test a Ref instead of
    // using a bare this.
    vessa::Ref<OstraH5AudioVessa> self(this);
    WriteByteToFileAsync(
        path, request->text(),
        [self, url] {
            if (self) self->OnDownloadTaskComplete(url, true, "");
        },
        [self, url, path](const std::string&) {
            std::string text = "下载失败：url:" + url + "  error:缓存到本地失败：" + path;
            vessa::Debug::Log(text);
            if (self) self->OnDownloadTaskComplete(url, false, text);
        });
}

void OstraH5AudioVessa::OnDownloadTaskComplete(const std::string& url, bool success, const std::string& error) {
    auto it = _downloadTask.find(url);
    if (it == _downloadTask.end()) return;
    auto task = it->second;
    // Erased before the subscribers run, so one that asks for the same URL again gets a new task,
    // not the finished one. The local shared_ptr keeps the task alive during the call.
    _downloadTask.erase(it);
    task->InvokeComplete(success, error);
}

void OstraH5AudioVessa::PreDownloadAudioFiles(const UrlArray& urls, Action success, Fn<const std::string&> fail) {
    // With a.mp3 cached and b.mp3 not, only b.mp3 is tracked. If nothing is missing, or the list
    // is absent, success is called before this method returns.
    std::vector<std::string> missing;
    if (urls)
        for (auto& u : *urls)
            if (!vessa::File::Exists(CachePath(u))) missing.push_back(u);
    if (missing.empty()) {
        if (success) success();
        return;
    }
    auto tracker = std::make_shared<H5AudioPreDownloadInstance>(std::set<std::string>(missing.begin(), missing.end()),
                                                                std::move(success), std::move(fail));
    for (auto& u : missing) {
        auto task = CreateOrGetDownloadTask(u);
        // The subscriptions hold the tracker by shared_ptr; nothing else owns it once this method
        // returns.
        task->OnSuccessEvent.Subscribe([tracker, u] { tracker->OnDownloadTaskSuccess(u); });
        task->OnFailEvent.Subscribe([tracker, u](std::string e) { tracker->OnDownloadTaskFail(u, e); });
    }
}

// ---- players --------------------------------------------------------------------------------

H5AudioInstance* OstraH5AudioVessa::CreateOrGetAudio(const std::string& url, bool isLong) {
    auto it = Audios.find(url);
    // An entry whose player no longer exists is replaced below. For a live player isLong is
    // ignored, as it counts only at creation.
    if (it != Audios.end() && it->second) return it->second.get();
    auto* player = H5AudioInstance::CreateInstance(url, isLong, &figment());
    // Registered before loading starts, since OnAudioClipLoadComplete finds the player by URL.
    Audios[url] = player;
    if (vessa::File::Exists(CachePath(url))) {
        StartRoutine(LoadAudioClip(url, isLong));
    } else {
        vessa::Ref<OstraH5AudioVessa> self(this);
        CreateOrGetDownloadTask(url)->OnSuccessEvent.Subscribe([self, url, isLong] {
            if (self) self->StartRoutine(self->LoadAudioClip(url, isLong));
        });
    }
    return player;
}

vessa::Routine OstraH5AudioVessa::LoadAudioClip(std::string url, bool isLong) {
    (void)isLong;  // clips are decoded whole: the engine's clips hold their samples
    // Even a cached clip is bound a frame later, after CreateOrGetAudio has returned. A Play made
    // right after creation is therefore queued and replayed by BindClip.
    co_await vessa::WaitForNextFrame{};
    std::shared_ptr<vessa::AudioClip> clip;
    std::string error;
    try {
        clip = H5AudioClipDecoder::Load(CachePath(url), H5AudioClipDecoder::TypeOf(url), url);
    } catch (const std::exception& e) {
        // A decoding failure leaves clip null, and that null, not the text, is what the completion
        // step tests.
        error = e.what();
    }
    OnAudioClipLoadComplete(url, std::move(clip), error);
}

void OstraH5AudioVessa::OnAudioClipLoadComplete(const std::string& url, std::shared_ptr<vessa::AudioClip> clip,
                                                const std::string& error) {
    if (!clip) {
        vessa::Debug::LogError("音频加载失败..." + url + " error:" + error);
        return;
    }
    auto it = Audios.find(url);
    if (it == Audios.end() || !it->second) return;  // destroyed meanwhile: the clip goes with this scope
    it->second->BindClip(std::move(clip));
}

// Asking about an unknown URL creates its player and starts loading; the answer is then 1, the
// volume a new player is given.
float OstraH5AudioVessa::GetVolume(const std::string& url) { return CreateOrGetAudio(url, true)->AudioSource->volume(); }
float OstraH5AudioVessa::GetCurrentTime(const std::string& url) {
    auto* p = CreateOrGetAudio(url, true);
    // The first call for a URL gives -1 but also starts the load, so a later call can return the
    // real time.
    return p->IsReady() ? p->AudioSource->time() : -1.f;
}
float OstraH5AudioVessa::GetClipLength(const std::string& url) {
    auto* p = CreateOrGetAudio(url, true);
    return p->IsReady() ? p->AudioSource->clip()->length() : -1.f;
}
void OstraH5AudioVessa::SetVolume(const std::string& url, float volume) {
    // Set directly on the source, which exists before the clip does, so nothing has to be queued.
    CreateOrGetAudio(url, true)->AudioSource->SetVolume(volume);
}
void OstraH5AudioVessa::SetLoop(const std::string& url, bool loop) { CreateOrGetAudio(url, true)->AudioSource->SetLoop(loop); }
void OstraH5AudioVessa::Play(const std::string& url) { CreateOrGetAudio(url, true)->Play(); }
void OstraH5AudioVessa::Pause(const std::string& url) { CreateOrGetAudio(url, true)->Pause(); }
void OstraH5AudioVessa::Stop(const std::string& url) { CreateOrGetAudio(url, true)->Stop(); }
void OstraH5AudioVessa::Seek(const std::string& url, float position) { CreateOrGetAudio(url, true)->Seek(position); }

void OstraH5AudioVessa::Destroy(const std::string& url) {
    // Forgetting the URL here makes the next PlayBgm treat it as new and set looping again on the
    // fresh player.
    Bgms.erase(url);
    auto it = Audios.find(url);
    if (it == Audios.end()) return;
    if (it->second) it->second->DestroyInstance();
    Audios.erase(it);
}

void OstraH5AudioVessa::PlayBgm(const std::string& url) {
    // Looping is switched on only when the URL joins Bgms, so a later SetLoop(url, false) survives
    // further PlayBgm calls.
    if (!Bgms.count(url)) {
        Bgms.insert(url);
        CreateOrGetAudio(url, true)->AudioSource->SetLoop(true);
    }
    // One background track at a time: with a.mp3 playing, PlayBgm("b.mp3") stops a.mp3 and starts
    // b.mp3. If the requested track is already playing it is left alone and does not restart.
    for (auto& u : Bgms) {
        auto it = Audios.find(u);
        if (it == Audios.end() || !it->second) continue;
        H5AudioInstance* p = it->second.get();
        bool playing = p->AudioSource->isPlaying();
        if (playing && u != url) p->Stop();
        else if (u == url && !playing) p->Play();
    }
}

void OstraH5AudioVessa::StopBgm() {
    std::vector<std::string> urls(Bgms.begin(), Bgms.end());
    // The URLs stay in Bgms. Stop also rewinds, so a later PlayBgm starts the track from 0.
    for (auto& u : urls) Stop(u);
}

}  // namespace Ostra

VESSA_COMPONENT(Ostra::OstraH5AudioVessa, "Ostra.OstraH5AudioVessa")
