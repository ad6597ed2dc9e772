#pragma once
// The game's result listeners (pay, gift code) and the ad-event hubs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/core/SdkTypes.h"

namespace Ostra {

// Where a paid product goes: the game's delivery gate installs itself here when it is created
// (IAPShipping.Shipping). Until then a paid product is only logged.
class PayDelivery {
public:
    using Gate = std::function<void(const std::string& productId)>;
    // A gate that also takes the store's order id, so that an order reported twice is taken once.
    using OrderGate = std::function<void(const std::string& productId, const std::string& orderId)>;
    // Replaces the gate (either kind).
    static void Install(Gate gate);
    static void InstallWithOrder(OrderGate gate);
    static bool Installed();
    static void Deliver(const std::string& productId);
    static void Deliver(const std::string& productId, const std::string& orderId);
};

class OstraSdkPayResult : public IOnPayResult {
public:
    void OnPayResult(bool success, const std::string& productId, const std::string& orderId,
                     const std::string& failedCode, const std::string& failedMsg) override;
};

class OstraSdkGiftResult : public IOnGiftResult {
public:
    void OnGiftResult(bool success, int32_t count, const std::string& productName) override;
};

class IADResultHandler {
public:
    virtual ~IADResultHandler() = default;
    virtual int SubscribeOnShowSuccess(std::function<void()> fn) = 0;
    virtual void UnsubscribeOnShowSuccess(int id) = 0;
    virtual int SubscribeOnShowFail(std::function<void()> fn) = 0;
    virtual void UnsubscribeOnShowFail(int id) = 0;
    virtual int SubscribeOnAdClicked(std::function<void()> fn) = 0;
    virtual void UnsubscribeOnAdClicked(int id) = 0;
    virtual int SubscribeOnAdClosed(std::function<void()> fn) = 0;
    virtual void UnsubscribeOnAdClosed(int id) = 0;
};
class IADResultHandlerInvoker {
public:
    virtual ~IADResultHandlerInvoker() = default;
    virtual void InvokeOnShowSuccess() = 0;
    virtual void InvokeOnShowFail() = 0;
    virtual void InvokeOnAdClicked() = 0;
    virtual void InvokeOnAdClosed() = 0;
};

class ADResultHandler : public IADResultHandler, public IADResultHandlerInvoker {
public:
    explicit ADResultHandler(std::string handlerName) : _handlerName(std::move(handlerName)) {}
    int SubscribeOnShowSuccess(std::function<void()> fn) override { return Add(OnShowSuccess, std::move(fn)); }
    void UnsubscribeOnShowSuccess(int id) override { Remove(OnShowSuccess, id); }
    int SubscribeOnShowFail(std::function<void()> fn) override { return Add(OnShowFail, std::move(fn)); }
    void UnsubscribeOnShowFail(int id) override { Remove(OnShowFail, id); }
    int SubscribeOnAdClicked(std::function<void()> fn) override { return Add(OnAdClicked, std::move(fn)); }
    void UnsubscribeOnAdClicked(int id) override { Remove(OnAdClicked, id); }
    int SubscribeOnAdClosed(std::function<void()> fn) override { return Add(OnAdClosed, std::move(fn)); }
    void UnsubscribeOnAdClosed(int id) override { Remove(OnAdClosed, id); }
    void InvokeOnShowSuccess() override { Raise(OnShowSuccess, " OnShowSuccess"); }
    void InvokeOnShowFail() override { Raise(OnShowFail, " OnShowFail"); }
    void InvokeOnAdClicked() override { Raise(OnAdClicked, " OnAdClicked"); }
    void InvokeOnAdClosed() override { Raise(OnAdClosed, " OnAdClosed"); }
    const std::string& handlerName() const { return _handlerName; }

private:
    using List = std::vector<std::pair<int, std::function<void()>>>;
    int Add(List& l, std::function<void()> fn) {
        l.emplace_back(++next_, std::move(fn));
        return next_;
    }
    void Remove(List& l, int id) {
        std::erase_if(l, [id](auto& e) { return e.first == id; });
    }
    void Raise(const List& l, const char* what);
    List OnShowSuccess, OnShowFail, OnAdClicked, OnAdClosed;
    std::string _handlerName = "unknown";
    int next_ = 0;
};

class OstraADListener {
public:
    static ADResultHandler& BannerHandler();
    static ADResultHandler& VideoHandler();
    static ADResultHandler& InterHandler();
    static ADResultHandler& BigNativeHandler();
    static ADResultHandler& FloatIconHandler();
};

}  // namespace Ostra
