#pragma once
// Frame time. Headless runs use a fixed frame delta, so every figure here is frame-counted.
#include <cstdint>

namespace vessa {

class Time {
public:
    static float deltaTime();          // scaled; inside a fixed step, the fixed delta
    static float unscaledDeltaTime();
    static float time();               // scaled seconds since start-up
    static float unscaledTime();
    static double timeAsDouble();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static int64_t frameCount();
    static bool inFixedTimeStep();
    static float maximumDeltaTime();
};

}  // namespace vessa
