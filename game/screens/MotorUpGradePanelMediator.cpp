#include "game/screens/MotorUpGradePanelMediator.h"

#include "engine/core/ComponentRegistration.h"

VESSA_COMPONENT(Harrowdale::MotorUpGradePanelMediator, "Harrowdale.MotorUpGradePanelMediator")
