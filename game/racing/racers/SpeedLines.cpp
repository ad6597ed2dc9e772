/*
 * Registers the speed-lines component under its name, without listing any fields.
 */
#include "game/racing/racers/SpeedLines.h"
#include "engine/core/ComponentRegistration.h"

#include "engine/core/RefJson.h"

VESSA_COMPONENT(SpeedLines, "SpeedLines")
