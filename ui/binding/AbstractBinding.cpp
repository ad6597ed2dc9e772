/*
 * Turns the Bind calls of a derived table into lookups keyed by script name. Initialize runs
 * Binding(), whose calls reach Register and gather rows and panel layers in call order, then
 * indexes the rows by script. The lookups throw until that index exists.
 */
#include "ui/binding/AbstractBinding.h"

#include "framework/common/Errors.h"

namespace BrindleUI {

void AbstractBinding::Register(const std::string& package, const std::string& script, const std::string& sourceName,
                               std::optional<CanvasLayer> layer) {
    // The first row of the process gets 1, and numbers keep growing across tables, so a row bound
    // later has the larger priority.
    int32_t priority = ++_priorityCounter;
    registerBindings_.emplace_back(package, script, sourceName, priority);
    if (layer) {
        for (auto& [s, l] : _panelLayers)
            if (s == script) throw Brindle::DuplicateKeyException(script);
        _panelLayers.emplace_back(script, *layer);
    }
}

void AbstractBinding::Initialize() {
    Binding();
    // Filled aside and moved in last, so a duplicate script throws without touching _bindings.
    std::map<std::string, BindingItem> rows;
    for (auto& row : registerBindings_)
        if (!rows.emplace(row.Script, row).second) throw Brindle::DuplicateKeyException(row.Script);
    _bindings = std::move(rows);
}

void AbstractBinding::RequireInitialized() const {
    if (!_bindings) throw UIException("UIBinding未完成初始化");
}

BindingItem AbstractBinding::GetComponentBinding(const std::string& script) const {
    RequireInitialized();
    auto it = _bindings->find(script);
    if (it == _bindings->end()) throw UIException("未绑定组件类：" + script);
    return it->second;
}

std::pair<BindingItem, CanvasLayer> AbstractBinding::GetPanelBindingOf(const std::string& script) const {
    RequireInitialized();
    auto it = _bindings->find(script);
    // A script bound without a layer has a row but no entry here, so it ends in the throw below
    // too.
    for (auto& [s, l] : _panelLayers)
        if (s == script && it != _bindings->end()) return {it->second, l};
    throw UIException("未绑定面板类：" + script);
}

std::optional<BindingItem> AbstractBinding::GetPanelBinding(const std::string& panelScript) const {
    RequireInitialized();
    // Layers are not consulted, so a row bound without one is returned as well.
    auto it = _bindings->find(panelScript);
    if (it == _bindings->end()) return std::nullopt;
    return it->second;
}

std::vector<BindingItem> AbstractBinding::GetLayerPanelBindingItems(CanvasLayer layer) const {
    RequireInitialized();
    std::vector<BindingItem> out;
    for (auto& [script, l] : _panelLayers)
        if (l == layer) out.push_back(_bindings->at(script));
    return out;
}

}  // namespace BrindleUI

