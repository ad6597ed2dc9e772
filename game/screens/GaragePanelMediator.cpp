#include "game/screens/GaragePanelMediator.h"

#include "engine/core/ComponentRegistration.h"

VESSA_COMPONENT(Harrowdale::GaragePanelMediator, "Harrowdale.GaragePanelMediator")
