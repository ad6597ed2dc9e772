#pragma once
// Loads the rider list, the motorcycle list and the start and end pieces into the blackboard.
#include <memory>

#include "framework/utils/TaskCommand.h"

namespace Harrowdale {

class LoadCoreSourceCommand : public BrindleUtils::TaskCommand, public std::enable_shared_from_this<LoadCoreSourceCommand> {
public:
    int32_t loadedCount = 0;  // of the four loads

    // Counts one load that succeeded; the fourth completes the command.
    void OnLoaded();

protected:
    void OnExecute() override;
};

}  // namespace Harrowdale
