#pragma once
// A rider card of the garage. Bound in the binding table; its screen is built on it.
#include <cstdint>

#include "ui/core/UIComponent.h"

namespace Harrowdale {

class GarageDriverItemMediator : public BrindleUI::UIComponent {
public:
protected:
    void OnInitialize() override {}
};

}  // namespace Harrowdale
