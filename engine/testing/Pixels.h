#pragma once
// Pixel checks for screenshots taken in tests.
#include <cstdint>
#include <set>
#include <vector>

namespace vessa::testing {

// How many colours (5 bits a channel) a frame of RGBA8 pixels shows, sampling every `step`-th
// pixel of every `step`-th row: a blank or single-colour frame shows one or two.
inline size_t DistinctColours(const std::vector<uint8_t>& rgba, int width, int height, int step = 4) {
    std::set<int> colours;
    for (int y = 0; y < height; y += step)
        for (int x = 0; x < width; x += step) {
            size_t i = (static_cast<size_t>(y) * width + x) * 4;
            colours.insert((rgba[i] >> 3) << 10 | (rgba[i + 1] >> 3) << 5 | (rgba[i + 2] >> 3));
        }
    return colours.size();
}

}  // namespace vessa::testing
