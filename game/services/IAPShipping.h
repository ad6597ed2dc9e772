#pragma once
// The delivery gate of paid products: kept in memory until the archive is open, in the save
// record until the game world runs, and delivered at once afterwards.
#include <string>
#include <vector>

#include "TableTool/AllTables.h"
#include "framework/utils/MonoSingleton.h"

namespace Harrowdale {

enum class IAPShippingState : int32_t { NoArchiveCantShipping = 0, ArchiveLoaded = 1, CanShipping = 2 };

class IAPShipping : public BrindleUtils::MonoSingleton<IAPShipping> {
public:
    IAPShippingState State = IAPShippingState::NoArchiveCantShipping;
    std::vector<std::string> TempProducts;  // paid before the archive was open, in arrival order
    std::vector<std::string> TempOrders;    // their store order ids ("" when none came)

    void Init() override;
    void Shipping(const std::string& productId);
    // The same for a store order: an order taken in before (this run or, once the archive is
    // open, any earlier one) is logged and not delivered again.
    void Shipping(const std::string& productId, const std::string& orderId);
    void ChangeToArchiveLoaded();
    void ChangeToCanShipping() { State = IAPShippingState::CanShipping; }
    void TryFixIAPShipping();
    // Delivers the pending list oldest first. An id that cannot be delivered (no product row, bad
    // arguments, no bound behaviour) is logged and moved behind the others, still pending.
    void FixIAPShipping();

    // The first product row whose IapProduct is the id; none when no row has it.
    static const Brindle::Excel2Json::Export::TableProduct* FindProductByIap(const std::string& productId);

private:
    void FixNext(int remaining);
    void KeepPendingBehind(const std::string& productId);
};

}  // namespace Harrowdale

VESSA_ENUM(Harrowdale::IAPShippingState, "Harrowdale.IAPShippingState", (NoArchiveCantShipping, ArchiveLoaded, CanShipping))
