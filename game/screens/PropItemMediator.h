#pragma once
// The in-race nitro button. Bound in the binding table; its screen is built on it.
#include <cstdint>

#include "ui/core/UIComponent.h"

namespace Harrowdale::UI {

class PropItemMediator : public BrindleUI::UIComponent {
public:
protected:
    void OnInitialize() override {}
};

}  // namespace Harrowdale::UI
