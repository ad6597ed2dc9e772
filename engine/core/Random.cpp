/*
 * Keeps one generator state for the whole program and derives integers, floats, ranges and GUIDs
 * from it. A draw advances that shared state, so adding, dropping or reordering one, NewGuid's two
 * included, changes the results that follow.
 */
#include "engine/core/Random.h"

#include <cstdio>

namespace vessa {
namespace {
struct Xoshiro {
    uint64_t s[4];
    static uint64_t SplitMix(uint64_t& x) {
        uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    void Seed(uint64_t seed) {
        // SplitMix advances `seed` by reference, so the four words differ and even seed 0 gives a
        // usable state; an all-zero state would yield zeros forever.
        for (auto& v : s) v = SplitMix(seed);
    }
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t Next() {
        uint64_t result = Rotl(s[1] * 5, 7) * 9;
        // Taken before s[1] is changed below; the order of these steps defines the sequence.
        uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};
Xoshiro& Gen() {
    static Xoshiro g = [] {
        Xoshiro x;
        x.Seed(0);
        return x;
    }();
    return g;
}
uint64_t g_seed = 0;
}  // namespace

void Random::InitState(uint64_t seed) {
    g_seed = seed;
    Gen().Seed(seed);
}
uint64_t Random::Seed() { return g_seed; }
uint64_t Random::NextU64() { return Gen().Next(); }
double Random::NextDouble() { return static_cast<double>(Gen().Next() >> 11) * (1.0 / 9007199254740992.0); }
// The top 24 bits divided by 2^24 - 1, so both 0 and 1 can come out.
float Random::value() { return static_cast<float>(static_cast<double>(Gen().Next() >> 40) / static_cast<double>((1ull << 24) - 1)); }
float Random::Range(float min, float max) { return min + (max - min) * value(); }
int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits because max - min can exceed an int: from -2000000000 to 2000000000 the
    // span is 4000000000.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Gen().Next() % span));
}

std::string NewGuid() {
    uint64_t a = Gen().Next(), b = Gen().Next();
    a = (a & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
    b = (b & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // variant 1
    char buf[37];
    std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xFFFF), static_cast<unsigned>(a & 0xFFFF),
                  static_cast<unsigned>(b >> 48), static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
    return buf;
}

}  // namespace vessa
