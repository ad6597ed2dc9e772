/*
 * Registers the asset type under its name with its three fields.
 */
#include "game/racing/CurrentCharacterDetailsSO.h"

VESSA_DATA_ASSET(CurrentCharacterDetailsSO, "CurrentCharacterDetailsSO", (characterDetails, vehicleDetails, bornPosition))
