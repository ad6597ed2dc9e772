#include "game/screens/SettingPanelMediator.h"

#include "engine/core/ComponentRegistration.h"

VESSA_COMPONENT(Harrowdale::UI::SettingPanelMediator, "Harrowdale.UI.SettingPanelMediator")
