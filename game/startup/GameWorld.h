#pragma once
// The game world: the purchase delivery and the purchase start.
#include "framework/entity/World.h"

namespace Harrowdale {

class GameWorld : public BrindleEntitySystem::World {
public:
    std::vector<std::unique_ptr<BrindleEntitySystem::ISystem>> InjectSystems() override;
};

}  // namespace Harrowdale
