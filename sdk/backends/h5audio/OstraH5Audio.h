#pragma once
// The one entry point of mini-game audio: a persistent facade, created on first use, that picks
// the implementation for the build channel (page scripts on the web mini-game channels, the
// engine's own audio elsewhere) and forwards every operation to it. It is also the bridge to the
// page's functions for the page-script implementations.
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "sdk/backends/h5audio/IOstraH5Audio.h"

namespace Ostra {

class OstraH5Audio : public vessa::Behaviour, public IOstraH5Audio, public IH5AudioVessaToJs {
public:
    static inline bool LOG_MODE = false;

    static OstraH5Audio* Instance();
    static void ResetInstance();  // tests: destroy the facade and its implementation at once
    void Init();
    void Build() {}
    IOstraH5Audio* implementation() const { return _h5Audio; }

    void PreDownloadAudioFiles(const UrlArray& urls, Action success, Fn<const std::string&> fail) override;
    void PrepareAudioInstance(const std::vector<H5AudioPrepareData>& arr) override;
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

    // The page functions "OstraH5Audio_GetVolume", ... "OstraH5Audio_CallMethod".
    float JS_GetVolume(const std::string& url) override;
    float JS_GetCurrentTime(const std::string& url) override;
    float JS_GetClipLength(const std::string& url) override;
    int32_t JS_GetCacheSize() override;
    void JS_CallMethod(const std::string& method, const std::string& json) override;

private:
    static void Log(const std::string& content);
    static vessa::Ref<OstraH5Audio> _instance;
    static std::mutex _lock;
    IOstraH5Audio* _h5Audio = nullptr;
    vessa::Ref<vessa::Behaviour> _implementation;  // the component behind _h5Audio
};

}  // namespace Ostra
