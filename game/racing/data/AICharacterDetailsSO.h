#pragma once
// One roster entry of computer riders: start points, drift bounds, and the riders and
// motorcycles a race draws from.
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Math.h"
#include "game/racing/data/CharacterDetailsSO.h"
#include "game/racing/LevelState.h"
#include "game/racing/data/VehicleDetailsSO.h"

class AICharacterDetailsSO : public vessa::DataAsset {
public:
    // x the sideways offset, y the height offset, z the distance along the route; one is drawn.
    std::vector<vessa::Vector3> bornPositionArray;
    float horizontalSpeed = 0;         // a drift's speed is drawn from -horizontalSpeed..horizontalSpeed
    float horizontalMoveTime = 0;      // bound of a drift's duration, seconds
    float horizontalMoveInterval = 0;  // bound of the pause between drifts, seconds
    std::vector<vessa::AssetRef<Ferno::Harrowdale::CharacterDetailsSO>> characterDetailsList;
    std::vector<vessa::AssetRef<VehicleDetailsSO>> vehicleDetailsSoList;
    // Built at run time: the motorcycles of vehicleDetailsSoList whose tuning names the grade.
    std::vector<const VehicleDetailsSO*> specialAiDegreevehicleDetailsSoList;

    void FilterVehicleDetailsSOByAiCarDegree(Project_Assets::Scripts::Global::AICarDegree aiCarDegree);
};
