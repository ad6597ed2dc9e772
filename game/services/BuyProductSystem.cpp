/*
 * Listens for buy taps, looks up the tapped product by name and, for the accepted sub-types, asks
 * the SDK to charge for it. Nothing is delivered here, and a product that cannot be bought ends in
 * an exception.
 */
#include "game/services/BuyProductSystem.h"

#include "framework/table/TableHelper.h"
#include "sdk/core/OstraSdk.h"

namespace Project_Assets::Scripts::System {

std::vector<BrindleEvent::ProxyPtr> BuyProductSystem::eventProxies() {
    return {BrindleEvent::Proxy<Harrowdale::UIMessage::ClickProductBtnBuy>(
        [this](const Harrowdale::UIMessage::ClickProductBtnBuy& m) { HandleEvent(m); })};
}

void BuyProductSystem::HandleEvent(const Harrowdale::UIMessage::ClickProductBtnBuy& message) {
    const auto& row = BrindleTableTool::TableHelper::AllTables().FindTableProductByName(message.ProductName);
    const auto* subType = row.__SubType();
    // A missing sub-type counts as 0, so it falls through to the throw just as id 5 would, before
    // payment is requested.
    const int32_t id = subType ? subType->Id : 0;
    if (id >= 1 && id <= 4) {
        BuyIAP(row);
        return;
    }
    throw std::runtime_error("未处理的商品类型：" + (subType ? subType->Name : row.SubType));
}

void BuyProductSystem::BuyIAP(const Brindle::Excel2Json::Export::TableProduct& product) {
    const auto* iap = product.__IapProduct();
    if (!iap) throw std::runtime_error("商品未配置内购项目：" + product.Name);
    Ostra::OstraSdk::Instance()->Pay(iap->Price, iap->ProductID, iap->ProductName, iap->ProductDesc);
}

}  // namespace Project_Assets::Scripts::System
