/*
 * Registers the start asset under its type name with three fields.
 */
#include "game/racing/data/CurrentCharacterDetailsSO.h"

VESSA_DATA_ASSET(CurrentCharacterDetailsSO, "CurrentCharacterDetailsSO", (characterDetails, vehicleDetails, bornPosition))
