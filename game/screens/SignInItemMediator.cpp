#include "game/screens/SignInItemMediator.h"

#include "engine/core/ComponentRegistration.h"

VESSA_COMPONENT(Project_Assets::Scripts::UI::Component::SignInItemMediator, "Project_Assets.Scripts.UI.Component.SignInItemMediator")
