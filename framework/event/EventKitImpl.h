#pragma once
// The bus: per message type a collection of proxies in handler order and an immutable snapshot
// that deliveries walk; proxy groups by registration id. Lives on the persistent object
// "EventKit", created on first use.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "framework/common/SlotTable.h"
#include "framework/event/EventProxy.h"

namespace BrindleEvent {

// One message type's handlers as a delivery walks them: the proxies in handler order and, beside
// each, the same proxy as a plain EventProxy (delivered without a virtual call) or nullptr.
struct HandlerList {
    std::vector<ProxyPtr> proxies;
    std::vector<EventProxy*> plain;
};
using Snapshot = std::shared_ptr<const HandlerList>;

// The subscriptions of one message type.
class ProxyCollection {
public:
    bool Changed = true;
    // False when the proxy is present already.
    bool Add(const ProxyPtr& proxy);
    bool Remove(IEventProxy* proxy);
    size_t Count() const { return order_.Count(); }
    // The proxies in handler order.
    std::vector<ProxyPtr> Proxies() const;
    // This type's entry in the bus's snapshot map, so a delivery looks the type up once.
    Snapshot* snapshotEntry = nullptr;

private:
    Brindle::SlotTable<IEventProxy*> order_;
    std::unordered_map<IEventProxy*, ProxyPtr> owned_;
};

// Proxies registered together under one id.
class ProxyGroup : public std::enable_shared_from_this<ProxyGroup> {
public:
    uint32_t ID = 0;
    std::vector<ProxyPtr> Proxies;

    // Registers the proxies with the kit.
    ProxyGroup(uint32_t id, std::vector<ProxyPtr> proxies);
    void Release();
    void EnableAll();
    void DisableAll();
    void Enable(MessageType type);
    void Disable(MessageType type);
};

class EventKitImpl : public vessa::Behaviour {
public:
    static EventKitImpl& Instance() {
        if (EventKitImpl* live = live_.get(); live && !live->IsDestroying()) return *live;
        return Create();
    }
    static bool HasInstance();
    static void SetToNull();
    static uint32_t& OperationIDCounter();

    std::unordered_map<MessageType, ProxyCollection> Collections;
    std::unordered_map<MessageType, Snapshot> Handlers;
    std::map<uint32_t, std::shared_ptr<ProxyGroup>> Groups;

    void Build() {}
    template <class M> void Publish(const M& message) {
        const MessageType key = TypeOf<M>();
        // The type's collection, remembered per type for this bus (collections are never removed).
        Cached& cached = cached_<M>;
        if (cached.serial != serial_) {
            cached.collection = &CreateGet(key);
            cached.serial = serial_;
        }
        ProxyCollection& c = *cached.collection;
        if (c.Changed) RebuildIfChanged(key);
        const HandlerList& handlers = c.snapshotEntry && *c.snapshotEntry ? **c.snapshotEntry : NoHandlers();
        DeliveryScope scope;
        const size_t n = handlers.proxies.size();
        for (size_t i = 0; i < n; ++i) {
            if (EventProxy* plain = handlers.plain[i]) plain->InvokeUntyped(key, &message);
            else if (IEventProxy* p = handlers.proxies[i].get()) p->InvokeUntyped(key, &message);
        }
    }
    void Register(const std::vector<ProxyPtr>& proxies);
    void Unregister(IEventProxy& proxy);
    template <class M, class F> ProxyPtr Register(F&& handler) {
        auto proxy = Proxy<M>(std::forward<F>(handler));
        CreateGet(TypeOf<M>()).Add(proxy);
        return proxy;
    }
    uint32_t NewOperation(std::vector<ProxyPtr> proxies);
    ProxyGroup* GetGroup(uint32_t id);
    void ReleaseGroup(uint32_t id);

    template <class M> void RebuildHandlers() { RebuildIfChanged(TypeOf<M>()); }
    void RebuildAllHandlers();
    ProxyCollection& CreateGet(MessageType type);
    void RebuildHandlerMap(MessageType type, std::vector<ProxyPtr> handlers);

    // Released handlers and replaced snapshots are kept until the outermost delivery ends, so
    // that a handler may release itself (or anything else) while it runs.
    static void Retire(Handler&& handler);

    void OnDestroy() override;

private:
    struct DeliveryScope {
        DeliveryScope() { ++depth_; }
        ~DeliveryScope() {
            if (--depth_ == 0 && !retired_.empty()) FlushRetired();
        }
    };
    static EventKitImpl& Create();
    static const HandlerList& NoHandlers();
    struct Cached {
        uint64_t serial = 0;
        ProxyCollection* collection = nullptr;
    };
    template <class M> static inline Cached cached_{};
    static inline vessa::Ref<EventKitImpl> live_;
    uint64_t serial_ = 0;  // distinguishes this bus from earlier ones
    void RebuildIfChanged(MessageType key);
    static void FlushRetired();

    static inline int depth_ = 0;
    struct Retired {
        Handler handler;
        Snapshot snapshot;
    };
    static inline std::vector<Retired> retired_;
};

}  // namespace BrindleEvent
