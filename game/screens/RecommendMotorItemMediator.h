#pragma once
// A recommended motorcycle card of the result screen. Bound in the binding table; its screen is built on it.
#include <cstdint>

#include "ui/core/UIComponent.h"

namespace Harrowdale {

class RecommendMotorItemMediator : public BrindleUI::UIComponent {
public:
protected:
    void OnInitialize() override {}
};

}  // namespace Harrowdale
