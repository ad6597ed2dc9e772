/*
 * Answers time queries from the engine's clock record and keeps no state of its own. The setters
 * write straight into that record, so a new scale or fixed delta can be read back at once, while
 * the stored frame deltas are not recomputed here.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace vessa {

float Time::deltaTime() {
    auto& c = Engine::clock();
    return c.inFixedStep ? c.fixedDelta : c.delta;
}
float Time::unscaledDeltaTime() {
    auto& c = Engine::clock();
    // A fixed step reports the same fixed delta as scaled and unscaled.
    return c.inFixedStep ? c.fixedDelta : c.unscaledDelta;
}
float Time::time() {
    auto& c = Engine::clock();
    return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}
double Time::timeAsDouble() { return Engine::clock().time; }
float Time::unscaledTime() { return static_cast<float>(Engine::clock().unscaledTime); }
float Time::fixedDeltaTime() { return Engine::clock().fixedDelta; }
void Time::SetFixedDeltaTime(float seconds) { Engine::clock().fixedDelta = seconds; }
float Time::fixedTime() { return static_cast<float>(Engine::clock().fixedTime); }
float Time::timeScale() { return Engine::clock().timeScale; }
// A negative scale becomes 0, which stops scaled time instead of running it backwards.
void Time::SetTimeScale(float scale) { Engine::clock().timeScale = scale < 0 ? 0 : scale; }
float Time::realtimeSinceStartup() { return static_cast<float>(Engine::clock().realtime); }
double Time::realtimeSinceStartupAsDouble() { return Engine::clock().realtime; }
int64_t Time::frameCount() { return Engine::clock().frameCount; }
bool Time::inFixedTimeStep() { return Engine::clock().inFixedStep; }
float Time::maximumDeltaTime() { return Engine::clock().maxDelta; }

}  // namespace vessa
