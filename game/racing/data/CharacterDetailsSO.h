#pragma once
// One rider: its id, its template and the motorcycles listed with it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "game/racing/data/VehicleDetailsSO.h"

namespace Ferno::Harrowdale {

class CharacterDetailsSO : public vessa::DataAsset {
public:
    std::string characterName;
    int32_t characterId = 0;
    vessa::AssetRef<vessa::Template> characterPrefab;  // carries a Character
    std::vector<vessa::AssetRef<VehicleDetailsSO>> vehicleList;  // only the first is read
};

}  // namespace Ferno::Harrowdale
