#pragma once
// Object layers by name (0 to 31) and the tag list of the project; content refers to both by name.
#include <string>
#include <string_view>
#include <vector>

namespace vessa {

class Layers {
public:
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);      // empty when unnamed
    static void SetLayerName(int layer, std::string name);
    static const std::vector<std::string>& Tags();
    static void AddTag(std::string tag);
    static bool IsTag(std::string_view tag);
};

}  // namespace vessa
