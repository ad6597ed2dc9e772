#pragma once
// One delivery order: which product to deliver and what to run when it has been applied.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/reflect/Reflect.h"

namespace Harrowdale::Shipping {

enum class ShippingFrom : int32_t { Product = 0 };

class ShippingData {
public:
    Harrowdale::Shipping::ShippingFrom ShippingFrom = Harrowdale::Shipping::ShippingFrom::Product;
    std::function<void()> CostHandle;  // run once by the delivery to pay for itself
    std::function<void()> Complete;    // run when the delivery has finished
    std::string Arg1, Arg2, Arg3, Arg4;
    std::string ProductName;
    std::string PassCardRewardName;
    int32_t HomeChestID = 0;

    // The order for the product row named `productName` (an absent name fails like every lookup).
    static std::shared_ptr<ShippingData> CreateFromProduct(const std::string& productName,
                                                           std::function<void()> costHandle,
                                                           std::function<void()> complete);
    void InvokeCostHandle() {
        if (CostHandle) CostHandle();
    }
    void InvokeComplete() {
        if (Complete) Complete();
    }
};

}  // namespace Harrowdale::Shipping

VESSA_ENUM(Harrowdale::Shipping::ShippingFrom, "Harrowdale.Shipping.ShippingFrom", (Product))
