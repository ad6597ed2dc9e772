#pragma once
// Delivers products into the save record: handles ShippingMessage::ExecuteShipping by running the
// delivery behaviour bound to the product's row.
#include <map>
#include <memory>
#include <string>

#include "TableTool/AllTables.h"
#include "framework/entity/World.h"
#include "game/services/GameMessage.h"
#include "game/services/ShippingData.h"

namespace Harrowdale::Shipping {

class IExecuteShipping {
public:
    virtual ~IExecuteShipping() = default;
    // Checks every argument before changing anything, so a bad order applies nothing.
    virtual void ExecuteShipping(ShippingData& data) = 0;
};

// An argument of a delivery that is not a decimal 32-bit integer.
class ShippingArgumentError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};
int32_t ParseShippingArg(const ShippingData& data, const std::string& text, const char* name);

class Shipping_AddMoney : public IExecuteShipping {
public:
    void ExecuteShipping(ShippingData& data) override;
};
class Shipping_OpenSpecialGift : public IExecuteShipping {
public:
    void ExecuteShipping(ShippingData& data) override;
};

}  // namespace Harrowdale::Shipping

namespace Project_Assets::Scripts::System {

class Shipping_AddNitro : public Harrowdale::Shipping::IExecuteShipping {
public:
    void ExecuteShipping(Harrowdale::Shipping::ShippingData& data) override;
};
class Shipping_AddShield : public Harrowdale::Shipping::IExecuteShipping {
public:
    void ExecuteShipping(Harrowdale::Shipping::ShippingData& data) override;
};

class ShippingSystem : public BrindleEntitySystem::BaseSystem {
public:
    using EnumShippingBehaviour = Brindle::Excel2Json::Export::EnumShippingBehaviour;
    std::map<EnumShippingBehaviour, std::unique_ptr<Harrowdale::Shipping::IExecuteShipping>> ShippingBehaviours;

    ShippingSystem();
    std::vector<BrindleEvent::ProxyPtr> eventProxies() override;
    void ExecuteShipping(const Harrowdale::ShippingMessage::ExecuteShipping& message);
    void HandleShippingFromProduct(Harrowdale::Shipping::ShippingData& data);
};

}  // namespace Project_Assets::Scripts::System
