#pragma once
// The game in a window: real-time frames, the renderer, sound and mouse or touch input.
#include <cstdint>
#include <functional>
#include <string>

namespace Harrowdale::App {

// Runs frames until the window closes (or `frames` frames when >= 0). With `screenshot`, the
// window stays hidden, frames run on the fixed clock and the last one is written as a PNG.
// Returns the process exit code; `error` holds a one-line reason when it is not 0.
// The hooks run on the main thread: `start` once the window, renderer and sound exist (what it
// throws ends the run with its message), `beforeFrame` ahead of every frame, `pointerDown` for
// each press of the mouse or a finger.
struct WindowHooks {
    std::function<void()> start;
    std::function<void()> beforeFrame;
    std::function<void()> pointerDown;
};
int RunWindowed(int64_t frames, const std::string& screenshot, std::string& error, const WindowHooks& hooks = {});

}  // namespace Harrowdale::App
