#pragma once
// The game's binding table: every screen script bound to its package, template, layer and priority.
#include <string>

#include "game/screens/UIPanelType.h"
#include "ui/binding/AbstractBinding.h"

namespace BrindleUI {

class UIBinding : public AbstractBinding {
public:
    UIBinding() = default;
    void Binding() override;

    static std::string GetSourceName(Harrowdale::UI::UIPanelType uiPanelType);
    static std::string GetPackageName(Harrowdale::UI::UIPanelType uiPanelType);

private:
    template <class T> void _Bind(Harrowdale::UI::UIPanelType uiPanelType, CanvasLayer canvasLayer) {
        Bind<T>(GetPackageName(uiPanelType), GetSourceName(uiPanelType), canvasLayer);
    }
    template <class T> void _Bind(Harrowdale::UI::UIPanelType uiPanelType, const std::string& componentName) {
        Bind<T>(GetPackageName(uiPanelType), componentName);
    }
};

}  // namespace BrindleUI
