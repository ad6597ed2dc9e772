#pragma once
// The one way game code opens a panel. Until the screens exist, opening a panel does nothing.
#include "game/screens/UIPanelType.h"

namespace Harrowdale::UI {

class UIManagerExtensions {
public:
    template <class T, class Data> static void OpenPanel(UIPanelType, const Data&) {}
    template <class T> static void OpenPanel(UIPanelType) {}
};

}  // namespace Harrowdale::UI
