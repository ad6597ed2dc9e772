/*
 * Only registers SpeedLines as a component, with no fields listed.
 */
#include "game/racing/SpeedLines.h"

#include "engine/core/RefJson.h"

VESSA_COMPONENT(SpeedLines, "SpeedLines")
