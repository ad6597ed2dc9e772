#pragma once
// The one seeded random generator of the engine (xoshiro256**), and new GUIDs drawn from it,
// so that a headless run depends only on its seed and its inputs.
#include <cstdint>
#include <string>

namespace vessa {

class Random {
public:
    static void InitState(uint64_t seed);
    static uint64_t Seed();
    static float value();                        // [0, 1]
    static float Range(float min, float max);    // [min, max]
    static int Range(int min, int max);          // [min, max); min when max <= min
    static uint64_t NextU64();
    static double NextDouble();                  // [0, 1)
};

// A new random identifier as lower-case text: "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
std::string NewGuid();

}  // namespace vessa
