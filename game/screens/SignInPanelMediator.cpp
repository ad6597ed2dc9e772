#include "game/screens/SignInPanelMediator.h"

#include "engine/core/ComponentRegistration.h"

VESSA_COMPONENT(Project_Assets::Scripts::UI::Panel::SignInPanelMediator, "Project_Assets.Scripts.UI.Panel.SignInPanelMediator")
