/*
 * Turns an owner's proxies into a kit group and acts on that group by id. Register stores the new
 * id in the owner. Enabling, disabling and releasing look the id up and do nothing when no group
 * is live.
 */
#include "framework/event/EventOperation.h"

#include "framework/event/EventKit.h"

namespace BrindleEvent {

namespace {
// The live group of `id`, without building a bus that does not exist.
std::shared_ptr<ProxyGroup> LiveGroup(uint32_t id) {
    if (id == 0 || !EventKit::HasInstance()) return nullptr;
    auto& groups = EventKitImpl::Instance().Groups;
    auto it = groups.find(id);
    return it == groups.end() ? nullptr : it->second;
}
}  // namespace

bool EventOperation::IsValid() const { return OperationID != 0 && EventKit::GetGroup(OperationID) != nullptr; }

void EventOperation::Register(IEventOperation& owner) const {
    if (OperationID != 0 && EventKit::GetGroup(OperationID)) Release();
    EventOperation current = owner.eventOperation();
    // Release leaves the id in the owner, so only a live group counts: an owner holding 3 after
    // group 3 was released registers afresh, while a live 3 ends the call here.
    if (current.OperationID != 0 && EventKit::GetGroup(current.OperationID)) return;
    auto proxies = owner.eventProxies();
    if (proxies.empty()) return;
    owner.SetEventOperation(EventKit::NewOperation(std::move(proxies)));
}

void EventOperation::Release() const {
    if (auto group = LiveGroup(OperationID)) group->Release();
}
void EventOperation::EnableAll() const {
    if (auto group = LiveGroup(OperationID)) group->EnableAll();
}
void EventOperation::DisableAll() const {
    if (auto group = LiveGroup(OperationID)) group->DisableAll();
}
void EventOperation::SetEnabled(MessageType type, bool on) const {
    if (auto group = LiveGroup(OperationID)) on ? group->Enable(type) : group->Disable(type);
}

}  // namespace BrindleEvent
