/*
 * Registers the track object component by name, listing its two fields.
 */
#include "game/racing/track/ObstacleData.h"
#include "engine/core/ComponentRegistration.h"

#include "engine/core/Figment.h"

VESSA_COMPONENT(Harrowdale::ObstacleMange, "Harrowdale.ObstacleMange", (distance, prefabName))
