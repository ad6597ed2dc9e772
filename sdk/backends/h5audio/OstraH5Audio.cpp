/*
 * Creates the audio facade, picks an implementation from AppConfig::CHANNEL() and forwards each
 * audio operation to it through _h5Audio. With a page-script implementation, control comes back
 * here: its commands and getters go through the JS_ methods, which call page functions by name.
 * The forwards do not test _h5Audio, which is null until Init has run, so callers get the facade
 * from Instance().
 */
#include "sdk/backends/h5audio/OstraH5Audio.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/Debug.h"
#include "sdk/backends/h5audio/H5PageScripts.h"
#include "sdk/backends/h5audio/OppoH5Audio.h"
#include "sdk/backends/h5audio/OstraH5AudioVessa.h"
#include "sdk/backends/h5audio/VivoH5Audio.h"
#include "sdk/backends/h5audio/WechatH5Audio.h"
#include "sdk/core/AppConfig.h"

namespace Ostra {

vessa::Ref<OstraH5Audio> OstraH5Audio::_instance;
std::mutex OstraH5Audio::_lock;

namespace {
// The page may return any of four numeric types, and each is converted to float: an int32_t 3
// gives 3.0f. A non-numeric value throws, naming the page function and showing what it returned.
float Number(const vessa::HostValue& v, const std::string& fn) {
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* d = std::get_if<double>(&v)) return float(*d);
    if (auto* i = std::get_if<int32_t>(&v)) return float(*i);
    if (auto* l = std::get_if<int64_t>(&v)) return float(*l);
    throw vessa::HostException(fn + " returned " + vessa::HostValueText(v));
}
}  // namespace

OstraH5Audio* OstraH5Audio::Instance() {
    if (!_instance) {
        std::lock_guard lock(_lock);
        if (!_instance) {
            auto& facade = vessa::Figment::Create("OstraH5Audio")->AddComponent<OstraH5Audio>();
            // Assigned before Init so that a nested Instance() call during Init finds the facade.
            // Otherwise it would try to take _lock, which this thread already holds and which is
            // not recursive.
            _instance = &facade;
            facade.Init();
        }
    }
    return _instance.get();
}

void OstraH5Audio::ResetInstance() {
    if (OstraH5Audio* facade = _instance.get()) {
        // The implementation sits on a separate object and is reached through the facade, so it
        // goes first. The next Instance() reads the channel again and may choose a different
        // implementation.
        if (facade->_implementation) vessa::Object::DestroyImmediate(&facade->_implementation->figment());
        vessa::Object::DestroyImmediate(&facade->figment());
    }
    _instance = nullptr;
}

void OstraH5Audio::Init() {
    vessa::Object::DontDestroyOnLoad(&figment());
    vessa::Behaviour* impl = nullptr;
    // Each case keeps two pointers to one component: impl as the engine's Behaviour, for lifetime,
    // and _h5Audio as the audio interface, for calls. H5AudioScriptBridge::Create sends INIT
    // through the bridge it is given, so with an implementation built that way the page function
    // "OstraH5Audio_CallMethod" must be defined by now.
    switch (AppConfig::CHANNEL()) {
        case AppChannel::VivoMini:
        case AppChannel::Vivo_ASC:
        case AppChannel::Vivo_ZSDK: {
            auto* v = VivoH5Audio::CreateInstance(this);
            impl = v;
            _h5Audio = v;
            break;
        }
        case AppChannel::OppoMini:
        case AppChannel::Oppo_ASC:
        case AppChannel::Oppo_ZSDK: {
            auto* o = OppoH5Audio::CreateInstance(this);
            impl = o;
            _h5Audio = o;
            break;
        }
        case AppChannel::WeChat:
        case AppChannel::WeChat_ASC:
        case AppChannel::WeChat_ZSDK: {
            auto* w = WechatH5Audio::CreateInstance(this);
            impl = w;
            _h5Audio = w;
            break;
        }
        // Channels not named above use the engine's own audio, which needs no bridge to the page.
        default: {
            auto* e = OstraH5AudioVessa::CreateInstance();
            impl = e;
            _h5Audio = e;
            break;
        }
    }
    // Keeping the facade across scene loads does not cover the implementation, which has its own
    // object; without this call _h5Audio could be left dangling.
    vessa::Object::DontDestroyOnLoad(&impl->figment());
    _implementation = impl;
}

