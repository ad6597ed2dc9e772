#pragma once
// The render pass of the frame loop. Headless (the null renderer) it does everything but draw:
// the virtual-camera brain places the main camera, particle clocks advance, and frames are
// counted; the GL renderer draws from the same data when a window exists.
#include <cstdint>

namespace vessa {

class Graphics {
public:
    static int64_t framesRendered();
    static bool headless();
    // One render pass (the engine's render hook runs it each frame).
    static void RenderFrame();
};

}  // namespace vessa
