#pragma once
// An owner's registration with the event kit: the id of its proxy group (0 means none).
#include <cstdint>
#include <vector>

#include "framework/event/EventProxy.h"

namespace BrindleEvent {

class IEventOperation;

class EventOperation {
public:
    uint32_t OperationID = 0;

    EventOperation() = default;
    explicit EventOperation(uint32_t id) : OperationID(id) {}

    // The id names a live group.
    bool IsValid() const;
    // Registers the owner's proxies as a new group, releasing this operation's group first. Owners
    // call it on a copy of their own operation.
    void Register(IEventOperation& owner) const;
    void Release() const;
    void EnableAll() const;
    void DisableAll() const;
    template <class M> void Enable() const { SetEnabled(TypeOf<M>(), true); }
    template <class M> void Disable() const { SetEnabled(TypeOf<M>(), false); }

private:
    void SetEnabled(MessageType type, bool on) const;
};

// A message-handling owner.
class IEventOperation {
public:
    virtual ~IEventOperation() = default;
    virtual EventOperation eventOperation() const = 0;
    virtual void SetEventOperation(EventOperation operation) = 0;
    // Fresh proxies around the owner's handlers, on every read.
    virtual std::vector<ProxyPtr> eventProxies() = 0;
};

}  // namespace BrindleEvent
