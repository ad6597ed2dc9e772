#pragma once
// The store products with their display prices: from the data tables, or on the store channels
// queried once through the SDK with a time-out.
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "framework/utils/MonoSingleton.h"
#include "framework/utils/TimerManager.h"
#include "sdk/core/SdkTypes.h"

namespace Harrowdale {

class IAPManifest : public BrindleUtils::MonoSingleton<IAPManifest> {
public:
    enum class State : int32_t { None = 0, Success = 1, Fail = 2, Waiting = 3 };
    using StoreAnswer = std::pair<bool, std::vector<Ostra::ProductInfo>>;

    static constexpr float TIME_OUT = 20.f;

    std::vector<Ostra::ProductInfo> ProductInfos;
    bool HasProductList = false;
    State CurrentState = State::None;
    std::shared_ptr<Ostra::ActionHandlerT<StoreAnswer>> CompleteHandler;
    std::shared_ptr<Ostra::ActionHandler> TimeOutHandler;

    void Init() override;
    void LoadInfoAsync(std::function<void()> success, std::function<void()> fail);
    bool TryGetProductInfo(const std::string& productId, Ostra::ProductInfo& match) const;
    bool ContainsProduct(const std::string& productID) const;
    const Ostra::ProductInfo* GetProductInfo(const std::string& productID) const;

private:
    void OnStoreAnswer(bool success, std::vector<Ostra::ProductInfo> products);
    void OnTimeOut();
    void SuccessPath();
    void FailPath();
    // Enters `state` and runs the callbacks waiting for it once; the others are dropped.
    void Settle(State state);
    std::deque<std::function<void()>> _successCallbacks, _failCallbacks;
    BrindleUtils::WaitHandle _timeOutWait;
};

}  // namespace Harrowdale
