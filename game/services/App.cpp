/*
 * Finds the blackboard on demand and keeps a reference to it, and puts the application state back
 * to its defaults when the engine resets.
 */
#include "game/services/App.h"

#include "engine/core/Engine.h"
#include "framework/entity/ESContext.h"
#include "game/services/Blackboard.h"

namespace Harrowdale {
namespace {
// Only the initializer matters: it registers the reset hook during static initialization.
[[maybe_unused]] const int g_resetHook = vessa::Engine::AddHook(vessa::Hook::Reset, [] { App::ResetForTests(); });
}

// A failed search stores an empty reference, so the next call searches again until a blackboard is
// registered.
Harrowdale::Blackboard* App::Blackboard() {
    if (auto* cached = _blackboard.get()) return cached;
    auto* found = BrindleEntitySystem::ESContext::FindFirstEntityAs<Harrowdale::Blackboard>();
    _blackboard = vessa::Ref<Harrowdale::Blackboard>(found);
    return found;
}

void App::ResetForTests() {
    _blackboard.Reset();
    _sdkUserId = "sdk_user_player";
}

}  // namespace Harrowdale
