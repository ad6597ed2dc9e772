#pragma once
// The level-loading panel. Until the screens exist, only its type.

namespace Project_Assets::Scripts::UI::Panel {

class LoadingPanelMediator {};

}  // namespace Project_Assets::Scripts::UI::Panel
