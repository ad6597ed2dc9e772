#pragma once
// Gathers what the cameras see into a frame snapshot: the window's camera (the main camera, or the
// first without a render texture), the cameras drawing into render textures, mesh renderers with
// their materials' colours and textures, spline road meshes, the first directional light, the
// render settings (skybox, ambient light, fog), the render-buffer scale and the emitting particle
// systems.
#include "engine/render/gl/FrameSnapshot.h"

namespace vessa::gl {

// Fills `out` for a drawable of `width` x `height` pixels (lists are cleared first).
void BuildSceneSnapshot(FrameSnapshot& out, int width, int height);

}  // namespace vessa::gl

namespace vessa::gl {
// Appends the UI canvases drawn at this frame's render step (back to front).
void AddCanvasSnapshot(FrameSnapshot& out);
}  // namespace vessa::gl
