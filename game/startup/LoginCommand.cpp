#include "game/startup/LoginCommand.h"

#include "framework/utils/TimerManager.h"
#include "game/services/App.h"
#include "game/services/PrefBinding.h"
#include "sdk/core/OstraSdk.h"

namespace Wickfall {

namespace {
// Runs `step` on the command after the retry wait, unless the command is gone by then.
void RetryLater(const std::weak_ptr<LoginCommand>& command, void (*step)(LoginCommand&)) {
    BrindleUtils::TimerManager::Instance().WaitUpdateTimeToDo(LoginCommand::RETRY_SECONDS, [command, step] {
        if (auto self = command.lock()) step(*self);
    });
}
}  // namespace

void LoginCommand::OnExecute() { InitSdk(); }

void LoginCommand::InitSdk() {
    std::weak_ptr<LoginCommand> self = weak_from_this();
    Ostra::OstraSdk::Instance()->InitSdk(
        [self] {
            auto command = self.lock();
            // A second success report of the same initialisation starts no second login.
            if (!command || command->_initialized) return;
            command->_initialized = true;
            command->Login();
        },
        [self] {
            auto command = self.lock();
            if (!command || command->_initialized) return;
            RetryLater(self, [](LoginCommand& c) { c.InitSdk(); });
        });
}

void LoginCommand::Login() {
    std::weak_ptr<LoginCommand> self = weak_from_this();
    Ostra::OstraSdk::Instance()->Login(
        [self] {
            if (auto command = self.lock()) command->OnLoginSuccess();
        },
        [self] {
            auto command = self.lock();
            if (!command || command->_loggedIn) return;
            RetryLater(self, [](LoginCommand& c) { c.Login(); });
        });
}

void LoginCommand::OnLoginSuccess() {
    // Start-up acts on the first success only: a repeated reply neither counts a second login nor
    // completes the command again.
    if (_loggedIn) return;
    _loggedIn = true;
    Harrowdale::App::SetSDKUserID(Ostra::OstraSdk::Instance()->GetDeviceInfo().GAID);
    IntPlayerPref::Modify(IntPrefKey::user_lifenum, 1);
    NoticeComplete();
}

void LoginCommand::NoticeCompleteInGoogleChannel(const std::string& userId, const std::string&) {
    Harrowdale::App::SetSDKUserID(userId);
    NoticeComplete();
}

}  // namespace Wickfall
