/*
 * Keeps the process-wide table of layer names and tags and turns names into layer indices and bit
 * masks. The table starts with the built-in names and can be replaced from JSON; each replacement
 * is followed by Publish, which passes the names on to the engine's own table. Lookups read the
 * current table, so an index or mask obtained before a load may no longer match the names.
 */
#include "engine/physics/LayerMask.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Layers.h"

namespace vessa {

namespace {
struct Table {
    std::vector<std::string> layers = TagsAndLayers::BuiltInLayers();
    std::vector<std::string> tags = TagsAndLayers::BuiltInTags();
};
// A function-local static is built on first use, so Publish can rely on it during static
// initialisation.
Table& T() {
    static Table t;
    return t;
}
// Content names layers and tags too (templates, scenes): the engine's name table follows this one.
void Publish() {
    const Table& t = T();
    for (int i = 0; i < TagsAndLayers::kLayerCount && i < static_cast<int>(t.layers.size()); ++i) Layers::SetLayerName(i, t.layers[i]);
    for (const auto& tag : t.tags) Layers::AddTag(tag);
}
// Publishes the built-in names during static initialisation, before any settings are loaded.
[[maybe_unused]] const bool g_published = (Publish(), true);
}  // namespace

std::vector<std::string> TagsAndLayers::BuiltInLayers() {
    // Indices not assigned below, such as 3, stay empty and count as unnamed.
    std::vector<std::string> l(kLayerCount);
    l[0] = "Default";
    l[1] = "TransparentFX";
    l[2] = "Ignore Raycast";
    l[4] = "Water";
    l[5] = "UI";
    l[8] = "Accelerate";
    l[9] = "Slope";
    l[10] = "AICar";
    l[11] = "MainCharacter";
    return l;
}

std::vector<std::string> TagsAndLayers::BuiltInTags() {
    return {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController",
            "Impact", "BigTrap", "AICar", "CanHitTrap"};
}

const std::vector<std::string>& TagsAndLayers::layers() { return T().layers; }
const std::vector<std::string>& TagsAndLayers::tags() { return T().tags; }
bool TagsAndLayers::IsTag(std::string_view tag) {
    auto& t = T().tags;
    return std::find(t.begin(), t.end(), tag) != t.end();
}

void TagsAndLayers::LoadJson(std::string_view text) {
    // With exceptions switched off, malformed text gives a discarded value, which the next line
    // turns into this class's own error.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw std::runtime_error("tags and layers: not a JSON object");
    // Starts from the built-in names, so a missing "layers" or "tags" key keeps that built-in
    // list. Filling a separate table means a throw halfway leaves the current one untouched.
    Table next;
    if (auto it = j.find("layers"); it != j.end()) {
        if (!it->is_array() || it->size() > kLayerCount)
            throw std::runtime_error("tags and layers: \"layers\" must be an array of at most 32 names");
        // Blanks all 32 slots first: a shorter array or a null entry leaves a layer unnamed
        // instead of keeping its built-in name.
        next.layers.assign(kLayerCount, "");
        for (size_t i = 0; i < it->size(); ++i) {
            const auto& n = (*it)[i];
            if (n.is_null()) continue;
            if (!n.is_string()) throw std::runtime_error("tags and layers: layer " + std::to_string(i) + " is not a name");
            next.layers[i] = n.get<std::string>();
        }
    }
    if (auto it = j.find("tags"); it != j.end()) {
        if (!it->is_array()) throw std::runtime_error("tags and layers: \"tags\" must be an array of names");
        next.tags.clear();
        for (const auto& n : *it) {
            if (!n.is_string()) throw std::runtime_error("tags and layers: a tag is not a name");
            next.tags.push_back(n.get<std::string>());
        }
    }
    T() = std::move(next);
    Publish();
}

void TagsAndLayers::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("tags and layers: cannot read " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    LoadJson(ss.str());
}

void TagsAndLayers::ResetToBuiltIn() {
    T() = Table{};
    Publish();
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers are stored as empty strings, so without this check an empty name would match
    // the first unnamed slot.
    if (name.empty()) return -1;
    auto& l = T().layers;
    // When two layers share a name, the lowest index wins.
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i] == name) return static_cast<int>(i);
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    auto& l = T().layers;
    return layer >= 0 && layer < static_cast<int>(l.size()) ? l[layer] : std::string();
}

// With the built-in table, "Water" (4) and "UI" (5) give 16 | 32 = 48. The shift is unsigned so
// that layer 31 can use the top bit.
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto n : names)
        if (int i = NameToLayer(n); i >= 0) mask |= static_cast<int>(1u << i);
    return mask;
}
int LayerMask::GetMask(const std::vector<std::string>& names) {
    int mask = 0;
    for (auto& n : names)
        if (int i = NameToLayer(n); i >= 0) mask |= static_cast<int>(1u << i);
    return mask;
}

}  // namespace vessa
