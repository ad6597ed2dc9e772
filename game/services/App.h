#pragma once
// Application-wide state: the archive owner and the blackboard.
#include <string>

#include "engine/core/Object.h"

namespace Harrowdale {

class Blackboard;

class App {
public:
    static constexpr bool VESSA_EDITOR = false;

    static const std::string& SDKUserID() { return _sdkUserId; }
    static void SetSDKUserID(std::string id) { _sdkUserId = std::move(id); }
    // The first registered blackboard, looked up once and cached; nullptr while none is registered.
    static Harrowdale::Blackboard* Blackboard();
    // Forgets the cached reference (a fresh engine in tests).
    static void ResetForTests();

private:
    static inline std::string _sdkUserId = "sdk_user_player";
    static inline vessa::Ref<Harrowdale::Blackboard> _blackboard;
};

}  // namespace Harrowdale
