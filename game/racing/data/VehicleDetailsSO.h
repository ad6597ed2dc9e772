#pragma once
// One motorcycle: its id, speeds, steering factors and the templates of its body and model.
#include <cstdint>

#include "engine/assets/Assets.h"
#include "game/racing/data/AIVehicleDetailsSO.h"

class VehicleDetailsSO : public vessa::DataAsset {
public:
    int32_t vehicleId = 1;             // key of its Motorcycle row and of its saved upgrade levels
    float vehicleMaxSpeed = 100;       // world units per second
    float vehicleAcceleration = 10;    // world units per second per second
    float brakeSpeed = 80;             // world units per second per second (player only)
    float maxGroundFriction = 10;
    float horizontalMoveSensitivity = 0.5f;
    int32_t horizontalMoveSpeed = 30;
    float startDistance = 30;
    vessa::AssetRef<vessa::Template> vehicleTemplatePrefab;  // the body; carries a Vehicle
    vessa::AssetRef<vessa::Template> vehicleModelPrefab;     // the visible model, under the body's model root
    vessa::AssetRef<AIVehicleDetailsSO> aiVehicleDetails;

    // Builds the body under `parentTransform` (local placement), its model under the body's model
    // root, collects the wheels and returns the body's transform. Throws vessa::AssetError when
    // the body template is missing or carries no Vehicle.
    vessa::Transform* GetVehicle(vessa::Transform* parentTransform) const;
};
