#pragma once
// Builds the first track: the current level's pieces and map, the track-object pools, then the
// plan of obstacles, belts and jump platforms with the start and end pieces.
#include <memory>

#include "framework/utils/TaskCommand.h"

namespace Wickfall {

class GenerateCoreComponents : public BrindleUtils::TaskCommand,
                               public std::enable_shared_from_this<GenerateCoreComponents> {
protected:
    void OnExecute() override;
};

}  // namespace Wickfall
