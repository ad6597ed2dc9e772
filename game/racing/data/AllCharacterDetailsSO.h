#pragma once
// Every rider of the game.
#include <vector>

#include "engine/assets/Assets.h"
#include "game/racing/data/CharacterDetailsSO.h"

class AllCharacterDetailsSO : public vessa::DataAsset {
public:
    std::vector<vessa::AssetRef<Ferno::Harrowdale::CharacterDetailsSO>> characterList;

    // The first rider with that id; nullptr when none has it.
    Ferno::Harrowdale::CharacterDetailsSO* Find(int characterId) const;
};
