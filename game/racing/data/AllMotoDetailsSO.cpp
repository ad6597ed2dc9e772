/*
 * Searches the motorcycle list front to back by id, passing over references that yield null.
 */
#include "game/racing/data/AllMotoDetailsSO.h"

VehicleDetailsSO* AllMotoDetailsSO::Find(int vehicleId) const {
    for (const auto& ref : motoList)
        if (VehicleDetailsSO* moto = ref.get(); moto && moto->vehicleId == vehicleId) return moto;
    return nullptr;
}

VESSA_DATA_ASSET(AllMotoDetailsSO, "AllMotoDetailsSO", (motoList))
