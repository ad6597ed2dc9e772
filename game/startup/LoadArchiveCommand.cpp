/*
 * Opens the save archive for the logged-in user and hands control to the game start. The user id
 * must be set before the delayed step runs, because it selects the record.
 */
#include "game/startup/LoadArchiveCommand.h"

#include "engine/core/Debug.h"
#include "engine/core/SystemClock.h"
#include "framework/utils/TimerManager.h"
#include "game/services/App.h"
#include "game/services/IAPShipping.h"
#include "game/services/archive/Archive.h"
#include "game/startup/GameStartIn.h"

namespace Harrowdale {

void LoadArchiveCommand::OnExecute() {
    vessa::Debug::Log("开始加载存档");
    std::weak_ptr<LoadArchiveCommand> self = weak_from_this();
    BrindleUtils::TimerManager::Instance().WaitFrameToDo(1, [self] {
        if (auto command = self.lock()) command->LoadArchive();
    });
}

void LoadArchiveCommand::LoadArchive() {
    vessa::Debug::Log("用户名：" + App::SDKUserID());
    BrindleArchive::InitializeParams params;
    params.User = App::SDKUserID();
    params.DateTimeNow = vessa::DateTime::Now();
    BrindleArchive::Archive::Initialize(params);
    // Requests a save straight away, so a newly created or upgraded record need not wait for the
    // first change in play.
    BrindleArchive::Archive::Save();
    // Must precede Init, which sets the gate to its shipping state and may deliver pending
    // purchases.
    IAPShipping::Instance().ChangeToArchiveLoaded();
    Cobblewick::GameStartIn* starter = Cobblewick::GameStartIn::Instance.get();
    if (!starter) throw std::runtime_error("LoadArchiveCommand needs a GameStartIn in the first or the level scene");
    starter->Init();
    NoticeComplete();
}

}  // namespace Harrowdale
