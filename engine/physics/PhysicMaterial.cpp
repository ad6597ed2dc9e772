/*
 * Registers the material's three surface values as a data asset.
 */
#include "engine/physics/PhysicMaterial.h"

VESSA_DATA_ASSET(vessa::PhysicMaterial, "vessa.PhysicMaterial", (dynamicFriction, staticFriction, bounciness))
