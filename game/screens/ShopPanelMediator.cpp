#include "game/screens/ShopPanelMediator.h"

#include "engine/core/ComponentRegistration.h"

VESSA_COMPONENT(Project_Assets::Scripts::UI::Panel::ShopPanelMediator, "Project_Assets.Scripts.UI.Panel.ShopPanelMediator")
