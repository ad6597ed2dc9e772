#pragma once
// The main panel (home screen and race HUD). Until the screens exist, only its type.

namespace Harrowdale::UI {

class MainPanelMediator {};

}  // namespace Harrowdale::UI
