/*
 * Keeps the manager's state in public tables and declares the operations that hold them in step.
 * The creating calls take a factory because templates are found by a string key, while only the
 * caller knows which script type to add to the instance. Instance() is the way in, and it has
 * Build() fill the tables.
 */
#pragma once
// The UI manager: the UI camera, the event system, one canvas per canvas layer, the registered
// view packages and every panel created so far. Reached through the UIManger facade.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/canvas/EventSystem.h"
#include "ui/binding/AbstractBinding.h"
#include "ui/binding/UIPackage.h"
#include "ui/core/UICanvas.h"
#include "ui/core/UIPanel.h"
#include "ui/operation/UIOperationQueue.h"

namespace BrindleUI {

// Keys in the order they were first added.
class OrderedKeySet {
public:
    // Returns false for a key already present, which keeps its first position.
    bool Add(const std::string& key);
    bool Remove(const std::string& key);
    bool Contains(const std::string& key) const;
    // The reference follows later changes, so copy the keys before running code that may create or
    // destroy panels, as OpenPanel does.
    const std::vector<std::string>& Keys() const { return keys_; }
    size_t size() const { return keys_.size(); }

private:
    std::vector<std::string> keys_;
};

class UIManagerImpl : public vessa::Behaviour {
public:
    ~UIManagerImpl() override;

    // Points to a component on the manager's own object, set in Build().
    IOperationQueue* OperationQueue = nullptr;
    vessa::Ref<BrindleUI::UICamera> UICamera;
    vessa::Ref<vessa::EventSystem> EventSystem;
    std::map<CanvasLayer, vessa::Ref<UICanvas>> Canvases;
    std::map<CanvasLayer, OrderedKeySet> LayerPanels;
    // Created panels in creation order.
    std::vector<std::pair<std::string, vessa::Ref<UIPanel>>> Panels;
    // Created by type name through the reflection registry, so this class needs no include of the
    // concrete table.
    std::unique_ptr<AbstractBinding> Binding;
    // Keyed by the name each package had when it was loaded.
    std::map<std::string, std::shared_ptr<UIPackage>> UIPackages;

    // The one manager, created on first use.
    static UIManagerImpl& Instance();
    static bool HasInstance();
    // Empty because Instance() has already done the work by the time this can be called on its
    // result.
    void Initialize() {}

    UICanvas& GetCanvas(CanvasLayer layer) const;
    const vessa::Template& GetSourcePrefab(const std::string& package, const std::string& sourceName) const;
    void LoadPackage(std::shared_ptr<UIPackage> package);
    void UnloadPackage(const std::string& packageName);
    UIPackage& GetPackage(const std::string& packageName) const;

    using PanelFactory = std::function<UIPanel&(vessa::Figment&)>;
    UIPanel* FindPanel(const std::string& key) const;
    UIPanel& CreatePanel(const std::string& key, const PanelFactory& add);
    void OpenPanel(const std::string& key, const PanelFactory& add, std::any data);
    void ClosePanel(const std::string& key, std::any data);
    void CloseAll(const std::vector<CanvasLayer>* ignoreLayers, const std::vector<std::string>* panels);
    std::vector<UIPanel*> GetCanvasPanels(CanvasLayer layer) const;
    // A null key or one without an entry gives false.
    bool DestroyPanel(const std::string* key);

    using ComponentFactory = std::function<UIComponent&(vessa::Figment&)>;
    UIComponent& CreateComponent(const std::string& script, const ComponentFactory& add, vessa::Transform* parent);
    UIComponent& CreateComponentOn(vessa::Figment& root, const ComponentFactory& add);

    void SortCanvasPanelsInHierarchy(CanvasLayer layer);
    void NoticeLanguageChanged();

private:
    void Build();
    static vessa::Ref<UIManagerImpl>& Stored();
};

}  // namespace BrindleUI
