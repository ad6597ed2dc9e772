#pragma once
// The loading panel before the next race. Bound in the binding table; its screen is built on it.
#include <cstdint>

#include "ui/core/UIPanel.h"

namespace Harrowdale::UI {

class LoadingPanelMediator : public BrindleUI::UIPanel {
public:
protected:
    void OnInitialize() override {}
};

}  // namespace Harrowdale::UI
