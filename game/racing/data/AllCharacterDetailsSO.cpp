/*
 * Finds a rider by walking the list in order, skipping null references, so an earlier duplicate id
 * wins.
 */
#include "game/racing/data/AllCharacterDetailsSO.h"

Ferno::Harrowdale::CharacterDetailsSO* AllCharacterDetailsSO::Find(int characterId) const {
    for (const auto& ref : characterList)
        if (auto* rider = ref.get(); rider && rider->characterId == characterId) return rider;
    return nullptr;
}

VESSA_DATA_ASSET(AllCharacterDetailsSO, "AllCharacterDetailsSO", (characterList))
