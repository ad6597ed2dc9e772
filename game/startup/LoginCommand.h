#pragma once
// Initialises the platform SDK and logs in, each retried every 3 seconds until it succeeds; the
// device id the SDK reports becomes the user id.
#include <memory>
#include <string>

#include "framework/utils/TaskCommand.h"

namespace Wickfall {

class LoginCommand : public BrindleUtils::TaskCommand, public std::enable_shared_from_this<LoginCommand> {
public:
    static constexpr float RETRY_SECONDS = 3.f;

    // Nothing calls these two.
    void NoticeCompleteInGoogleChannel(const std::string& userId, const std::string& userName);
    static std::string GetVessaTestUserID() { return "hwnkn_rvqgxn_09126075t"; }

protected:
    void OnExecute() override;

private:
    void InitSdk();
    void Login();
    void OnLoginSuccess();

    bool _initialized = false;
    bool _loggedIn = false;
};

}  // namespace Wickfall
