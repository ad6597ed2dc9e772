#pragma once
// The backend of a channel without a binding: initialisation and logins succeed at once; every
// other operation keeps the neutral default.
#include "sdk/core/BaseSdk.h"

namespace Ostra {

class DemoSdk : public BaseSdk {
public:
    void OnCreate() override {}
    void InitSdk(Action success, Action fail) override;
    void LoginGoogle(Fn<const std::string&, const std::string&> success, Action fail) override;
    void Login(Action success, Action fail) override;
    // "[DEMO_SDK] " + content through the switchable SDK log.
    static void Log(const std::string& content);
};

}  // namespace Ostra
