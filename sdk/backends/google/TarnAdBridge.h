#pragma once
// The publisher's ad bridge on the Android side, reached through its singleton. Calls never fail
// towards the caller: an error is written to the engine's error log and a query answers false.
#include <string>

#include "engine/host/Host.h"

namespace Ostra {

class TarnAdBridge {
public:
    static constexpr const char* BRIDGE_CLASS_NAME = "com.quill.sdk.vessa.helper.AdBridge";

    // Takes the singleton from the class's static "getInstance"; throws the host's error when the
    // class or the method is missing.
    TarnAdBridge();

    void Call(const std::string& method, const vessa::HostArgs& params = {});
    template <class T> T CallReturn(const std::string& method, const vessa::HostArgs& params = {});

private:
    vessa::AndroidJavaObject _bridge;
};

}  // namespace Ostra
