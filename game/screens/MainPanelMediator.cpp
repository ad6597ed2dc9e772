#include "game/screens/MainPanelMediator.h"

#include "engine/core/ComponentRegistration.h"

VESSA_COMPONENT(Harrowdale::UI::MainPanelMediator, "Harrowdale.UI.MainPanelMediator")
