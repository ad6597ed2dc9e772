#pragma once
// The static facade of the UI manager; every member creates the manager on first use.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "ui/core/UIManagerImpl.h"

namespace BrindleUI {

class UIManger {
public:
    static void Initialize() { UIManagerImpl::Instance(); }
    static bool HasInstance() { return UIManagerImpl::HasInstance(); }

    static BrindleUI::UICamera* UICamera() { return M().UICamera.get(); }
    static vessa::EventSystem* EventSystem() { return M().EventSystem.get(); }
    static const std::map<CanvasLayer, vessa::Ref<UICanvas>>& Canvases() { return M().Canvases; }
    static const std::map<CanvasLayer, OrderedKeySet>& LayerPanels() { return M().LayerPanels; }
    static const std::vector<std::pair<std::string, vessa::Ref<UIPanel>>>& Panels() { return M().Panels; }
    static AbstractBinding& Binding() { return *M().Binding; }
    static const std::map<std::string, std::shared_ptr<UIPackage>>& UIPackages() { return M().UIPackages; }
    static IOperationQueue& OperationQueue() { return *M().OperationQueue; }

    static UICanvas& GetCanvas(CanvasLayer layer) { return M().GetCanvas(layer); }
    static const vessa::Template& GetSourcePrefab(const std::string& package, const std::string& sourceName) {
        return M().GetSourcePrefab(package, sourceName);
    }
    static void LoadPackage(std::shared_ptr<UIPackage> package) { M().LoadPackage(std::move(package)); }
    static void UnloadPackage(const std::string& packageName) { M().UnloadPackage(packageName); }
    static UIPackage& GetPackage(const std::string& packageName) { return M().GetPackage(packageName); }

    template <class T> static T* CreatePanel() {
        return dynamic_cast<T*>(&M().CreatePanel(Brindle::FullTypeName<T>(), PanelFactory<T>()));
    }
    template <class T> static void OpenPanel(std::any data = {}) {
        M().OpenPanel(Brindle::FullTypeName<T>(), PanelFactory<T>(), std::move(data));
    }
    template <class T> static void ClosePanel(std::any data = {}) { M().ClosePanel(Brindle::FullTypeName<T>(), std::move(data)); }
    static void CloseAll(const std::vector<CanvasLayer>* ignoreLayers = nullptr, const std::vector<std::string>* panels = nullptr) {
        M().CloseAll(ignoreLayers, panels);
    }
    static void CloseAll(const std::vector<CanvasLayer>& ignoreLayers, const std::vector<std::string>& panels) {
        M().CloseAll(&ignoreLayers, &panels);
    }
    template <class T> static T* GetPanel() { return dynamic_cast<T*>(M().FindPanel(Brindle::FullTypeName<T>())); }
    static UIPanel* GetPanel(const std::string& key) { return M().FindPanel(key); }
    template <class T> static bool HasPanel() { return HasPanel(Brindle::FullTypeName<T>()); }
    static bool HasPanel(const std::string& key) { return M().FindPanel(key) != nullptr; }
    static std::vector<UIPanel*> GetCanvasPanels(CanvasLayer layer) { return M().GetCanvasPanels(layer); }
    template <class T> static bool DestroyPanel() { return DestroyPanel(Brindle::FullTypeName<T>()); }
    static bool DestroyPanel(const std::string& key) { return M().DestroyPanel(&key); }
    static bool DestroyPanel(const std::string* key) { return M().DestroyPanel(key); }

    template <class T> static T& CreateComponent() {
        return static_cast<T&>(M().CreateComponent(Brindle::FullTypeName<T>(), ComponentFactory<T>(), nullptr));
    }
    template <class T> static T& CreateComponent(vessa::Transform& parent) {
        return static_cast<T&>(M().CreateComponent(Brindle::FullTypeName<T>(), ComponentFactory<T>(), &parent));
    }
    template <class T> static T& CreateComponent(vessa::Figment& root) {
        return static_cast<T&>(M().CreateComponentOn(root, ComponentFactory<T>()));
    }

    static void SortCanvasPanelsInHierarchy(CanvasLayer layer) { M().SortCanvasPanelsInHierarchy(layer); }
    static void NoticeLanguageChanged() { M().NoticeLanguageChanged(); }

private:
    static UIManagerImpl& M() { return UIManagerImpl::Instance(); }
    template <class T> static UIManagerImpl::PanelFactory PanelFactory() {
        static_assert(std::is_base_of_v<UIPanel, T>);
        return [](vessa::Figment& f) -> UIPanel& { return f.AddComponent<T>(); };
    }
    template <class T> static UIManagerImpl::ComponentFactory ComponentFactory() {
        static_assert(std::is_base_of_v<UIComponent, T>);
        return [](vessa::Figment& f) -> UIComponent& { return f.AddComponent<T>(); };
    }
};

}  // namespace BrindleUI
