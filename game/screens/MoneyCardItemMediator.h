#pragma once
// A coin pack card. Bound in the binding table; its screen is built on it.
#include <cstdint>

#include "ui/core/UIComponent.h"

namespace Project_Assets::Scripts::UI::Component {

class MoneyCardItemMediator : public BrindleUI::UIComponent {
public:
protected:
    void OnInitialize() override {}
};

}  // namespace Project_Assets::Scripts::UI::Component
