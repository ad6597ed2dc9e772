/*
 * Narrows a roster entry's motorcycles to those of one grade and registers the roster as a data
 * asset.
 */
#include "game/racing/AICharacterDetailsSO.h"

#include "game/racing/AIVehicleDetailsSO.h"

// Rebuilds the list on each call, so no earlier grade lingers. Motorcycles that are null or lack
// computer-rider details are skipped; the result may be empty.
void AICharacterDetailsSO::FilterVehicleDetailsSOByAiCarDegree(Project_Assets::Scripts::Global::AICarDegree aiCarDegree) {
    specialAiDegreevehicleDetailsSoList.clear();
    for (const auto& moto : vehicleDetailsSoList) {
        const VehicleDetailsSO* details = moto.get();
        if (!details) continue;
        const AIVehicleDetailsSO* ai = details->aiVehicleDetails.get();
        if (ai && ai->aiCarDegree == aiCarDegree) specialAiDegreevehicleDetailsSoList.push_back(moto);
    }
}

VESSA_DATA_ASSET(AICharacterDetailsSO, "AICharacterDetailsSO",
                 (bornPositionArray, horizontalSpeed, horizontalMoveTime, horizontalMoveInterval, characterDetailsList,
                  vehicleDetailsSoList))
