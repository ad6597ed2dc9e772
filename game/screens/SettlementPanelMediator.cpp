#include "game/screens/SettlementPanelMediator.h"

#include "engine/core/ComponentRegistration.h"

VESSA_COMPONENT(Harrowdale::UI::SettlementPanelMediator, "Harrowdale.UI.SettlementPanelMediator")
