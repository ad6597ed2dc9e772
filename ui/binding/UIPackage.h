#pragma once
// A view package: an authored data asset holding view templates, found by template name.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"

namespace BrindleUI {

class UIPackage : public vessa::DataAsset {
public:
    // View templates; each root carries a UIObject and is named after its template.
    std::vector<vessa::AssetRef<vessa::Template>> Components;

    // The name map, built on the first lookup and kept.
    const std::map<std::string, const vessa::Template*>& Map();
    // A fresh name map from Components.
    std::map<std::string, const vessa::Template*> GetSourcesMap() const;
    const vessa::Template& Get(const std::string& sourceName);
    bool Has(const std::string& sourceName);
    bool TryGet(const std::string& sourceName, const vessa::Template*& out);

    // The name a template is found by: its root object's name.
    static std::string TemplateName(const vessa::Template& t);

private:
    std::optional<std::map<std::string, const vessa::Template*>> _map;
};

}  // namespace BrindleUI
