#include "sdk/core/SdkListeners.h"

#include "engine/core/Debug.h"
#include "sdk/core/BaseSdk.h"
#include "sdk/core/OstraSdk.h"

namespace Ostra {

namespace {
PayDelivery::Gate& GateFn() {
    static PayDelivery::Gate g;
    return g;
}
PayDelivery::OrderGate& OrderGateFn() {
    static PayDelivery::OrderGate g;
    return g;
}
}  // namespace

void PayDelivery::Install(Gate gate) {
    GateFn() = std::move(gate);
    OrderGateFn() = nullptr;
}
void PayDelivery::InstallWithOrder(OrderGate gate) {
    OrderGateFn() = std::move(gate);
    GateFn() = nullptr;
}
bool PayDelivery::Installed() { return GateFn() || OrderGateFn(); }
void PayDelivery::Deliver(const std::string& productId) { Deliver(productId, ""); }
void PayDelivery::Deliver(const std::string& productId, const std::string& orderId) {
    if (OrderGateFn()) OrderGateFn()(productId, orderId);
    else if (GateFn()) GateFn()(productId);
    else vessa::Debug::LogWarning("IAPShipping 尚未创建，商品未发放：" + productId);
}

void OstraSdkPayResult::OnPayResult(bool success, const std::string& productId, const std::string& orderId,
                                    const std::string& failedCode, const std::string& failedMsg) {
    if (success) {
        vessa::Debug::Log("支付成功：" + productId);
        PayDelivery::Deliver(productId, orderId);
    } else {
        vessa::Debug::Log("支付失败，productId=" + productId + "，failedCode=" + failedCode + "，failedMsg=" + failedMsg);
    }
}

void OstraSdkGiftResult::OnGiftResult(bool success, int32_t count, const std::string& productName) {
    vessa::Debug::Log(Format(success ? "兑换成功,count={0}，productName={1}" : "兑换失败,count={0}，productName={1}",
                             {std::to_string(count), productName}));
}

void ADResultHandler::Raise(const List& l, const char* what) {
    OstraSdk::Log(_handlerName + what);
    auto copy = l;
    for (auto& [id, fn] : copy)
        if (fn) fn();
}

ADResultHandler& OstraADListener::BannerHandler() {
    static ADResultHandler h("BannerHandler");
    return h;
}
ADResultHandler& OstraADListener::VideoHandler() {
    static ADResultHandler h("VideoHandler");
    return h;
}
ADResultHandler& OstraADListener::InterHandler() {
    static ADResultHandler h("InterHandler");
    return h;
}
ADResultHandler& OstraADListener::BigNativeHandler() {
    static ADResultHandler h("BigNativeHandler");
    return h;
}
ADResultHandler& OstraADListener::FloatIconHandler() {
    static ADResultHandler h("FloatIconHandler");
    return h;
}

}  // namespace Ostra

VESSA_TYPE(Ostra::OstraSdkPayResult, "Ostra.OstraSdkPayResult")
VESSA_TYPE(Ostra::OstraSdkGiftResult, "Ostra.OstraSdkGiftResult")
