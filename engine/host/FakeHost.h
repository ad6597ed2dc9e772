#pragma once
// In-process stand-in for the host side, scripted by tests and used by desktop builds: classes with
// static fields, a fake activity whose methods are handlers by name, a log of every call, and
// replies sent back as host messages.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/Host.h"

namespace vessa {

struct HostCall {
    std::string target;  // class name of the object called
    std::string method;
    HostArgs args;
    bool isStatic = false;
    // "method(arg1,arg2)" with the arguments' text forms.
    std::string Text() const;
};

// A scripted host object: methods answer through handlers; a method without one raises the
// host's missing-method error. A handler may throw HostException to act as a failing method.
class FakeHostObject : public HostObject, public std::enable_shared_from_this<FakeHostObject> {
public:
    using Handler = std::function<HostValue(const HostArgs&)>;
    explicit FakeHostObject(std::string className, std::shared_ptr<std::vector<HostCall>> log = nullptr);

    std::string className() const override { return className_; }
    HostValue Call(const std::string& method, const HostArgs& args) override;
    HostValue CallStatic(const std::string& method, const HostArgs& args) override;
    HostValue GetStatic(const std::string& field) override;

    // Instance method handler (`Handler` or a no-result variant).
    FakeHostObject& On(const std::string& method, Handler handler);
    FakeHostObject& OnVoid(const std::string& method, std::function<void(const HostArgs&)> fn);
    FakeHostObject& OnStatic(const std::string& method, Handler handler);
    FakeHostObject& SetStatic(const std::string& field, HostValue value);

    const std::vector<HostCall>& calls() const { return *log_; }
    void ClearCalls() { log_->clear(); }
    // Calls of one method, in order.
    std::vector<HostCall> CallsOf(const std::string& method) const;

private:
    std::string className_;
    std::shared_ptr<std::vector<HostCall>> log_;
    std::map<std::string, Handler> methods_, statics_;
    std::map<std::string, HostValue> fields_;
};

class FakeHost : public HostPlatform {
public:
    // Installs a fresh stand-in with the player class and a fake current activity.
    static std::shared_ptr<FakeHost> Install();

    std::shared_ptr<HostObject> FindClass(const std::string& name) override;
    // Defines (or returns) a class.
    FakeHostObject& DefineClass(const std::string& name);
    // The activity behind the player class's "currentActivity".
    FakeHostObject& activity() { return *activity_; }
    // The host answers: a text message to a scene object, delivered in a later frame.
    void Reply(const std::string& objectName, const std::string& method, const std::string& text);

private:
    std::map<std::string, std::shared_ptr<FakeHostObject>> classes_;
    std::shared_ptr<FakeHostObject> activity_;
};

}  // namespace vessa
