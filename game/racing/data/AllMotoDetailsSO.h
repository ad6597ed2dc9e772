#pragma once
// Every motorcycle of the game.
#include <vector>

#include "engine/assets/Assets.h"
#include "game/racing/data/VehicleDetailsSO.h"

class AllMotoDetailsSO : public vessa::DataAsset {
public:
    std::vector<vessa::AssetRef<VehicleDetailsSO>> motoList;

    // The first motorcycle with that id; nullptr when none has it.
    VehicleDetailsSO* Find(int vehicleId) const;
};
