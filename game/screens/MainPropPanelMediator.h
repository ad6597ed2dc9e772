#pragma once
// The pre-race prop offer. Bound in the binding table; its screen is built on it.
#include <cstdint>

#include "ui/core/UIPanel.h"

namespace Project_Assets::Scripts::UI::Panel {

class MainPropPanelMediator : public BrindleUI::UIPanel {
public:
    // Open data: the prop-config row the offer is for.
    struct OpenData {
        int32_t tableId = 0;
    };

protected:
    void OnInitialize() override {}
};

}  // namespace Project_Assets::Scripts::UI::Panel
