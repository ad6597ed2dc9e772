#pragma once
// One subscription of the event kit: a handler of one message type that can be enabled,
// disabled and released.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "framework/common/Errors.h"

namespace BrindleEvent {

// Identity of a message type: the exact type named at the publishing call.
using MessageType = const void*;
namespace detail {
template <class M> struct MessageTypeTag {
    static inline const char tag = 0;
};
}  // namespace detail
template <class M> MessageType TypeOf() { return &detail::MessageTypeTag<std::remove_cvref_t<M>>::tag; }

// An untyped handler: the message type it was made for and a call taking that message's address.
struct Handler {
    MessageType type = nullptr;
    std::function<void(const void*)> call;
    explicit operator bool() const { return static_cast<bool>(call); }
};
template <class M, class F> Handler MakeHandler(F&& fn) {
    using Fn = std::decay_t<F>;
    return Handler{TypeOf<M>(), [f = Fn(std::forward<F>(fn))](const void* message) mutable {
                       f(*static_cast<const std::remove_cvref_t<M>*>(message));
                   }};
}

class IEventProxy {
public:
    virtual ~IEventProxy() = default;
    virtual MessageType messageType() const = 0;
    // Delivers `message` as a message of `type`; the kit's delivery calls this.
    virtual void InvokeUntyped(MessageType type, const void* message) = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    virtual void Release() = 0;
    template <class M> void Invoke(const M& message) { InvokeUntyped(TypeOf<M>(), &message); }
};

class EventProxy : public IEventProxy {
public:
    EventProxy() = default;
    EventProxy(MessageType messageType, Handler handler)
        : messageType_(messageType), handler_(std::move(handler)) {}

    MessageType messageType() const override { return messageType_; }
    // Nothing when disabled or released; a handler made for another type fails with an invalid cast.
    void InvokeUntyped(MessageType type, const void* message) final {
        if (!isEnable_ || !handler_.call) return;
        if (handler_.type != type) throw Brindle::InvalidCastException();
        handler_.call(message);
    }
    void Enable() override { isEnable_ = true; }
    void Disable() override { isEnable_ = false; }
    // Removes the proxy from the kit and drops its handler; a released proxy never runs again.
    void Release() override;
    virtual bool isEnable() const { return isEnable_; }
    bool hasHandler() const { return static_cast<bool>(handler_.call); }

private:
    MessageType messageType_ = nullptr;
    Handler handler_;
    bool isEnable_ = true;
};

// A subscription to messages of type M.
template <class M> class EventProxyOf : public EventProxy {
public:
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, const M&>>>
    explicit EventProxyOf(F&& handler) : EventProxy(TypeOf<M>(), MakeHandler<M>(std::forward<F>(handler))) {}
};

using ProxyPtr = std::shared_ptr<IEventProxy>;

// A new subscription to M around `handler` (what owners list in their proxy arrays).
template <class M, class F> ProxyPtr Proxy(F&& handler) {
    return std::make_shared<EventProxyOf<M>>(std::forward<F>(handler));
}

}  // namespace BrindleEvent
