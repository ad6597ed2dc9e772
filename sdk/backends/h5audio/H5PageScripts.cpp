/*
 * Holds the page functions in one shared map, from which Call picks by name.
 */
#include "sdk/backends/h5audio/H5PageScripts.h"

#include <map>

#include "engine/core/Engine.h"

namespace Ostra {

namespace {
std::map<std::string, H5PageScripts::Function>& Functions() {
    static std::map<std::string, H5PageScripts::Function> f;
    // A static initializer runs once, so repeated calls of Functions() add a single reset hook.
    static bool hooked = [] {
        vessa::Engine::AddHook(vessa::Hook::Reset, [] { Functions().clear(); });
        return true;
    }();
    (void)hooked;
    return f;
}
}  // namespace

void H5PageScripts::Define(const std::string& name, Function fn) { Functions()[name] = std::move(fn); }
void H5PageScripts::Remove(const std::string& name) { Functions().erase(name); }
void H5PageScripts::Clear() { Functions().clear(); }

vessa::HostValue H5PageScripts::Call(const std::string& name, const vessa::HostArgs& args) {
    auto& f = Functions();
    auto it = f.find(name);
    // An empty std::function counts as absent too; invoking it would raise std::bad_function_call
    // instead of the named error.
    if (it == f.end() || !it->second) throw vessa::HostException("找不到：" + name);
    auto fn = it->second;  // the function may redefine itself
    return fn(args);
}

}  // namespace Ostra
