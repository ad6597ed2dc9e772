/*
 * Answers initialisation and both logins inside the call itself, so the success callback runs
 * before the call returns; an empty success is skipped and the fail callback is never used.
 */
#include "sdk/core/DemoSdk.h"

#include "sdk/core/OstraSdk.h"

namespace Ostra {

void DemoSdk::Log(const std::string& content) { OstraSdk::Log("[DEMO_SDK] " + content); }

void DemoSdk::InitSdk(Action success, Action) {
    Log("InitSdk 直接成功");
    if (success) success();
}
void DemoSdk::LoginGoogle(Fn<const std::string&, const std::string&> success, Action) {
    Log("Login 直接成功");
    if (success) success("60917286q9", "qodmwtpa");
}
void DemoSdk::Login(Action success, Action) {
    Log("Login 直接成功");
    if (success) success();
}

}  // namespace Ostra

VESSA_TYPE(Ostra::DemoSdk, "Ostra.DemoSdk")
