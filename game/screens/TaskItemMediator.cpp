#include "game/screens/TaskItemMediator.h"

#include "engine/core/ComponentRegistration.h"

VESSA_COMPONENT(Harrowdale::TaskItemMediator, "Harrowdale.TaskItemMediator")
