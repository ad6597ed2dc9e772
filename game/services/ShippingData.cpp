/*
 * Builds a delivery order from a product's table row, copying its four arguments as unparsed text.
 */
#include "game/services/ShippingData.h"

#include "framework/table/TableHelper.h"

namespace Harrowdale::Shipping {

std::shared_ptr<ShippingData> ShippingData::CreateFromProduct(const std::string& productName,
                                                              std::function<void()> costHandle,
                                                              std::function<void()> complete) {
    // The lookup comes before the order is allocated, so a name that fails here yields no order
    // and leaves both callbacks unmoved.
    const auto& row = BrindleTableTool::TableHelper::AllTables().FindTableProductByName(productName);
    auto data = std::make_shared<ShippingData>();
    data->ShippingFrom = ShippingFrom::Product;
    data->CostHandle = std::move(costHandle);
    data->Complete = std::move(complete);
    data->Arg1 = row.Arg1;
    data->Arg2 = row.Arg2;
    data->Arg3 = row.Arg3;
    data->Arg4 = row.Arg4;
    data->ProductName = productName;
    return data;
}

}  // namespace Harrowdale::Shipping
