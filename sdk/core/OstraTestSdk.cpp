#include "sdk/core/OstraTestSdk.h"

#include <random>

#include "engine/core/Debug.h"

namespace Ostra {

namespace {
void Info(const std::string& line) { vessa::Debug::Log(line); }
void Call(const Action& a) {
    if (a) a();
}
}  // namespace

std::string OstraTestSdk::NewGuid() {
    // Order ids must differ run to run, so they come from the system's entropy, not the game's
    // seeded generator.
    static std::random_device rd;
    static std::mt19937_64 gen(rd());
    uint64_t a = gen(), b = gen();
    a = (a & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
    b = (b & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // variant 1
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xFFFF), static_cast<unsigned>(a & 0xFFFF),
                  static_cast<unsigned>(b >> 48), static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
    return buf;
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
