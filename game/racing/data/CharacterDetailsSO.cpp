/*
 * Registers the rider asset under its qualified name with four fields.
 */
#include "game/racing/data/CharacterDetailsSO.h"

VESSA_DATA_ASSET(Ferno::Harrowdale::CharacterDetailsSO, "Ferno.Harrowdale.CharacterDetailsSO",
                 (characterName, characterId, characterPrefab, vehicleList))
