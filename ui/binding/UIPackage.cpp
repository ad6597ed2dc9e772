/*
 * Builds a map from template name to template out of the package's component list and answers
 * lookups from it. The first lookup builds the map, so later edits to Components do not show in
 * it. Get throws on an unknown name, while Has and TryGet report it.
 */
#include "ui/binding/UIPackage.h"

#include "framework/common/Errors.h"

namespace BrindleUI {

std::string UIPackage::TemplateName(const vessa::Template& t) {
    if (t.tree.is_object() && t.tree.contains("name") && t.tree["name"].is_string()) return t.tree["name"].get<std::string>();
    return t.name();
}

std::map<std::string, const vessa::Template*> UIPackage::GetSourcesMap() const {
    std::map<std::string, const vessa::Template*> map;
    for (auto& ref : Components) {
        const vessa::Template* t = ref.get();
        if (!t) throw vessa::AssetError("UIPackage " + name() + ": template \"" + ref.address() + "\" cannot be loaded");
        std::string key = TemplateName(*t);
        // Two templates whose roots share a name throw here, even if their addresses differ.
        if (!map.emplace(key, t).second) throw Brindle::DuplicateKeyException(key);
    }
    return map;
}

const std::map<std::string, const vessa::Template*>& UIPackage::Map() {
    // If the build throws, _map stays empty and the next lookup tries again.
    if (!_map) _map = GetSourcesMap();
    return *_map;
}

const vessa::Template& UIPackage::Get(const std::string& sourceName) {
    auto& map = Map();
    auto it = map.find(sourceName);
    if (it == map.end()) throw Brindle::KeyNotFoundException(sourceName);
    return *it->second;
}

bool UIPackage::Has(const std::string& sourceName) { return Map().count(sourceName) > 0; }

bool UIPackage::TryGet(const std::string& sourceName, const vessa::Template*& out) {
    auto& map = Map();
    auto it = map.find(sourceName);
    out = it == map.end() ? nullptr : it->second;
    return out != nullptr;
}

}  // namespace BrindleUI

VESSA_DATA_ASSET(BrindleUI::UIPackage, "BrindleUI.UIPackage", (Components))
