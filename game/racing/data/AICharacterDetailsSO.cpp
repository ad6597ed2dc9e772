/*
 * Registers the roster asset and rebuilds its list of motorcycles for one grade.
 */
#include "game/racing/data/AICharacterDetailsSO.h"

#include "engine/core/Debug.h"

void AICharacterDetailsSO::FilterVehicleDetailsSOByAiCarDegree(Project_Assets::Scripts::Global::AICarDegree aiCarDegree) {
    // Cleared first so that grades from an earlier call do not mix in; with no match the list
    // stays empty.
    specialAiDegreevehicleDetailsSoList.clear();
    for (const auto& ref : vehicleDetailsSoList) {
        const VehicleDetailsSO* moto = ref.get();
        if (!moto) continue;
        const AIVehicleDetailsSO* tuning = moto->aiVehicleDetails.get();
        if (!tuning) {
            vessa::Debug::LogError("motorcycle " + std::to_string(moto->vehicleId) +
                                   " of a computer-rider roster has no computer-rider tuning");
            continue;
        }
        if (tuning->aiCarDegree == aiCarDegree) specialAiDegreevehicleDetailsSoList.push_back(moto);
    }
}

// The filtered list is left out of the fields because it is rebuilt at run time.
VESSA_DATA_ASSET(AICharacterDetailsSO, "AICharacterDetailsSO",
                 (bornPositionArray, horizontalSpeed, horizontalMoveTime, horizontalMoveInterval, characterDetailsList,
                  vehicleDetailsSoList))
