/*
 * Keeps the installed platform and the message handlers in one mutex-guarded state. An
 * AndroidJavaClass asks the current platform for its class; a message is posted to the engine and,
 * on delivery, matched to a handler by component type and method name. The platform must be
 * installed before a class is looked up, and a handler registered before its message is delivered.
 */
#include "engine/host/Host.h"

#include <map>
#include <mutex>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Figment.h"

namespace vessa {

namespace {
struct HostState {
    std::mutex mutex;
    std::shared_ptr<HostPlatform> platform;
    std::map<std::pair<std::type_index, std::string>, HostMessages::Handler> handlers;
};
HostState& S() {
    // Allocated once and not freed, so code running during static destruction can still use it.
    static HostState* s = new HostState();
    return *s;
}

std::string ShortFloat(double d) {
    char buf[64];
    // Precision grows until the text parses back to the same value: 0.25 fails with one digit and
    // passes with two. NaN equals nothing, so it runs through to 17.
    for (int prec = 1; prec <= 17; ++prec) {
        snprintf(buf, sizeof buf, "%.*g", prec, d);
        if (std::strtod(buf, nullptr) == d) break;
    }
    return buf;
}
}  // namespace

std::string HostValueText(const HostValue& v) {
    struct V {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(int32_t i) const { return std::to_string(i); }
        std::string operator()(int64_t i) const { return std::to_string(i); }
        std::string operator()(float f) const { return ShortFloat(static_cast<double>(f)); }
        std::string operator()(double d) const { return ShortFloat(d); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const std::shared_ptr<HostObject>& o) const { return o ? o->className() : "null"; }
    };
    return std::visit(V{}, v);
}

// The pointer does not own the platform; do not keep it across an Install.
HostPlatform* HostPlatform::Current() {
    std::lock_guard lock(S().mutex);
    return S().platform.get();
}
void HostPlatform::Install(std::shared_ptr<HostPlatform> platform) {
    std::lock_guard lock(S().mutex);
    S().platform = std::move(platform);
}

AndroidJavaClass::AndroidJavaClass(const std::string& className) {
    HostPlatform* p = HostPlatform::Current();
    if (!p) throw HostException("java.lang.ClassNotFoundException: " + className + " (no host side)");
    obj_ = p->FindClass(className);
    if (!obj_) throw HostException("java.lang.ClassNotFoundException: " + className);
}

void HostMessages::SendMessage(std::string objectName, std::string method, std::string text) {
    Engine::Post([objectName = std::move(objectName), method = std::move(method), text = std::move(text)] {
        Deliver(objectName, method, text);
    });
}

void HostMessages::Register(std::type_index type, std::string method, Handler handler) {
    std::lock_guard lock(S().mutex);
    S().handlers[{type, std::move(method)}] = std::move(handler);
}

bool HostMessages::Deliver(const std::string& objectName, const std::string& method, const std::string& text) {
    Figment* target = Figment::Find(objectName);
    if (!target) {
        Debug::LogWarning("SendMessage: no object named \"" + objectName + "\" for " + method);
        return false;
    }
    // Handlers are copied under the lock and run after its release: the mutex is not recursive, so
    // a handler that calls Register would otherwise deadlock.
    std::vector<std::pair<Ref<Component>, HostMessages::Handler>> calls;
    {
        std::lock_guard lock(S().mutex);
        for (auto& c : target->components()) {
            // The lookup uses the component's dynamic type, so a handler registered for a base
            // class is not found for a derived one.
            auto it = S().handlers.find({std::type_index(typeid(*c)), method});
            if (it != S().handlers.end()) calls.emplace_back(Ref<Component>(c.get()), it->second);
        }
    }
    if (calls.empty()) {
        Debug::LogWarning("SendMessage " + method + " has no receiver on \"" + objectName + "\"");
        return false;
    }
    // An earlier handler may destroy a later component; its Ref then yields null and it is
    // skipped.
    for (auto& [ref, fn] : calls)
        if (Component* c = ref.get()) fn(*c, text);
    return true;
}

}  // namespace vessa
