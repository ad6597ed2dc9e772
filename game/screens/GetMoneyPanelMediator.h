#pragma once
// The get-money dialog. Bound in the binding table; its screen is built on it.
#include <cstdint>

#include "ui/core/UIPanel.h"

namespace Harrowdale {

class GetMoneyPanelMediator : public BrindleUI::UIPanel {
public:
protected:
    void OnInitialize() override {}
};

}  // namespace Harrowdale
