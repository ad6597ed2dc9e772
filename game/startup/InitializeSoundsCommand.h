#pragma once
// Loads the sound group and starts the sound player at the saved effects volume.
#include <memory>

#include "framework/utils/TaskCommand.h"

namespace Harrowdale {

class InitializeSoundsCommand : public BrindleUtils::TaskCommand,
                                public std::enable_shared_from_this<InitializeSoundsCommand> {
protected:
    void OnExecute() override;
};

}  // namespace Harrowdale
