#pragma once
// Mini-game audio played by the page's scripts on the Wechat mini-game channels; the cache size is
// read from the page at once.
#include "sdk/backends/h5audio/H5AudioScriptBridge.h"

namespace Ostra {

class WechatH5Audio : public H5AudioScriptBridge {
public:
    static WechatH5Audio* CreateInstance(IH5AudioVessaToJs* bridge) { return Create<WechatH5Audio>(bridge); }
    void GetCacheSizeAsync(Fn<int64_t> callback) override {
        if (callback) callback(GetCacheSize());
    }
    int64_t GetCacheSize() { return int64_t(_vessaToJs->JS_GetCacheSize()); }
};

}  // namespace Ostra
