/*
 * Declares two interfaces that face opposite ways: game code calls IOstraH5Audio, and page-script
 * implementations reach the page through IH5AudioVessaToJs. The facade OstraH5Audio implements
 * both, forwarding the first and serving as the second. Clips are identified by URL throughout.
 */
#pragma once
// The mini-game audio operations every implementation offers (engine-native or page-script
// bridged), and the bridge to the page's scripts.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/BaseSdk.h"

namespace Ostra {

struct H5AudioPrepareData {
    std::string url;
    bool isLong = false;  // a long clip, to be streamed
};

using UrlArray = std::optional<std::vector<std::string>>;  // empty optional: an absent array

// Getters have no separate error result. The engine implementation answers -1 for current time and
// clip length while no clip is bound, so test for a negative value before using either.
class IOstraH5Audio {
public:
    virtual ~IOstraH5Audio() = default;
    /* 1 */ virtual void PreDownloadAudioFiles(const UrlArray& urls, Action success, Fn<const std::string&> fail) = 0;
    /* 2 */ virtual void PrepareAudioInstance(const std::vector<H5AudioPrepareData>& arr) = 0;
    /* 3 */ virtual void GetCacheSizeAsync(Fn<int64_t> callback) = 0;
    /* 4 */ virtual void ClearCacheAudioFiles(const UrlArray& ignores) = 0;
    /* 5 */ virtual float GetVolume(const std::string& url) = 0;
    /* 6 */ virtual float GetCurrentTime(const std::string& url) = 0;
    /* 7 */ virtual float GetClipLength(const std::string& url) = 0;
    /* 8 */ virtual void SetVolume(const std::string& url, float volume) = 0;
    /* 9 */ virtual void SetLoop(const std::string& url, bool loop) = 0;
    /* 10 */ virtual void Play(const std::string& url) = 0;
    /* 11 */ virtual void Pause(const std::string& url) = 0;
    /* 12 */ virtual void Stop(const std::string& url) = 0;
    /* 13 */ virtual void Seek(const std::string& url, float position) = 0;
    /* 14 */ virtual void Destroy(const std::string& url) = 0;
    /* 15 */ virtual void PlayBgm(const std::string& url) = 0;
    /* 16 */ virtual void StopBgm() = 0;
};

// Getters answer directly, while JS_CallMethod returns nothing; the outcome of a command has to
// come back as a separate message.
class IH5AudioVessaToJs {
public:
    virtual ~IH5AudioVessaToJs() = default;
    virtual float JS_GetVolume(const std::string& url) = 0;
    virtual float JS_GetCurrentTime(const std::string& url) = 0;
    virtual float JS_GetClipLength(const std::string& url) = 0;
    // Limited to 2147483647, whereas the callback of GetCacheSizeAsync takes 64 bits.
    virtual int32_t JS_GetCacheSize() = 0;
    virtual void JS_CallMethod(const std::string& method, const std::string& json) = 0;
};

}  // namespace Ostra
