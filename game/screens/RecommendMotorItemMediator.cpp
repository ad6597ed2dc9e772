#include "game/screens/RecommendMotorItemMediator.h"

#include "engine/core/ComponentRegistration.h"

VESSA_COMPONENT(Harrowdale::RecommendMotorItemMediator, "Harrowdale.RecommendMotorItemMediator")
