#include "game/screens/LoadingPanelMediator.h"

#include "engine/core/ComponentRegistration.h"

VESSA_COMPONENT(Harrowdale::UI::LoadingPanelMediator, "Harrowdale.UI.LoadingPanelMediator")
