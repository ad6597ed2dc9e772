#pragma once
// Stand-in for the page's scripts on web mini-game builds: named page functions that tests (or a
// desktop harness) define. Calling one that the page lacks raises "找不到：" + its name, as every
// build without page scripts does.
#include <functional>
#include <string>

#include "engine/host/Host.h"

namespace Ostra {

class H5PageScripts {
public:
    using Function = std::function<vessa::HostValue(const vessa::HostArgs&)>;
    static void Define(const std::string& name, Function fn);
    static void Remove(const std::string& name);
    static void Clear();  // also done by every engine reset
    // Throws vessa::HostException("找不到：" + name) when the page has no such function.
    static vessa::HostValue Call(const std::string& name, const vessa::HostArgs& args);
};

}  // namespace Ostra
