#pragma once
// Gathers what the main camera sees into a frame snapshot: mesh renderers, spline road meshes,
// the first directional light, the render settings and the emitting particle systems.
#include "engine/render/gl/FrameSnapshot.h"

namespace vessa::gl {

// Fills `out` for a drawable of `width` x `height` pixels (lists are cleared first).
void BuildSceneSnapshot(FrameSnapshot& out, int width, int height);

}  // namespace vessa::gl

namespace vessa::gl {
// Appends the UI canvases drawn at this frame's render step (back to front).
void AddCanvasSnapshot(FrameSnapshot& out);
}  // namespace vessa::gl
