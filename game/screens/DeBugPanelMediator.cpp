#include "game/screens/DeBugPanelMediator.h"

#include "engine/core/ComponentRegistration.h"

VESSA_COMPONENT(Project_Assets::Scripts::UI::Panel::DeBugPanelMediator, "Project_Assets.Scripts.UI.Panel.DeBugPanelMediator")
