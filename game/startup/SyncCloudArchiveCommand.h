#pragma once
// Cloud synchronisation of the save archive: the game completes it at once. The synchronising path
// (newer cloud copy over the local archive) is kept but not started.
#include <memory>

#include "framework/utils/TaskCommand.h"

namespace Wickfall {

class SyncCloudArchiveCommand : public BrindleUtils::TaskCommand,
                                public std::enable_shared_from_this<SyncCloudArchiveCommand> {
public:
    static constexpr const char* CLOUD_KEY = "user_data";
    static constexpr float RETRY_SECONDS = 3.f;

    // Prepares the cloud archive, lists its keys and, when its "user_data" entry is newer than the
    // user's local copy, overwrites the local archive with it; then completes. Each SDK step is
    // retried after 3 seconds when it fails.
    void SyncCloudArchive();

protected:
    void OnExecute() override { NoticeComplete(); }

private:
    void GetKeys();
    void GetData();
};

}  // namespace Wickfall
