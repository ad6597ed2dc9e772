#include "game/screens/GarageDriverItemMediator.h"

#include "engine/core/ComponentRegistration.h"

VESSA_COMPONENT(Harrowdale::GarageDriverItemMediator, "Harrowdale.GarageDriverItemMediator")
