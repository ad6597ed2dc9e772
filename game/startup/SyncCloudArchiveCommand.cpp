/*
 * Brings a newer cloud save onto the device through a chain of asynchronous SDK calls: prepare,
 * list keys, fetch, overwrite. Each success callback starts the next step or completes the
 * command, and each failure schedules only the failed step again. The callbacks hold weak
 * references, so the chain ends quietly if the command has been released.
 */
#include "game/startup/SyncCloudArchiveCommand.h"

#include "framework/utils/TimerManager.h"
#include "game/services/App.h"
#include "game/services/ArchiveKit.h"
#include "game/services/archive/Archive.h"
#include "sdk/core/OstraSdk.h"

namespace Wickfall {

namespace {
// The timer does not keep the command alive: if it is gone when the wait ends, the step is
// skipped.
template <class Step> void RetryLater(std::weak_ptr<SyncCloudArchiveCommand> command, Step step) {
    BrindleUtils::TimerManager::Instance().WaitUpdateTimeToDo(SyncCloudArchiveCommand::RETRY_SECONDS, [command, step] {
        if (auto self = command.lock()) step(*self);
    });
}
}  // namespace

void SyncCloudArchiveCommand::SyncCloudArchive() {
    std::weak_ptr<SyncCloudArchiveCommand> self = weak_from_this();
    Ostra::OstraSdk::Instance()->CloudArchive_Initialize(
        [self] {
            if (auto c = self.lock()) c->GetKeys();
        },
        [self](const std::string&) { RetryLater(self, [](SyncCloudArchiveCommand& c) { c.SyncCloudArchive(); }); });
}

void SyncCloudArchiveCommand::GetKeys() {
    std::weak_ptr<SyncCloudArchiveCommand> self = weak_from_this();
    Ostra::OstraSdk::Instance()->CloudArchive_GetKeys(
        [self](const Ostra::CloudArchiveGetKeysResult& result) {
            auto c = self.lock();
            if (!c) return;
            const int64_t local = Harrowdale::ArchiveKit::GetCloudArchiveLocalVersion(Harrowdale::App::SDKUserID());
            for (const auto& entry : result.KeyVersion) {
                // A negative local version accepts the cloud entry whatever its version. Otherwise
                // the cloud must be strictly newer: local 5 against cloud 7 downloads, 7 against 7
                // keeps the local copy.
                if (entry.key == CLOUD_KEY && (local < 0 || local < entry.version)) {
                    c->GetData();
                    // Completion is left to GetData here; falling through would signal it before
                    // the download has arrived.
                    return;
                }
            }
            c->NoticeComplete();
        },
        [self](const std::string&) { RetryLater(self, [](SyncCloudArchiveCommand& c) { c.GetKeys(); }); });
}

void SyncCloudArchiveCommand::GetData() {
    std::weak_ptr<SyncCloudArchiveCommand> self = weak_from_this();
    Ostra::OstraSdk::Instance()->CloudArchive_GetData(
        CLOUD_KEY,
        [self](const Ostra::CloudArchiveGetDateResult& result) {
            auto c = self.lock();
            if (!c) return;
            // The local file is overwritten before completion is signalled, so a later step does
            // not start on the old archive.
            BrindleArchive::Archive::OverWriteToLocalFile(Harrowdale::App::SDKUserID(), result.Content);
            c->NoticeComplete();
        },
        [self](const std::string&) { RetryLater(self, [](SyncCloudArchiveCommand& c) { c.GetData(); }); });
}

}  // namespace Wickfall
