#pragma once
// The binding table: every view script bound once to its view package, its template inside that
// package, a canvas layer (panels only) and a registration priority.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "framework/common/TypeName.h"

namespace BrindleUI {

// Identifies one layer canvas; used only as a map key (the number sets no drawing order).
enum class CanvasLayer : int32_t {
    Bottom = 900,
    BottomRise = 800,
    Middle = 700,
    MiddleRise = 600,
    Upper = 500,
    UpperRise = 400,
    Top = 300,
    TopRise = 200,
    Notice = 100,
    NoticeRise = 50,
};

// One row of the table, fixed at creation.
struct BindingItem {
    std::string Package;
    std::string Script;  // full type name of the view script; the row's key
    std::string SourceName;
    int32_t Priority = 0;
    BindingItem() = default;
    BindingItem(std::string package, std::string script, std::string sourceName, int32_t priority)
        : Package(std::move(package)), Script(std::move(script)), SourceName(std::move(sourceName)), Priority(priority) {}
};

class IBinding {
public:
    virtual ~IBinding() = default;
    virtual void Binding() = 0;
};

// Thrown for misuse of the table and of the UI manager.
class UIException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AbstractBinding : public IBinding, public vessa::reflect::Dynamic {
public:
    ~AbstractBinding() override = default;

    template <class T> void Bind(const std::string& package, const std::string& sourceName) {
        Register(package, Brindle::FullTypeName<T>(), sourceName, std::nullopt);
    }
    template <class T> void Bind(const std::string& package, const std::string& sourceName, CanvasLayer layer) {
        Register(package, Brindle::FullTypeName<T>(), sourceName, layer);
    }

    // Runs Binding() and builds the row map.
    void Initialize();

    template <class T> BindingItem GetComponentBinding() const { return GetComponentBinding(Brindle::FullTypeName<T>()); }
    template <class T> std::pair<BindingItem, CanvasLayer> GetPanelBinding() const {
        return GetPanelBindingOf(Brindle::FullTypeName<T>());
    }
    BindingItem GetComponentBinding(const std::string& script) const;
    std::pair<BindingItem, CanvasLayer> GetPanelBindingOf(const std::string& script) const;
    // The row of the script named `panelScript`; none when it has no row.
    std::optional<BindingItem> GetPanelBinding(const std::string& panelScript) const;
    std::vector<BindingItem> GetLayerPanelBindingItems(CanvasLayer layer) const;

    const std::vector<BindingItem>& RegisterBindings() const { return registerBindings_; }
    bool IsInitialized() const { return _bindings.has_value(); }

protected:
    AbstractBinding() = default;

private:
    void Register(const std::string& package, const std::string& script, const std::string& sourceName,
                  std::optional<CanvasLayer> layer);
    void RequireInitialized() const;

    static inline int32_t _priorityCounter = 0;  // shared by every table of the process; never reset
    std::optional<std::map<std::string, BindingItem>> _bindings;
    std::vector<std::pair<std::string, CanvasLayer>> _panelLayers;  // insertion order
    std::vector<BindingItem> registerBindings_;
};

}  // namespace BrindleUI

VESSA_ENUM(BrindleUI::CanvasLayer, "BrindleUI.CanvasLayer",
           (Bottom, BottomRise, Middle, MiddleRise, Upper, UpperRise, Top, TopRise, Notice, NoticeRise))
