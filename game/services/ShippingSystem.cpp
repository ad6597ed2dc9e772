/*
 * Turns a delivery message into changes of the save record. The order's source is checked first,
 * then the product row is looked up by name to learn which entry of the behaviour map applies.
 * That behaviour takes its amounts from the order's Arg strings, not from the row, updates the
 * archive and then runs the order's callbacks, cost before completion. An argument that does not
 * parse leaves both callbacks unrun.
 */
#include "game/services/ShippingSystem.h"

#include <charconv>

#include "engine/core/Debug.h"
#include "framework/event/EventKit.h"
#include "framework/table/TableHelper.h"
#include "game/services/ArchiveKit.h"

namespace Harrowdale::Shipping {

// Accepts an optional minus sign and digits, with no leading space or plus sign. The end check
// makes the whole text count: "250" gives 250, while "", "12a" and "3000000000" throw, the last
// because it overflows 32 bits.
int32_t ParseShippingArg(const ShippingData& data, const std::string& text, const char* name) {
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw ShippingArgumentError("发货参数不是整数：商品 " + data.ProductName + " " + name + "=\"" + text + "\"");
    return value;
}

void Shipping_AddMoney::ExecuteShipping(ShippingData& data) {
    const int32_t money = ParseShippingArg(data, data.Arg1, "Arg1");
    ArchiveKit::AddMoney(money, true);
    data.InvokeCostHandle();
    data.InvokeComplete();
}

void Shipping_OpenSpecialGift::ExecuteShipping(ShippingData& data) {
    // All four arguments are parsed ahead of the first archive call, so an Arg3 of "x" throws
    // before the motor is unlocked or any money is added.
    const int32_t motor = ParseShippingArg(data, data.Arg1, "Arg1");
    const int32_t money = ParseShippingArg(data, data.Arg2, "Arg2");
    const int32_t shield = ParseShippingArg(data, data.Arg3, "Arg3");
    const int32_t nitro = ParseShippingArg(data, data.Arg4, "Arg4");
    ArchiveKit::UnlockMotor(motor);
    ArchiveKit::AddMoney(money, true);
    ArchiveKit::AddPropShield(shield);
    ArchiveKit::AddPropSpeedUp(nitro);
    ArchiveKit::SetReceiveShopGift(true);
    BrindleEvent::EventKit::Publish(GameMessage::BuyShopGift{});
    data.InvokeCostHandle();
    data.InvokeComplete();
}

}  // namespace Harrowdale::Shipping

namespace Project_Assets::Scripts::System {

using Harrowdale::Shipping::ShippingData;

void Shipping_AddNitro::ExecuteShipping(ShippingData& data) {
    const int32_t count = Harrowdale::Shipping::ParseShippingArg(data, data.Arg1, "Arg1");
    Harrowdale::ArchiveKit::AddPropSpeedUp(count);
    data.InvokeCostHandle();
    data.InvokeComplete();
}

void Shipping_AddShield::ExecuteShipping(ShippingData& data) {
    const int32_t count = Harrowdale::Shipping::ParseShippingArg(data, data.Arg1, "Arg1");
    Harrowdale::ArchiveKit::AddPropShield(count);
    data.InvokeCostHandle();
    data.InvokeComplete();
}

ShippingSystem::ShippingSystem() {
    ShippingBehaviours[EnumShippingBehaviour::OpenSpecialGift] = std::make_unique<Harrowdale::Shipping::Shipping_OpenSpecialGift>();
    ShippingBehaviours[EnumShippingBehaviour::AddMoney] = std::make_unique<Harrowdale::Shipping::Shipping_AddMoney>();
    ShippingBehaviours[EnumShippingBehaviour::AddNitro] = std::make_unique<Shipping_AddNitro>();
    ShippingBehaviours[EnumShippingBehaviour::AddShield] = std::make_unique<Shipping_AddShield>();
}

std::vector<BrindleEvent::ProxyPtr> ShippingSystem::eventProxies() {
    return {BrindleEvent::Proxy<Harrowdale::ShippingMessage::ExecuteShipping>(
        [this](const Harrowdale::ShippingMessage::ExecuteShipping& m) { ExecuteShipping(m); })};
}

void ShippingSystem::ExecuteShipping(const Harrowdale::ShippingMessage::ExecuteShipping& message) {
    // A message without an order is dropped silently, whereas an order from an unknown source
    // throws below.
    if (!message.Data) return;
    if (message.Data->ShippingFrom == Harrowdale::Shipping::ShippingFrom::Product) {
        HandleShippingFromProduct(*message.Data);
        return;
    }
    throw std::runtime_error("未处理发货：" + vessa::reflect::EnumName(message.Data->ShippingFrom));
}

void ShippingSystem::HandleShippingFromProduct(ShippingData& data) {
    const auto& row = BrindleTableTool::TableHelper::AllTables().FindTableProductByName(data.ProductName);
    const auto* behaviour = row.__Behaviour();
    // The default key could match a bound behaviour, so the test below also checks the pointer; a
    // row without a behaviour is not delivered.
    const auto key = behaviour ? behaviour->__Enum() : EnumShippingBehaviour{};
    auto it = ShippingBehaviours.find(key);
    if (!behaviour || it == ShippingBehaviours.end()) {
        // Neither callback runs on this path, so an unbound product is not paid for and its
        // Complete does not fire.
        vessa::Debug::LogError("暂未绑定发货逻辑，待补充 类型：" + (behaviour ? behaviour->Name : row.Behaviour));
        return;
    }
    it->second->ExecuteShipping(data);
}

}  // namespace Project_Assets::Scripts::System
