#pragma once
// Turns a buy tap (UIMessage::ClickProductBtnBuy) into a payment request; the result arrives
// later at the pay listener.
#include "TableTool/AllTables.h"
#include "framework/entity/World.h"
#include "game/screens/UIMessage.h"

namespace Project_Assets::Scripts::System {

class BuyProductSystem : public BrindleEntitySystem::BaseSystem {
public:
    std::vector<BrindleEvent::ProxyPtr> eventProxies() override;
    void HandleEvent(const Harrowdale::UIMessage::ClickProductBtnBuy& message);
    void BuyIAP(const Brindle::Excel2Json::Export::TableProduct& product);
};

}  // namespace Project_Assets::Scripts::System
