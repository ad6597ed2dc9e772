#pragma once
// Mini-game audio played by the page's scripts on the Vivo mini-game channels; the cache size
// comes back later as the reply "OnGetCacheSizeCallBack".
#include "sdk/backends/h5audio/H5AudioScriptBridge.h"

namespace Ostra {

class VivoH5Audio : public H5AudioScriptBridge {
public:
    static VivoH5Audio* CreateInstance(IH5AudioVessaToJs* bridge) { return Create<VivoH5Audio>(bridge); }
    void GetCacheSizeAsync(Fn<int64_t> callback) override;
    // {"call_back_id": integer, "size": integer}; either may come as decimal text.
    void OnGetCacheSizeCallBack(const std::string& json);
};

}  // namespace Ostra
