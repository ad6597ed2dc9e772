#include "game/screens/GetMoneyPanelMediator.h"

#include "engine/core/ComponentRegistration.h"

VESSA_COMPONENT(Harrowdale::GetMoneyPanelMediator, "Harrowdale.GetMoneyPanelMediator")
