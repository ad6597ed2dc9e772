#pragma once
// The test panel of the UI test drivers. Bound in the binding table; its screen is built on it.
#include <cstdint>

#include "ui/core/UIPanel.h"

namespace Harrowdale::UI {

class TestPanelMediator : public BrindleUI::UIPanel {
public:
protected:
    void OnInitialize() override {}
};

}  // namespace Harrowdale::UI
