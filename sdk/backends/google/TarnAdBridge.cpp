/*
 * Forwards ad calls by method name to a Java singleton obtained once in the constructor. After
 * construction, exceptions from the Java side stop here and are logged.
 */
#include "sdk/backends/google/TarnAdBridge.h"

#include "engine/core/Debug.h"

namespace Ostra {

TarnAdBridge::TarnAdBridge() {
    vessa::AndroidJavaClass cls(BRIDGE_CLASS_NAME);
    _bridge = vessa::AndroidJavaObject(cls.CallStaticReturn<std::shared_ptr<vessa::HostObject>>("getInstance"));
    // A null singleton is refused at once, so later calls can rely on a valid object.
    if (!_bridge.valid()) throw vessa::HostException(std::string(BRIDGE_CLASS_NAME) + ".getInstance returned null");
}

void TarnAdBridge::Call(const std::string& method, const vessa::HostArgs& params) {
    try {
        _bridge.raw()->Call(method, params);
    } catch (const std::exception& e) {
        vessa::Debug::LogError("[TarnAdBridge] " + method + " failed: " + e.what());
    }
}

template <class T> T TarnAdBridge::CallReturn(const std::string& method, const vessa::HostArgs& params) {
    try {
        // The conversion sits inside the try, so a result of the wrong type is also logged and
        // answered with T{}.
        return vessa::detail::HostCast<T>(_bridge.raw()->Call(method, params), method);
    } catch (const std::exception& e) {
        vessa::Debug::LogError("[TarnAdBridge] " + method + " failed: " + e.what());
        return T{};
    }
}

// The template body is visible only in this file, so another result type needs its own
// instantiation here.
template bool TarnAdBridge::CallReturn<bool>(const std::string&, const vessa::HostArgs&);

}  // namespace Ostra
