#pragma once
// One frame after its start: opens (or creates) the user's save archive, saves it, opens the
// delivery gate to it and starts the game world.
#include <memory>

#include "framework/utils/TaskCommand.h"

namespace Harrowdale {

class LoadArchiveCommand : public BrindleUtils::TaskCommand, public std::enable_shared_from_this<LoadArchiveCommand> {
protected:
    void OnExecute() override;

private:
    void LoadArchive();
};

}  // namespace Harrowdale
