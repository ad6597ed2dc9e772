#include "game/screens/GamePanelMediator.h"

#include "engine/core/ComponentRegistration.h"

VESSA_COMPONENT(Harrowdale::UI::GamePanelMediator, "Harrowdale.UI.GamePanelMediator")
