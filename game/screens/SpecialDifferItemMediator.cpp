#include "game/screens/SpecialDifferItemMediator.h"

#include "engine/core/ComponentRegistration.h"

VESSA_COMPONENT(Project_Assets::Scripts::UI::Component::SpecialDifferItemMediator, "Project_Assets.Scripts.UI.Component.SpecialDifferItemMediator")
