#pragma once
// Named object layers (32 of them) and tags, from the project's tags-and-layers settings.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vessa {

// The settings table: layer names by index (empty = unnamed) and the known tags. Starts as the
// built-in table, which matches assets/ProjectSettings/TagsAndLayers.json.
class TagsAndLayers {
public:
    static constexpr int kLayerCount = 32;
    static const std::vector<std::string>& layers();
    static const std::vector<std::string>& tags();
    static bool IsTag(std::string_view tag);
    // Replaces the table from the settings JSON ({"layers": [...32 names...], "tags": [...]}).
    // Throws std::runtime_error with a clear message on malformed text; the table is then kept.
    static void LoadJson(std::string_view text);
    static void LoadFile(const std::string& path);
    static void ResetToBuiltIn();
    static std::vector<std::string> BuiltInLayers();
    static std::vector<std::string> BuiltInTags();
};

struct LayerMask {
    int value = 0;

    static constexpr int Everything = -1;
    static constexpr int Nothing = 0;
    static constexpr int IgnoreRaycastLayer = 2;
    // Every layer but "Ignore Raycast": the default of casts and overlaps.
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);

    // The index of a named layer, -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // The name of a layer, empty when it has none or the index is out of range.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static int GetMask(const std::vector<std::string>& names);
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (static_cast<unsigned>(value) >> layer & 1u); }
};

}  // namespace vessa
