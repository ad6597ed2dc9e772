/*
 * Fills ProductInfos by one of two paths. Init builds the list from the table and settles at
 * Success, except on three store channels, where the list stays empty until LoadInfoAsync asks the
 * SDK. Such a request ends with the store's answer or the time-out, and whichever comes first
 * clears the other's handler. Both outcomes go through Settle, which runs the queued callbacks.
 * Failure is not final: the next LoadInfoAsync call sends a new request.
 */
#include "game/services/IAPManifest.h"
#include "engine/core/ComponentRegistration.h"

#include "framework/event/EventKit.h"
#include "framework/table/TableHelper.h"
#include "game/services/GameMessage.h"
#include "sdk/core/AppConfig.h"
#include "sdk/core/OstraSdk.h"

namespace Harrowdale {

void IAPManifest::Init() {
    vessa::Object::DontDestroyOnLoad(&figment());
    std::vector<Ostra::ProductInfo> built;
    const auto& tables = BrindleTableTool::TableHelper::AllTables();
    if (tables.iapProduct) {
        for (const auto& row : tables.iapProduct->Data) {
            Ostra::ProductInfo info;
            info.id = row.ProductID;
            info.name = row.ProductName;
            info.desc = row.ProductDesc;
            info.price = "￥" + std::to_string(row.Price);
            info.priceCurrencyCode = "CNY";
            info.type = static_cast<int32_t>(Ostra::ProductInfoType::InApp);
            built.push_back(std::move(info));
        }
    }
    const Ostra::AppChannel channel = Ostra::AppConfig::CHANNEL();
    HasProductList = true;
    if (channel == Ostra::AppChannel::TarnGoogle || channel == Ostra::AppChannel::IOS_Velk_China ||
        channel == Ostra::AppChannel::IOS_Velk_Sea) {
        // CurrentState is left alone here, so the first LoadInfoAsync call queries the store
        // instead of reporting success at once.
        ProductInfos.clear();
        return;
    }
    ProductInfos = std::move(built);
    CurrentState = State::Success;
}

void IAPManifest::LoadInfoAsync(std::function<void()> success, std::function<void()> fail) {
    if (CurrentState == State::Success) {
        if (success) success();
        return;
    }
    // Queued before the Waiting check, so a caller arriving during a request joins it: three calls
    // while one is open send a single request, and its outcome serves all three.
    _successCallbacks.push_back(std::move(success));
    _failCallbacks.push_back(std::move(fail));
    if (CurrentState == State::Waiting) return;

    CurrentState = State::Waiting;
    if (_timeOutWait) _timeOutWait->ClearAction();
    _timeOutWait.reset();
    vessa::Ref<IAPManifest> self(this);
    CompleteHandler = std::make_shared<Ostra::ActionHandlerT<StoreAnswer>>([self](StoreAnswer answer) {
        if (IAPManifest* m = self.get()) m->OnStoreAnswer(answer.first, std::move(answer.second));
    });
    TimeOutHandler = std::make_shared<Ostra::ActionHandler>([self] {
        if (IAPManifest* m = self.get()) m->OnTimeOut();
    });
    // The SDK callback holds its handler weakly. Once a retry replaces CompleteHandler, a late
    // answer to the old request finds nothing to lock and cannot settle the new one.
    std::weak_ptr<Ostra::ActionHandlerT<StoreAnswer>> complete = CompleteHandler;
    Ostra::OstraSdk::Instance()->RequestProductInfo(
        [complete](bool ok, const std::vector<Ostra::ProductInfo>& infos) {
            if (auto handler = complete.lock()) handler->Invoke(StoreAnswer{ok, infos});
        });
    std::weak_ptr<Ostra::ActionHandler> timeOut = TimeOutHandler;
    // An answer may already have come; the cleared holder then makes the time-out do nothing.
    if (!timeOut.expired() && timeOut.lock()->Complete)
        _timeOutWait = BrindleUtils::TimerManager::Instance().WaitUpdateTimeToDo(TIME_OUT, [timeOut] {
            if (auto handler = timeOut.lock()) handler->Invoke();
        });
}

void IAPManifest::OnStoreAnswer(bool success, std::vector<Ostra::ProductInfo> products) {
    if (_timeOutWait) _timeOutWait->ClearAction();
    _timeOutWait.reset();
    if (TimeOutHandler) TimeOutHandler->Clear();
    if (success) {
        ProductInfos = std::move(products);
        HasProductList = true;
        SuccessPath();
    } else {
        FailPath();
    }
}

void IAPManifest::OnTimeOut() {
    // Disarms the store handler first, so an answer that comes after the time-out cannot turn Fail
    // into Success.
    if (CompleteHandler) CompleteHandler->Clear();
    _timeOutWait.reset();
    FailPath();
}

void IAPManifest::SuccessPath() {
    Settle(State::Success);
    // Published after the queued success callbacks have run; the table path in Init sends no such
    // event.
    BrindleEvent::EventKit::Publish(GameMessage::OnIAPInfoLoadSuccess{});
}

void IAPManifest::FailPath() { Settle(State::Fail); }

void IAPManifest::Settle(State state) {
    CurrentState = state;
    // The state, lists and handlers are all settled before the first callback runs. A callback
    // that calls LoadInfoAsync again after a failure therefore starts a fresh request whose
    // entries are not wiped here.
    auto callbacks = std::move(state == State::Success ? _successCallbacks : _failCallbacks);
    _successCallbacks.clear();
    _failCallbacks.clear();
    if (CompleteHandler) CompleteHandler->Clear();
    if (TimeOutHandler) TimeOutHandler->Clear();
    for (auto& cb : callbacks)
        if (cb) cb();
}

bool IAPManifest::TryGetProductInfo(const std::string& productId, Ostra::ProductInfo& match) const {
    const auto* found = GetProductInfo(productId);
    if (!found) return false;
    match = *found;
    return true;
}

bool IAPManifest::ContainsProduct(const std::string& productID) const { return GetProductInfo(productID) != nullptr; }

// Returns the first match, or null. The pointer aims into ProductInfos and goes stale when the
// list is replaced; TryGetProductInfo copies instead, and leaves `match` untouched on a miss.
const Ostra::ProductInfo* IAPManifest::GetProductInfo(const std::string& productID) const {
    for (const auto& info : ProductInfos)
        if (info.id == productID) return &info;
    return nullptr;
}

}  // namespace Harrowdale

VESSA_COMPONENT(Harrowdale::IAPManifest, "Harrowdale.IAPManifest")
