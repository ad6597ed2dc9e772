#pragma once
// Command-line options of the harrowdale program.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Harrowdale::App {

struct Options {
    bool headless = false;
    std::optional<int64_t> frames;
    uint64_t seed = 0;
    std::string dataDir;
    std::string assetDir;
    std::string channel;     // build channel by name or number (the SDK backend it binds)
    std::string screenshot;  // render the frames in a hidden window and write the last as PNG
    bool autoplay = false;   // the bot plays races (in the window, or headless with --headless)
    int32_t races = 1;       // races played back to back with --headless --autoplay
};

// Parses argv; on a bad option returns nullopt and sets `error` to a one-line reason.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* Usage();

}  // namespace Harrowdale::App
