#pragma once
// The typed, synchronous publish-and-subscribe bus: Publish calls every enabled handler of exactly
// the message's type, in handler order, before it returns.
#include <vector>

#include "framework/event/EventKitImpl.h"
#include "framework/event/EventOperation.h"
#include "framework/event/EventProxy.h"

namespace BrindleEvent {

class EventKit {
public:
    static void Build() { EventKitImpl::Instance().Build(); }
    static bool HasInstance() { return EventKitImpl::HasInstance(); }
    template <class M> static void Publish(const M& message) { EventKitImpl::Instance().Publish<M>(message); }
    static void Register(const std::vector<ProxyPtr>& proxies) { EventKitImpl::Instance().Register(proxies); }
    static void Unregister(IEventProxy& proxy) { EventKitImpl::Instance().Unregister(proxy); }
    static EventOperation NewOperation(std::vector<ProxyPtr> proxies) {
        return EventOperation(EventKitImpl::Instance().NewOperation(std::move(proxies)));
    }
    static ProxyGroup* GetGroup(uint32_t id) { return EventKitImpl::Instance().GetGroup(id); }
    static void ReleaseGroup(uint32_t id) { EventKitImpl::Instance().ReleaseGroup(id); }
};

}  // namespace BrindleEvent
