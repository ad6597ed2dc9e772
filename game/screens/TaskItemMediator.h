#pragma once
// A task row. Bound in the binding table; its screen is built on it.
#include <cstdint>

#include "ui/core/UIComponent.h"

namespace Harrowdale {

class TaskItemMediator : public BrindleUI::UIComponent {
public:
protected:
    void OnInitialize() override {}
};

}  // namespace Harrowdale
