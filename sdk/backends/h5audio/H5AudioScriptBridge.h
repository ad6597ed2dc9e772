#pragma once
// What the three page-script implementations share: every operation becomes a named command
// with a JSON argument, or a direct call of a page getter, through the page bridge. Each lives
// on its own persistent object "_OSTRA_H5_AUDIO", where the page sends its replies.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Figment.h"
#include "engine/json/Json.h"
#include "sdk/backends/h5audio/IOstraH5Audio.h"

namespace Ostra {

class H5AudioScriptBridge : public vessa::Behaviour, public IOstraH5Audio {
public:
    static constexpr const char* OBJECT_NAME = "_OSTRA_H5_AUDIO";
    static constexpr const char* PRE_DOWNLOAD_ERROR = "js 端发生错误，请留意console 信息";

    void PreDownloadAudioFiles(const UrlArray& urls, Action success, Fn<const std::string&> fail) override;
    void PrepareAudioInstance(const std::vector<H5AudioPrepareData>& arr) override;
    void ClearCacheAudioFiles(const UrlArray& ignores) override;
    float GetVolume(const std::string& url) override { return _vessaToJs->JS_GetVolume(url); }
    float GetCurrentTime(const std::string& url) override { return _vessaToJs->JS_GetCurrentTime(url); }
    float GetClipLength(const std::string& url) override { return _vessaToJs->JS_GetClipLength(url); }
    void SetVolume(const std::string& url, float volume) override;
    void SetLoop(const std::string& url, bool loop) override;
    void Play(const std::string& url) override { SendUrl("PLAY", url); }
    void Pause(const std::string& url) override { SendUrl("PAUSE", url); }
    void Stop(const std::string& url) override { SendUrl("STOP", url); }
    void Seek(const std::string& url, float position) override;
    void Destroy(const std::string& url) override { SendUrl("DESTROY", url); }
    void PlayBgm(const std::string& url) override { SendUrl("PLAY_BGM", url); }
    void StopBgm() override;

    // The reply "OnPreDownloadAudioFilesCallBack": {"call_back_id": integer, "success": boolean}.
    void OnPreDownloadAudioFilesCallBack(const std::string& json);

protected:
    // Creates the object, adds T, stores the bridge and sends "INIT".
    template <class T> static T* Create(IH5AudioVessaToJs* bridge) {
        auto* obj = vessa::Figment::Create(OBJECT_NAME);
        auto& impl = obj->AddComponent<T>();
        impl._vessaToJs = bridge;
        impl.Init();
        return &impl;
    }
    void Init();
    void Send(const std::string& command, const vessa::json::Value& json);
    void SendUrl(const std::string& command, const std::string& url);

    IH5AudioVessaToJs* _vessaToJs = nullptr;  // the facade: lives for the whole run
};

}  // namespace Ostra
