/*
 * Builds a motorcycle from two templates, a required body and an optional model, and registers its
 * asset.
 */
#include "game/racing/data/VehicleDetailsSO.h"

#include "game/racing/racers/Vehicle.h"

vessa::Transform* VehicleDetailsSO::GetVehicle(vessa::Transform* parentTransform) const {
    const vessa::Template* body = vehicleTemplatePrefab.get();
    // Checked before anything is created, so this throw leaves nothing to clean up.
    if (!body) throw vessa::AssetError("motorcycle " + std::to_string(vehicleId) + " has no body template");
    vessa::Figment* made = vessa::Instantiate(*body, parentTransform, false);
    Vehicle* vehicle = made->GetComponent<Vehicle>();
    if (!vehicle) {
        // Removes the body just made, so that a failed call leaves no stray object under the
        // parent.
        vessa::Object::DestroyImmediate(made);
        throw vessa::AssetError("the body template of motorcycle " + std::to_string(vehicleId) + " has no Vehicle");
    }
    if (const vessa::Template* model = vehicleModelPrefab.get()) {
        vessa::Transform* root = vehicle->ModelRoot() ? vehicle->ModelRoot() : &vehicle->transform();
        vessa::Instantiate(*model, root, false);
    }
    // Runs last, so the hierarchy it works on already includes the model.
    vehicle->SetWheels();
    return &made->transform();
}

VESSA_DATA_ASSET(VehicleDetailsSO, "VehicleDetailsSO",
                 (vehicleId, vehicleMaxSpeed, vehicleAcceleration, brakeSpeed, maxGroundFriction,
                  horizontalMoveSensitivity, horizontalMoveSpeed, startDistance, vehicleTemplatePrefab,
                  vehicleModelPrefab, aiVehicleDetails))
