#include "game/screens/UpGradeItemMediator.h"

#include "engine/core/ComponentRegistration.h"

VESSA_COMPONENT(Harrowdale::UpGradeItemMediator, "Harrowdale.UpGradeItemMediator")
