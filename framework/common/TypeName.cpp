#include "framework/common/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/reflect/Reflect.h"

namespace Brindle {

std::string FullTypeName(std::type_index type) {
    if (const auto* info = vessa::reflect::Registry::Get().Find(type)) return info->fullName;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    // Types inside an anonymous namespace read "(anonymous namespace).Name".
    return out;
}

std::string ShortTypeName(std::type_index type) {
    if (const auto* info = vessa::reflect::Registry::Get().Find(type); info && !info->shortName.empty())
        return info->shortName;
    std::string full = FullTypeName(type);
    // Template arguments may hold dots of their own: cut at the last dot before any '<'.
    size_t end = full.find('<');
    size_t dot = full.rfind('.', end == std::string::npos ? std::string::npos : end);
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

}  // namespace Brindle
