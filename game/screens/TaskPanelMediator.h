#pragma once
// The daily tasks panel. Bound in the binding table; its screen is built on it.
#include <cstdint>

#include "ui/core/UIPanel.h"

class TaskPanelMediator : public BrindleUI::UIPanel {
public:
protected:
    void OnInitialize() override {}
};
