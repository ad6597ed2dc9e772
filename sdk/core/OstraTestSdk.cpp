#include "sdk/core/OstraTestSdk.h"

#include "engine/core/Random.h"


#include "engine/core/Debug.h"

namespace Ostra {

namespace {
void Info(const std::string& line) { vessa::Debug::Log(line); }
void Call(const Action& a) {
    if (a) a();
}
}  // namespace

std::string OstraTestSdk::NewGuid() {
    // From the engine's seeded generator: a headless run stays a function of its seed.
    return vessa::NewGuid();
}

void OstraTestSdk::OnCreate() {
    Info("[OstraTestSdk] OnCreate...");
    Info("[OstraTestSdk] OnCreate Done!");
}
void OstraTestSdk::InitSdk(Action success, Action) {
    Info("[OstraTestSdk] InitSdk 成功！");
    Call(success);
}
void OstraTestSdk::LoginGoogle(Fn<const std::string&, const std::string&> success, Action) {
    Info("[OstraTestSdk] Login 成功！");
    if (success) success("60917286q9", "qodmwtpa");
}
void OstraTestSdk::Login(Action success, Action) { Call(success); }
void OstraTestSdk::ShowVideo(const std::string&, Action success, Action) {
    Info("[OstraTestSdk] ShowVideo 成功！");
    Call(success);
}
bool OstraTestSdk::HasVideo() {
    Info("[OstraTestSdk] HasVideo 返回true");
    return true;
}
bool OstraTestSdk::CanShareRecord() {
    Info("[OstraTestSdk] CanShareRecord 返回true");
    return true;
}
void OstraTestSdk::ShareRecord(Action success, Fn<const std::string&>, Action, const std::string&,
                               const std::vector<std::string>&) {
    Info("[OstraTestSdk] ShareRecord 分享成功!");
    Call(success);
}
void OstraTestSdk::Pay(int32_t price, const std::string& productId, const std::string& productName,
                       const std::string& productDesc) {
    Info(Format("[OstraTestSdk] Pay price:{0} productId:{1} productName:{2} productDesc:{3} 触发支付成功！",
                {std::to_string(price), productId, productName, productDesc}));
    std::string orderId = NewGuid();
    if (SdkListener) SdkListener->InvokeOnPayResult(true, productId, orderId, "", "");
}
void OstraTestSdk::ShareApp(const std::string&, const std::string&, const std::string&, Action result) {
    Info("[OstraTestSdk] ShareApp 分享成功!");
    Call(result);
}

}  // namespace Ostra

VESSA_TYPE(Ostra::OstraTestSdk, "Ostra.OstraTestSdk")
