#include "game/screens/GarageMotorItemMediator.h"

#include "engine/core/ComponentRegistration.h"

VESSA_COMPONENT(Harrowdale::GarageMotorItemMediator, "Harrowdale.GarageMotorItemMediator")
