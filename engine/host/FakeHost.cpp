/*
 * Answers host calls in process: a class lookup yields a scripted object, and a call on it is
 * logged and then passed to the handler stored under the method's name. Unknown classes, methods
 * and fields raise HostException with Java-style error text. Handlers must be in place before the
 * calls that need them. Replies travel separately, through HostMessages.
 */
#include "engine/host/FakeHost.h"

namespace vessa {

std::string HostCall::Text() const {
    std::string s = method + "(";
    for (size_t i = 0; i < args.size(); ++i) s += (i ? "," : "") + HostValueText(args[i]);
    return s + ")";
}

// A log passed in is shared, so several objects can record into one list in call order; without
// one the object starts its own.
FakeHostObject::FakeHostObject(std::string className, std::shared_ptr<std::vector<HostCall>> log)
    : className_(std::move(className)), log_(log ? std::move(log) : std::make_shared<std::vector<HostCall>>()) {}

// The call is recorded before the handler lookup, so one that ends in the missing-method error, or
// whose handler throws, still shows in the log.
HostValue FakeHostObject::Call(const std::string& method, const HostArgs& args) {
    log_->push_back({className_, method, args, false});
    auto it = methods_.find(method);
    if (it == methods_.end())
        throw HostException("java.lang.NoSuchMethodError: no method with name='" + method + "' in class " + className_);
    return it->second(args);
}

HostValue FakeHostObject::CallStatic(const std::string& method, const HostArgs& args) {
    log_->push_back({className_, method, args, true});
    auto it = statics_.find(method);
    if (it == statics_.end())
        throw HostException("java.lang.NoSuchMethodError: no static method with name='" + method + "' in class " +
                            className_);
    return it->second(args);
}

HostValue FakeHostObject::GetStatic(const std::string& field) {
    auto it = fields_.find(field);
    if (it == fields_.end())
        throw HostException("java.lang.NoSuchFieldError: no static field with name='" + field + "' in class " + className_);
    return it->second;
}

FakeHostObject& FakeHostObject::On(const std::string& method, Handler handler) {
    methods_[method] = std::move(handler);
    return *this;
}
// An empty fn still defines the method: calls then succeed and return the empty HostValue.
FakeHostObject& FakeHostObject::OnVoid(const std::string& method, std::function<void(const HostArgs&)> fn) {
    methods_[method] = [fn = std::move(fn)](const HostArgs& a) {
        if (fn) fn(a);
        return HostValue{};
    };
    return *this;
}
FakeHostObject& FakeHostObject::OnStatic(const std::string& method, Handler handler) {
    statics_[method] = std::move(handler);
    return *this;
}
FakeHostObject& FakeHostObject::SetStatic(const std::string& field, HostValue value) {
    fields_[field] = std::move(value);
    return *this;
}

// Filters by method name alone, so with a shared log the result also holds calls made on the other
// objects; HostCall::target tells them apart.
std::vector<HostCall> FakeHostObject::CallsOf(const std::string& method) const {
    std::vector<HostCall> out;
    for (auto& c : *log_)
        if (c.method == method) out.push_back(c);
    return out;
}

std::shared_ptr<FakeHost> FakeHost::Install() {
    auto host = std::make_shared<FakeHost>();
    host->activity_ = std::make_shared<FakeHostObject>("com.vessa.player.FakeActivity");
    host->DefineClass(kHostPlayerClass).SetStatic("currentActivity", std::shared_ptr<HostObject>(host->activity_));
    HostPlatform::Install(host);
    return host;
}

std::shared_ptr<HostObject> FakeHost::FindClass(const std::string& name) {
    auto it = classes_.find(name);
    if (it == classes_.end()) throw HostException("java.lang.ClassNotFoundException: " + name);
    return it->second;
}

// Asking again for a name returns the same object with its handlers kept.
FakeHostObject& FakeHost::DefineClass(const std::string& name) {
    auto& c = classes_[name];
    if (!c) c = std::make_shared<FakeHostObject>(name);
    return *c;
}

void FakeHost::Reply(const std::string& objectName, const std::string& method, const std::string& text) {
    HostMessages::SendMessage(objectName, method, text);
}

}  // namespace vessa
