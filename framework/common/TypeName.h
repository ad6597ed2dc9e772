#pragma once
// Names of C++ types as the rest of the system writes them: "Namespace.Type" and "Type". A type
// registered in the engine's type registry uses its registered names.
#include <string>
#include <typeindex>

namespace Brindle {

std::string FullTypeName(std::type_index type);
std::string ShortTypeName(std::type_index type);
template <class T> const std::string& FullTypeName() {
    static const std::string name = FullTypeName(std::type_index(typeid(T)));
    return name;
}
template <class T> const std::string& ShortTypeName() {
    static const std::string name = ShortTypeName(std::type_index(typeid(T)));
    return name;
}

}  // namespace Brindle
