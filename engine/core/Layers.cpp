/*
 * Holds one process-wide table of 32 layer names and a growing tag list, filled with defaults on
 * first use and searched linearly.
 */
#include "engine/core/Layers.h"

#include <algorithm>
#include <array>

namespace vessa {
namespace {
struct Table {
    std::array<std::string, 32> layers{};
    std::vector<std::string> tags;
    Table() {
        layers[0] = "Default";
        layers[1] = "TransparentFX";
        layers[2] = "Ignore Raycast";
        layers[4] = "Water";
        layers[5] = "UI";
        tags = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
    }
};
Table& T() {
    static Table t;
    return t;
}
}  // namespace

// Unnamed slots such as 3 are skipped, so an empty name gives -1. When two layers share a name,
// the lowest index wins.
int Layers::NameToLayer(std::string_view name) {
    for (int i = 0; i < 32; ++i)
        if (!T().layers[i].empty() && T().layers[i] == name) return i;
    return -1;
}
std::string Layers::LayerToName(int layer) { return layer >= 0 && layer < 32 ? T().layers[layer] : std::string(); }
// An index outside 0 to 31 is ignored.
void Layers::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) T().layers[layer] = std::move(name);
}
const std::vector<std::string>& Layers::Tags() { return T().tags; }
// Adding a known tag does nothing; a new one may reallocate the vector that Tags() exposes by
// reference.
void Layers::AddTag(std::string tag) {
    if (!IsTag(tag)) T().tags.push_back(std::move(tag));
}
bool Layers::IsTag(std::string_view tag) { return std::find(T().tags.begin(), T().tags.end(), tag) != T().tags.end(); }

}  // namespace vessa
