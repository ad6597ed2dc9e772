#include "game/screens/TestPanelMediator.h"

#include "engine/core/ComponentRegistration.h"

VESSA_COMPONENT(Harrowdale::UI::TestPanelMediator, "Harrowdale.UI.TestPanelMediator")
