#pragma once
// Prepares the UI: the UI manager, the five start-up UI packages one after another, then the core
// icon source.
#include <memory>

#include "engine/assets/Assets.h"
#include "framework/utils/TaskCommand.h"

namespace Harrowdale {

class InitializeUICommand : public BrindleUtils::TaskCommand, public std::enable_shared_from_this<InitializeUICommand> {
public:
    static constexpr const char* QUEUE_NAME = "LoadPanelTask";

protected:
    void OnExecute() override;

private:
    void OnCoreSourceLoaded(vessa::Asset* coreSource, std::shared_ptr<vessa::Asset> held);
};

}  // namespace Harrowdale
