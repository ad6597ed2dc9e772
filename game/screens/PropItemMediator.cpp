#include "game/screens/PropItemMediator.h"

#include "engine/core/ComponentRegistration.h"

VESSA_COMPONENT(Harrowdale::UI::PropItemMediator, "Harrowdale.UI.PropItemMediator")
