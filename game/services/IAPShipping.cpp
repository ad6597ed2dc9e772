/*
 * Routes a paid product id by State: into the in-memory lists while no archive is open, into the
 * archive's pending list once it is loaded, or straight into an ExecuteShipping event.
 * ChangeToArchiveLoaded moves the in-memory lists into the archive. ChangeToCanShipping merely
 * flips the state, so older entries wait until TryFixIAPShipping or FixIAPShipping is called,
 * which walks them through FixNext. Callbacks on the ShippingData tell whether a delivery went
 * through.
 */
#include "game/services/IAPShipping.h"
#include "engine/core/ComponentRegistration.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "framework/event/EventKit.h"
#include "framework/table/TableHelper.h"
#include "game/services/ArchiveKit.h"
#include "game/services/GameMessage.h"
#include "game/services/ShippingData.h"
#include "sdk/core/SdkListeners.h"

namespace Harrowdale {
namespace {
// The SDK's pay listener hands every paid product to the gate, which exists from then on.
[[maybe_unused]] const bool g_wired = [] {
    // Installed during static initialisation; the singleton is not asked for until a product
    // arrives.
    Ostra::PayDelivery::InstallWithOrder([](const std::string& productId, const std::string& orderId) {
        IAPShipping::Instance().Shipping(productId, orderId);
    });
    return true;
}();
}  // namespace

void IAPShipping::Init() { vessa::Object::DontDestroyOnLoad(&figment()); }

const Brindle::Excel2Json::Export::TableProduct* IAPShipping::FindProductByIap(const std::string& productId) {
    const auto& tables = BrindleTableTool::TableHelper::AllTables();
    if (!tables.product) return nullptr;
    for (const auto& row : tables.product->Data)
        if (row.IapProduct == productId) return &row;
    return nullptr;
}

void IAPShipping::Shipping(const std::string& productId) { Shipping(productId, ""); }

void IAPShipping::Shipping(const std::string& productId, const std::string& orderId) {
    if (!orderId.empty()) {
        // The archive is consulted only once the state shows it is open; before that, TempOrders
        // alone catches repeats. A call without an order id skips this check altogether.
        const bool seen = std::find(TempOrders.begin(), TempOrders.end(), orderId) != TempOrders.end() ||
                          (State != IAPShippingState::NoArchiveCantShipping && ArchiveKit::HasReceivedIAPOrder(orderId));
        if (seen) {
            vessa::Debug::Log("订单已收到，不再重复发货：" + orderId + "，" + productId);
            return;
        }
    }
    switch (State) {
        case IAPShippingState::NoArchiveCantShipping:
            vessa::Debug::Log("暂时无法发货，临时缓存：" + productId);
            TempProducts.push_back(productId);
            // Keeps both lists index-aligned even if TempOrders was shorter: with three products
            // after the push, it is padded or cut to two entries and then gets the third.
            TempOrders.resize(TempProducts.size() - 1);
            TempOrders.push_back(orderId);
            return;
        case IAPShippingState::ArchiveLoaded:
            vessa::Debug::Log("暂时无法发货，写入存档缓存：" + productId);
            ArchiveKit::AddReceivedIAPOrder(orderId);
            ArchiveKit::AddUnShippingIAP({productId});
            return;
        case IAPShippingState::CanShipping: break;
    }
    // Noted in the same record as the delivery or the pending entry below, so both are saved together.
    ArchiveKit::AddReceivedIAPOrder(orderId);
    const auto* row = FindProductByIap(productId);
    if (!row) {
        vessa::Debug::LogError("未找到该内购项目对应的商品，保留待发货：" + productId);
        ArchiveKit::AddUnShippingIAP({productId});
        return;
    }
    // Only a delivery that calls Complete before Publish returns counts. An exception, or no one
    // handling the event, leaves this false, and the id goes to the pending list instead of being
    // lost.
    bool completed = false;
    auto data = Shipping::ShippingData::CreateFromProduct(row->Name, nullptr, [&completed] { completed = true; });
    try {
        BrindleEvent::EventKit::Publish(ShippingMessage::ExecuteShipping{data});
    } catch (const std::exception& e) {
        vessa::Debug::LogError("发货失败，保留待发货：" + productId + "，原因：" + e.what());
    }
    // The lambda refers to a local variable, so it must not be callable after this function
    // returns.
    data->Complete = nullptr;
    if (!completed) ArchiveKit::AddUnShippingIAP({productId});
}

void IAPShipping::ChangeToArchiveLoaded() {
    State = IAPShippingState::ArchiveLoaded;
    std::vector<std::string> products = std::move(TempProducts), orders = std::move(TempOrders);
    TempProducts.clear();
    TempOrders.clear();
    std::vector<std::string> ids;
    for (size_t i = 0; i < products.size(); ++i) {
        const std::string order = i < orders.size() ? orders[i] : std::string();
        // While the archive was closed, orders from earlier runs could not be recognised; they are
        // dropped here.
        if (ArchiveKit::HasReceivedIAPOrder(order)) {
            vessa::Debug::Log("订单已收到，不再重复发货：" + order + "，" + products[i]);
            continue;
        }
        ArchiveKit::AddReceivedIAPOrder(order);
        ids.push_back(products[i]);
    }
    ArchiveKit::AddUnShippingIAP(ids);
}

void IAPShipping::TryFixIAPShipping() {
    if (ArchiveKit::HasUnShippingIAP()) FixIAPShipping();
}

void IAPShipping::FixIAPShipping() {
    if (!ArchiveKit::HasUnShippingIAP()) return;
    // The length at the start bounds the pass, since ids that fail are put back and would
    // otherwise be retried without end.
    FixNext(static_cast<int>(ArchiveKit::database().UnShippingIAP->size()));
}

void IAPShipping::KeepPendingBehind(const std::string& productId) {
    // Removes the head, so productId must still be first in the list when this is called.
    ArchiveKit::DequeueUnShippingIAP();
    ArchiveKit::AddUnShippingIAP({productId});
}

void IAPShipping::FixNext(int remaining) {
    // With A, B, C pending and no row for B, the pass starts at 3: A is delivered, B moves behind
    // C, C is delivered, and the count reaches 0 with B still pending.
    if (remaining <= 0 || !ArchiveKit::HasUnShippingIAP()) return;
    const std::string productId = ArchiveKit::PeekUnShippingIAP();
    const auto* row = FindProductByIap(productId);
    if (!row) {
        vessa::Debug::LogError("未找到该内购项目对应的商品，保留待发货：" + productId);
        KeepPendingBehind(productId);
        FixNext(remaining - 1);
        return;
    }
    bool paid = false, completed = false;
    vessa::Ref<IAPShipping> self(this);
    auto data = Shipping::ShippingData::CreateFromProduct(
        row->Name,
        [&paid] {
            paid = true;
            ArchiveKit::DequeueUnShippingIAP();
        },
        [&completed, self, remaining] {
            completed = true;
            // Complete continues the chain from inside Publish, one step further down the stack.
            if (IAPShipping* gate = self.get()) gate->FixNext(remaining - 1);
        });
    try {
        BrindleEvent::EventKit::Publish(ShippingMessage::ExecuteShipping{data});
    } catch (const std::exception& e) {
        vessa::Debug::LogError("发货失败，保留待发货：" + productId + "，原因：" + e.what());
    }
    // The order must not reach back into this frame once it has returned.
    data->CostHandle = nullptr;
    data->Complete = nullptr;
    // The rest of the pass has already run inside Complete; going on would process it a second
    // time.
    if (completed) return;
    // A paid id has already left the list and must not be queued again. An unpaid one is still at
    // the head, so it is moved back to let the others through.
    if (!paid) {
        vessa::Debug::LogError("待发货商品未能发放，移到队尾：" + productId);
        KeepPendingBehind(productId);
    }
    FixNext(remaining - 1);
}

}  // namespace Harrowdale

VESSA_COMPONENT(Harrowdale::IAPShipping, "Harrowdale.IAPShipping")