void OstraH5Audio::Log(const std::string& content) {
    if (LOG_MODE) vessa::Debug::Log("##OstraH5Audio:" + content);
}

void OstraH5Audio::PreDownloadAudioFiles(const UrlArray& urls, Action success, Fn<const std::string&> fail) {
    _h5Audio->PreDownloadAudioFiles(urls, std::move(success), std::move(fail));
}
void OstraH5Audio::PrepareAudioInstance(const std::vector<H5AudioPrepareData>& arr) { _h5Audio->PrepareAudioInstance(arr); }
void OstraH5Audio::GetCacheSizeAsync(Fn<int64_t> callback) { _h5Audio->GetCacheSizeAsync(std::move(callback)); }
void OstraH5Audio::ClearCacheAudioFiles(const UrlArray& ignores) { _h5Audio->ClearCacheAudioFiles(ignores); }
float OstraH5Audio::GetVolume(const std::string& url) { return _h5Audio->GetVolume(url); }
float OstraH5Audio::GetCurrentTime(const std::string& url) { return _h5Audio->GetCurrentTime(url); }
float OstraH5Audio::GetClipLength(const std::string& url) { return _h5Audio->GetClipLength(url); }
void OstraH5Audio::SetVolume(const std::string& url, float volume) { _h5Audio->SetVolume(url, volume); }
void OstraH5Audio::SetLoop(const std::string& url, bool loop) { _h5Audio->SetLoop(url, loop); }
void OstraH5Audio::Play(const std::string& url) { _h5Audio->Play(url); }
void OstraH5Audio::Pause(const std::string& url) { _h5Audio->Pause(url); }
void OstraH5Audio::Stop(const std::string& url) { _h5Audio->Stop(url); }
void OstraH5Audio::Seek(const std::string& url, float position) { _h5Audio->Seek(url, position); }
void OstraH5Audio::Destroy(const std::string& url) { _h5Audio->Destroy(url); }
void OstraH5Audio::PlayBgm(const std::string& url) { _h5Audio->PlayBgm(url); }
void OstraH5Audio::StopBgm() { _h5Audio->StopBgm(); }

float OstraH5Audio::JS_GetVolume(const std::string& url) {
    // A page without this function makes Call throw, so the exception reaches whoever asked for
    // the volume; no default is returned.
    return Number(H5PageScripts::Call("OstraH5Audio_GetVolume", {url}), "OstraH5Audio_GetVolume");
}
float OstraH5Audio::JS_GetCurrentTime(const std::string& url) {
    return Number(H5PageScripts::Call("OstraH5Audio_GetCurrentTime", {url}), "OstraH5Audio_GetCurrentTime");
}
float OstraH5Audio::JS_GetClipLength(const std::string& url) {
    return Number(H5PageScripts::Call("OstraH5Audio_GetClipLength", {url}), "OstraH5Audio_GetClipLength");
}
int32_t OstraH5Audio::JS_GetCacheSize() {
    return int32_t(Number(H5PageScripts::Call("OstraH5Audio_GetCacheSize", {}), "OstraH5Audio_GetCacheSize"));
}
void OstraH5Audio::JS_CallMethod(const std::string& method, const std::string& json) {
    // Any value the page function returns is dropped. On a page-script channel Play("a.mp3")
    // arrives here as method "PLAY" with json {"url":"a.mp3"}.
    H5PageScripts::Call("OstraH5Audio_CallMethod", {method, json});
}

}  // namespace Ostra

VESSA_COMPONENT(Ostra::OstraH5Audio, "Ostra.OstraH5Audio")
