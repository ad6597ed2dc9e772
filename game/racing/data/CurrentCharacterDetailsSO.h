#pragma once
// The player's start point and the rider and motorcycle used when the saved ids name none.
#include "engine/assets/Assets.h"
#include "engine/core/Math.h"
#include "game/racing/data/CharacterDetailsSO.h"

class CurrentCharacterDetailsSO : public vessa::DataAsset {
public:
    vessa::AssetRef<Ferno::Harrowdale::CharacterDetailsSO> characterDetails;
    vessa::AssetRef<VehicleDetailsSO> vehicleDetails;
    // x the sideways offset, y the height offset, z the distance along the route.
    vessa::Vector3 bornPosition{0, 0, 0};
};
