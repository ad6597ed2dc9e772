/*
 * Supplies the two purchase systems that the game world runs, delivery first and purchase start
 * second. The caller receives sole ownership of both, and each call builds a fresh pair.
 */
#include "game/startup/GameWorld.h"

#include "engine/core/ComponentRegistration.h"
#include "game/services/BuyProductSystem.h"
#include "game/services/ShippingSystem.h"

namespace Harrowdale {

std::vector<std::unique_ptr<BrindleEntitySystem::ISystem>> GameWorld::InjectSystems() {
    std::vector<std::unique_ptr<BrindleEntitySystem::ISystem>> systems;
    systems.push_back(std::make_unique<Project_Assets::Scripts::System::ShippingSystem>());
    systems.push_back(std::make_unique<Project_Assets::Scripts::System::BuyProductSystem>());
    return systems;
}

}  // namespace Harrowdale

VESSA_COMPONENT(Harrowdale::GameWorld, "Harrowdale.GameWorld")
