/*
 * Runs the event bus: proxies are subscribed per message type, and a delivery walks a snapshot of
 * them. Adding or removing a proxy only sets Changed on its type's collection; the next Publish of
 * that type builds a new snapshot. Groups tie proxies registered together to an id, and releasing
 * a group releases each of them. Handlers and snapshots dropped during a delivery wait in retired_
 * until depth_ returns to zero.
 */
#include "framework/event/EventKitImpl.h"

#include "engine/core/Engine.h"
#include "engine/core/Figment.h"
#include "framework/event/EventKit.h"

namespace BrindleEvent {

namespace {
vessa::Ref<EventKitImpl> g_instance;
std::mutex g_lock;
uint32_t g_operationIdCounter = 0;
// A fresh engine is a fresh run: the id counter starts again at 0.
[[maybe_unused]] const int g_resetHook = vessa::Engine::AddHook(vessa::Hook::Reset, [] {
    g_operationIdCounter = 0;
    EventKitImpl::SetToNull();
});
const HandlerList kNoHandlers;
}  // namespace

// ---- ProxyCollection -----------------------------------------------------------------------

bool ProxyCollection::Add(const ProxyPtr& proxy) {
    // order_ decides the sequence and owned_ keeps the proxy alive; both must hold the same set.
    if (!proxy || !order_.Add(proxy.get())) return false;
    owned_.emplace(proxy.get(), proxy);
    Changed = true;
    return true;
}

bool ProxyCollection::Remove(IEventProxy* proxy) {
    if (!order_.Remove(proxy)) return false;
    auto it = owned_.find(proxy);
    ProxyPtr keep = std::move(it->second);  // may be the last owner: let go after the erase
    owned_.erase(it);
    Changed = true;
    return true;
}

std::vector<ProxyPtr> ProxyCollection::Proxies() const {
    std::vector<ProxyPtr> out;
    out.reserve(order_.Count());
    order_.ForEach([&](IEventProxy* p) { out.push_back(owned_.at(p)); });
    return out;
}

// ---- ProxyGroup ----------------------------------------------------------------------------

ProxyGroup::ProxyGroup(uint32_t id, std::vector<ProxyPtr> proxies) : ID(id), Proxies(std::move(proxies)) {
    EventKit::Register(Proxies);
}

void ProxyGroup::Release() {
    auto self = weak_from_this().lock();  // the kit's map may hold the last owner
    EventKit::ReleaseGroup(ID);
    auto proxies = std::move(Proxies);
    Proxies.clear();
    for (auto& p : proxies)
        if (p) p->Release();
}

void ProxyGroup::EnableAll() {
    for (auto& p : Proxies)
        if (p) p->Enable();
}
void ProxyGroup::DisableAll() {
    for (auto& p : Proxies)
        if (p) p->Disable();
}
void ProxyGroup::Enable(MessageType type) {
    for (auto& p : Proxies)
        if (p && p->messageType() == type) p->Enable();
}
void ProxyGroup::Disable(MessageType type) {
    for (auto& p : Proxies)
        if (p && p->messageType() == type) p->Disable();
}

// ---- EventProxy ----------------------------------------------------------------------------

void EventProxy::Release() {
    Handler dropped = std::move(handler_);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly;
    // InvokeUntyped then returns early for this proxy even if a running snapshot still lists it.
    handler_ = Handler{};
    EventKit::Unregister(*this);  // may let go of the last owner of this proxy: touch nothing after
    EventKitImpl::Retire(std::move(dropped));
}

// ---- EventKitImpl --------------------------------------------------------------------------

EventKitImpl& EventKitImpl::Create() {
    std::lock_guard lock(g_lock);
    if (EventKitImpl* live = g_instance.get(); live && !live->IsDestroying()) return *live;
    auto* figment = vessa::Figment::Create("EventKit");
    auto& kit = figment->AddComponent<EventKitImpl>();
    static uint64_t serials = 0;
    // Serials start at 1 and are not reset with the ids, so a collection pointer that Publish
    // cached for bus 1 is looked up again on bus 2, and a fresh cache with serial 0 matches no
    // bus.
    kit.serial_ = ++serials;
    g_instance = vessa::Ref<EventKitImpl>(&kit);
    live_ = vessa::Ref<EventKitImpl>(&kit);
    vessa::Object::DontDestroyOnLoad(figment);
    return kit;
}

bool EventKitImpl::HasInstance() {
    EventKitImpl* live = g_instance.get();
    return live && !live->IsDestroying();
}


void EventKitImpl::SetToNull() {
    g_instance.Reset();
    live_.Reset();
}

uint32_t& EventKitImpl::OperationIDCounter() { return g_operationIdCounter; }

void EventKitImpl::Register(const std::vector<ProxyPtr>& proxies) {
    for (const auto& p : proxies)
        if (p) CreateGet(p->messageType()).Add(p);
}

void EventKitImpl::Unregister(IEventProxy& proxy) { CreateGet(proxy.messageType()).Remove(&proxy); }

uint32_t EventKitImpl::NewOperation(std::vector<ProxyPtr> proxies) {
    uint32_t id = ++g_operationIdCounter;
    // Must be a shared_ptr, since Release() locks weak_from_this(); the constructor subscribes the
    // proxies before the id is in Groups.
    auto group = std::make_shared<ProxyGroup>(id, std::move(proxies));
    Groups[id] = std::move(group);
    return id;
}

ProxyGroup* EventKitImpl::GetGroup(uint32_t id) {
    if (id == 0) return nullptr;
    auto it = Groups.find(id);
    return it == Groups.end() ? nullptr : it->second.get();
}

void EventKitImpl::ReleaseGroup(uint32_t id) { Groups.erase(id); }

void EventKitImpl::RebuildAllHandlers() {
    for (auto& [type, collection] : Collections)
        if (collection.Changed) RebuildIfChanged(type);
}

ProxyCollection& EventKitImpl::CreateGet(MessageType type) {
    auto it = Collections.find(type);
    if (it != Collections.end()) return it->second;
    // unordered_map keeps element addresses when it grows, which the pointer cached by Publish
    // relies on.
    return Collections.try_emplace(type).first->second;
}

void EventKitImpl::RebuildHandlerMap(MessageType type, std::vector<ProxyPtr> handlers) {
    auto list = std::make_shared<HandlerList>();
    list->proxies = std::move(handlers);
    list->plain.reserve(list->proxies.size());
    // nullptr marks a proxy that is not an EventProxy; Publish then calls it through the
    // interface.
    for (const ProxyPtr& p : list->proxies) list->plain.push_back(dynamic_cast<EventProxy*>(p.get()));
    std::shared_ptr<const HandlerList> fresh = std::move(list);
    auto& slot = Handlers[type];
    // An outer Publish may still be walking the old list through a plain reference. If a handler
    // subscribes another and publishes the same type, the inner call uses the new list while the
    // outer one finishes the old.
    if (depth_ > 0 && slot) retired_.push_back({Handler{}, std::move(slot)});
    slot = std::move(fresh);
    CreateGet(type).snapshotEntry = &slot;
}

void EventKitImpl::RebuildIfChanged(MessageType key) {
    ProxyCollection& c = CreateGet(key);
    if (!c.Changed) return;
    c.Changed = false;
    RebuildHandlerMap(key, c.Proxies());
}

const HandlerList& EventKitImpl::NoHandlers() { return kNoHandlers; }

void EventKitImpl::Retire(Handler&& handler) {
    // Outside a delivery the handler stays with the caller, EventProxy::Release, and dies when
    // that returns.
    if (depth_ > 0) retired_.push_back({std::move(handler), nullptr});
}

void EventKitImpl::FlushRetired() {
    // Taken out first: destroying a handler can run code that publishes and retires more entries.
    auto retired = std::move(retired_);
    retired_.clear();
}

void EventKitImpl::OnDestroy() {
    if (g_instance.get() == this) g_instance.Reset();
    if (live_.get() == this) live_.Reset();
}

}  // namespace BrindleEvent
