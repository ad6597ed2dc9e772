#include "game/startup/InitializeUICommand.h"

#include <string>

#include "engine/core/Engine.h"
#include "framework/localize/Localize.h"
#include "game/services/App.h"
#include "game/services/Blackboard.h"
#include "game/services/GameConfig.h"
#include "game/services/TaskQueueManager.h"
#include "game/startup/StartupAddresses.h"
#include "ui/core/UIManger.h"

namespace Harrowdale {

namespace {
int g_languageListener = 0;
// A fresh engine (tests) drops the forwarding of the run before.
[[maybe_unused]] const int g_resetHook = vessa::Engine::AddHook(vessa::Hook::Reset, [] {
    if (g_languageListener) BrindleLocalize::Localize::OnLanguageChanged.Remove(g_languageListener);
    g_languageListener = 0;
});
}  // namespace

void InitializeUICommand::OnExecute() {
    BrindleUI::UIManger::Initialize();
    for (const std::string& name : GameConfig::startLoadPanel) {
        auto task = std::make_shared<TaskQueue>(name, nullptr);
        std::weak_ptr<TaskQueue> taskRef = task;
        task->taskAction = [taskRef, name](TaskQueue&) {
            auto held = taskRef.lock();
            vessa::Assets::LoadAssetAsync<BrindleUI::UIPackage>(name).Completed(
                [held](vessa::LoadHandle<BrindleUI::UIPackage>& h) {
                    auto package = std::dynamic_pointer_cast<BrindleUI::UIPackage>(h.op()->asset);
                    // A package that is not there cannot be registered: start-up stops here.
                    if (h.Status() != vessa::LoadStatus::Succeeded || !package) {
                        StartupAddresses::LogFailedLoad(h);
                        return;
                    }
                    BrindleUI::UIManger::LoadPackage(package);
                    held->Complete();
                });
        };
        TaskQueueManager::AddTask(QUEUE_NAME, task);
    }
    // The last task ends the command, not its own queue entry: the queue is left waiting on it.
    std::weak_ptr<InitializeUICommand> self = weak_from_this();
    TaskQueueManager::AddTask(QUEUE_NAME, std::make_shared<TaskQueue>("Main", [self](TaskQueue&) {
        vessa::Assets::LoadAssetAsync<AppCoreSource>(StartupAddresses::CoreSource)
            .Completed([self](vessa::LoadHandle<AppCoreSource>& h) {
                auto command = self.lock();
                if (!command) return;
                if (h.Status() != vessa::LoadStatus::Succeeded || !h.Result()) {
                    // Screens then find no icons and draw no sprite; start-up goes on.
                    StartupAddresses::LogFailedLoad(h);
                    command->OnCoreSourceLoaded(nullptr, nullptr);
                    return;
                }
                command->OnCoreSourceLoaded(h.Result(), h.op()->asset);
            });
    }));
    TaskQueueManager::StartTask(QUEUE_NAME);
}

void InitializeUICommand::OnCoreSourceLoaded(vessa::Asset* coreSource, std::shared_ptr<vessa::Asset> held) {
    Blackboard& board = *App::Blackboard();  // start-up made it before the commands run
    if (held) board.loadedAssets.push_back(std::move(held));
    board.CoreSource = dynamic_cast<AppCoreSource*>(coreSource);
    if (!g_languageListener)
        g_languageListener = BrindleLocalize::Localize::OnLanguageChanged.Add([] {
            if (BrindleUI::UIManger::HasInstance()) BrindleUI::UIManger::NoticeLanguageChanged();
        });
    NoticeComplete();
}

}  // namespace Harrowdale
