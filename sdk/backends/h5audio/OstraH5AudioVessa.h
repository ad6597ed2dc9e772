#pragma once
// Mini-game audio on the engine's own audio: each URL is downloaded once into a cache folder
// under the data folder (file name: the MD5 of the URL), loaded from there as a clip, and played
// by one player per URL that queues actions until its clip is ready.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "sdk/backends/h5audio/H5AudioClipDecoder.h"
#include "sdk/backends/h5audio/H5AudioDownloadTask.h"
#include "sdk/backends/h5audio/H5AudioInstance.h"
#include "sdk/backends/h5audio/IOstraH5Audio.h"

namespace Ostra {

class OstraH5AudioVessa : public vessa::Behaviour, public IOstraH5Audio {
public:
    static constexpr const char* CACHE_FOLDER_NAME = "_ostra_h5_audio";
    static constexpr const char* UNSUPPORTED_FORMAT = "只支持格式：mp3,wav,aac";

    static OstraH5AudioVessa* CreateInstance();
    // The persistent data folder + "/_ostra_h5_audio".
    static std::string _cacheFolder();
    // 32 lower-case hexadecimal digits of the MD5 of the URL's UTF-8 bytes.
    static std::string Md5Name(const std::string& url);
    static std::string CachePath(const std::string& url) { return _cacheFolder() + "/" + Md5Name(url); }

    std::map<std::string, vessa::Ref<H5AudioInstance>> Audios;
    std::map<std::string, std::shared_ptr<H5AudioDownloadTask>> _downloadTask;
    std::set<std::string> Bgms;

    void PreDownloadAudioFiles(const UrlArray& urls, Action success, Fn<const std::string&> fail) override;
    void PrepareAudioInstance(const std::vector<H5AudioPrepareData>&) override {}
    void GetCacheSizeAsync(Fn<int64_t> callback) override;
    void ClearCacheAudioFiles(const UrlArray& ignores) override;
    float GetVolume(const std::string& url) override;
    float GetCurrentTime(const std::string& url) override;
    float GetClipLength(const std::string& url) override;
    void SetVolume(const std::string& url, float volume) override;
    void SetLoop(const std::string& url, bool loop) override;
    void Play(const std::string& url) override;
    void Pause(const std::string& url) override;
    void Stop(const std::string& url) override;
    void Seek(const std::string& url, float position) override;
    void Destroy(const std::string& url) override;
    void PlayBgm(const std::string& url) override;
    void StopBgm() override;

    static int64_t GetCacheSize();
    H5AudioInstance* CreateOrGetAudio(const std::string& url, bool isLong);
    std::shared_ptr<H5AudioDownloadTask> CreateOrGetDownloadTask(const std::string& url);
    void OnDownloadTaskComplete(const std::string& url, bool success, const std::string& error);
    // Writes `bytes` to a sibling temporary file (flushed and closed off the main thread), then
    // renames it over `fileName`: the cache never holds a short or appended file. The callbacks
    // run on the main thread.
    static void WriteByteToFileAsync(const std::string& fileName, std::string bytes, Action success,
                                     Fn<const std::string&> fail);

private:
    vessa::Routine Download(std::string url);
    vessa::Routine LoadAudioClip(std::string url, bool isLong);
    void OnAudioClipLoadComplete(const std::string& url, std::shared_ptr<vessa::AudioClip> clip, const std::string& error);
};

}  // namespace Ostra
