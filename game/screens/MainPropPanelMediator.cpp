#include "game/screens/MainPropPanelMediator.h"

#include "engine/core/ComponentRegistration.h"

VESSA_COMPONENT(Project_Assets::Scripts::UI::Panel::MainPropPanelMediator, "Project_Assets.Scripts.UI.Panel.MainPropPanelMediator")
