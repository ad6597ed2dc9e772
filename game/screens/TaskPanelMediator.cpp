#include "game/screens/TaskPanelMediator.h"

#include "engine/core/ComponentRegistration.h"

VESSA_COMPONENT(TaskPanelMediator, "TaskPanelMediator")
