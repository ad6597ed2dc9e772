#include "game/screens/NetworkErrorPanelMediator.h"

#include "engine/core/ComponentRegistration.h"

VESSA_COMPONENT(Harrowdale::NetworkErrorPanelMediator, "Harrowdale.NetworkErrorPanelMediator")
