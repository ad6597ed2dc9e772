#pragma once
// The debug panel. Bound in the binding table; its screen is built on it.
#include <cstdint>

#include "ui/core/UIPanel.h"

namespace Project_Assets::Scripts::UI::Panel {

class DeBugPanelMediator : public BrindleUI::UIPanel {
public:
protected:
    void OnInitialize() override {}
};

}  // namespace Project_Assets::Scripts::UI::Panel
