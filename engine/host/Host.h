#pragma once
// The bridge to the host side (the Android activity, page scripts): classes by name, static
// fields, instance and static calls with boxed arguments and typed results, and text messages
// from the host to a named scene object, delivered on the main thread in a later frame.
// Desktop and test builds run against the in-process stand-in (FakeHost.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

namespace vessa {

class Component;
class HostObject;

// An error raised on the host side (missing class or method, wrong arguments, a throw inside a
// host method), passed through to the caller.
class HostException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using HostValue = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string,
                               std::shared_ptr<HostObject>>;
using HostArgs = std::vector<HostValue>;

// Text form of a value for logs and call records.
std::string HostValueText(const HostValue& v);

// One object (or class) on the host side. Implemented by the platform binding.
class HostObject {
public:
    virtual ~HostObject() = default;
    virtual std::string className() const = 0;
    virtual HostValue Call(const std::string& method, const HostArgs& args) = 0;
    virtual HostValue CallStatic(const std::string& method, const HostArgs& args) = 0;
    virtual HostValue GetStatic(const std::string& field) = 0;
};

// The host binding in use. Without one, every lookup raises HostException.
class HostPlatform {
public:
    virtual ~HostPlatform() = default;
    // The class of that fully qualified name; throws HostException when absent.
    virtual std::shared_ptr<HostObject> FindClass(const std::string& name) = 0;

    static HostPlatform* Current();
    static void Install(std::shared_ptr<HostPlatform> platform);  // nullptr removes it
};

namespace detail {
template <class T> T HostCast(const HostValue& v, const std::string& method) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (std::holds_alternative<std::monostate>(v)) return {};
        if (auto* s = std::get_if<std::string>(&v)) return *s;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (auto* b = std::get_if<bool>(&v)) return *b;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        if (auto* i = std::get_if<int32_t>(&v)) return *i;
    } else if constexpr (std::is_same_v<T, int64_t>) {
        if (auto* i = std::get_if<int64_t>(&v)) return *i;
        if (auto* i = std::get_if<int32_t>(&v)) return *i;
    } else if constexpr (std::is_same_v<T, std::shared_ptr<HostObject>>) {
        if (std::holds_alternative<std::monostate>(v)) return nullptr;
        if (auto* o = std::get_if<std::shared_ptr<HostObject>>(&v)) return *o;
    } else {
        static_assert(sizeof(T) == 0, "unsupported host result type");
    }
    throw HostException("java.lang.ClassCastException: result of " + method + " is " + HostValueText(v));
}
template <class A> HostValue Box(A&& a) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) return HostValue(std::string(a));
    else if constexpr (std::is_constructible_v<std::string, D> && !std::is_same_v<D, std::nullptr_t>) return HostValue(std::string(a));
    else return HostValue(std::forward<A>(a));
}
}  // namespace detail

// A handle to a host object: the current activity, or an object a call returned.
class AndroidJavaObject {
public:
    AndroidJavaObject() = default;
    explicit AndroidJavaObject(std::shared_ptr<HostObject> obj) : obj_(std::move(obj)) {}
    bool valid() const { return obj_ != nullptr; }
    const std::shared_ptr<HostObject>& raw() const { return obj_; }

    template <class... A> void Call(const std::string& method, A&&... args) {
        Target().Call(method, {detail::Box(std::forward<A>(args))...});
    }
    template <class T, class... A> T CallReturn(const std::string& method, A&&... args) {
        return detail::HostCast<T>(Target().Call(method, {detail::Box(std::forward<A>(args))...}), method);
    }
    // A call whose result is another host object.
    template <class... A> AndroidJavaObject CallObject(const std::string& method, A&&... args) {
        return AndroidJavaObject(CallReturn<std::shared_ptr<HostObject>>(method, std::forward<A>(args)...));
    }
    template <class... A> void CallStatic(const std::string& method, A&&... args) {
        Target().CallStatic(method, {detail::Box(std::forward<A>(args))...});
    }
    template <class T, class... A> T CallStaticReturn(const std::string& method, A&&... args) {
        return detail::HostCast<T>(Target().CallStatic(method, {detail::Box(std::forward<A>(args))...}), method);
    }

protected:
    HostObject& Target() const {
        if (!obj_) throw HostException("java.lang.NullPointerException: no host object");
        return *obj_;
    }
    std::shared_ptr<HostObject> obj_;
};

// A host class looked up by its fully qualified name; throws HostException when absent.
class AndroidJavaClass : public AndroidJavaObject {
public:
    explicit AndroidJavaClass(const std::string& className);
    AndroidJavaObject GetStaticObject(const std::string& field) const {
        return AndroidJavaObject(detail::HostCast<std::shared_ptr<HostObject>>(Target().GetStatic(field), field));
    }
    template <class T> T GetStatic(const std::string& field) const {
        return detail::HostCast<T>(Target().GetStatic(field), field);
    }
};

// Text messages from the host side to scene objects. The host calls SendMessage from any thread;
// in a later frame the figment found by that name (Figment::Find) has the handler registered for
// the method called on each of its components that registered one, in component order. A message
// to an absent object, or one without a matching handler, is logged as a warning and dropped.
class HostMessages {
public:
    using Handler = std::function<void(Component&, const std::string& text)>;
    static void SendMessage(std::string objectName, std::string method, std::string text);
    // Registers `method` for components of type `type`.
    static void Register(std::type_index type, std::string method, Handler handler);
    template <class T> static void Register(std::string method, void (T::*fn)(const std::string&)) {
        Register(std::type_index(typeid(T)), std::move(method),
                 [fn](Component& c, const std::string& text) { (static_cast<T&>(c).*fn)(text); });
    }
    // Delivers to `objectName` at once (main thread); false when nothing received it.
    static bool Deliver(const std::string& objectName, const std::string& method, const std::string& text);
};

}  // namespace vessa

namespace vessa {
// Fully qualified name of the engine's player class on the Android side; its static field
// "currentActivity" is the running activity.
inline constexpr const char* kHostPlayerClass = "com.vessa.player.VessaPlayerActivity";
}  // namespace vessa
