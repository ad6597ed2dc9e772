#pragma once
// The one way game code opens a panel: from its package when that is registered, else after
// loading the package by its address.
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "game/screens/UIPanelType.h"
#include "ui/binding/UIPackage.h"
#include "ui/core/UIManger.h"

class UIManagerExtensions {
public:
    // Sees every opening with its panel and open data before the panel opens (the race harness).
    static inline std::function<void(Harrowdale::UI::UIPanelType, const std::any&)> openWatcher;

    // Opens panel script T; `panelType` names the package that must be present.
    template <class T> static void OpenPanel(Harrowdale::UI::UIPanelType panelType, std::any data = {}) {
        if (openWatcher) openWatcher(panelType, data);
        std::string name = Harrowdale::UI::PanelName(panelType);
        std::string package = name + "_UIPackage";
        const auto& packages = BrindleUI::UIManger::UIPackages();
        if (packages.count(package)) {
            BrindleUI::UIManger::GetSourcePrefab(package, name);
            BrindleUI::UIManger::OpenPanel<T>(std::move(data));
            return;
        }
        auto handle = vessa::Assets::LoadAssetAsync<BrindleUI::UIPackage>(package);
        handle.Completed([data = std::move(data)](vessa::LoadHandle<BrindleUI::UIPackage>& h) mutable {
            auto loaded = h.op() ? std::dynamic_pointer_cast<BrindleUI::UIPackage>(h.op()->asset) : nullptr;
            if (!loaded) return;  // a failed load opens nothing
            BrindleUI::UIManger::LoadPackage(loaded);
            BrindleUI::UIManger::OpenPanel<T>(std::move(data));
        });
    }
    template <class T> static void OpenPanel(Harrowdale::UI::UIPanelType, bool, std::any) {}
};
