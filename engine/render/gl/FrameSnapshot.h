#pragma once
// What the GL backend draws in one frame: plain data gathered from the scene, the GUI and the
// canvases by the render module, so that the backend knows nothing of components.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace vessa::gl {

// Geometry of one mesh; `key` and `version` decide when it is uploaded again.
struct MeshData {
    uint64_t key = 0;
    uint64_t version = 0;
    const std::vector<Vector3>* positions = nullptr;
    const std::vector<Vector3>* normals = nullptr;   // optional
    const std::vector<Vector2>* uvs = nullptr;       // optional
    const std::vector<Color>* colors = nullptr;      // optional, per vertex
    const uint32_t* indices = nullptr;  // triangles, three per face
    size_t indexCount = 0;
};

struct MeshDraw {
    MeshData mesh;
    Matrix4x4 model{1.f};
    Color color = Color::white();
    int texture = 0;  // a texture id from Renderer::CreateTexture; 0 = none
    bool unlit = false;
};

struct ParticleDraw {
    Vector3 position{0.f};
    float size = 1.f;  // world units
    Color color = Color::white();
};

// Screen-space quad in pixels, origin top-left.
struct Quad2D {
    float x = 0, y = 0, w = 0, h = 0;
    Color color = Color::white();
    int texture = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

enum class TextAlign { Left, Center, Right };

struct Text2D {
    std::string text;  // UTF-8
    float x = 0, y = 0;  // pixels, baseline-left of the first line (or its centre/right by align)
    float size = 24;     // pixels
    Color color = Color::white();
    TextAlign align = TextAlign::Left;
};

// UI canvases: triangles and glyphs in pixels (origin top-left), drawn in command order after the
// scene and the screen quads, each command clipped to its scissor rectangle when it has one.
struct UiVertex {
    Vector2 position{0, 0};
    Color color = Color::white();
};
struct UiGlyph {
    uint32_t codepoint = 0;
    float size = 16;
    Vector2 origin{0, 0};  // baseline pen position
    Color color = Color::white();
};
struct UiCommand {
    bool glyphs = false;
    uint32_t first = 0, count = 0;  // indices into uiIndices, or into uiGlyphs
    bool clipped = false;
    float clipX = 0, clipY = 0, clipW = 0, clipH = 0;  // pixels, origin top-left
};

struct FrameSnapshot {
    int width = 720, height = 1280;  // drawable pixels
    Matrix4x4 view{1.f}, projection{1.f};
    Vector3 cameraPosition{0.f};
    Color skyTop{0.35f, 0.55f, 0.85f, 1}, skyBottom{0.85f, 0.9f, 0.95f, 1};
    Color ambient{0.4f, 0.4f, 0.45f, 1};
    Vector3 lightDirection{-0.3f, -1.f, 0.4f};  // direction the light travels
    Color lightColor = Color::white();
    float lightIntensity = 1.f;
    bool fog = false;
    Color fogColor{0.8f, 0.85f, 0.9f, 1};
    float fogStart = 50, fogEnd = 400;
    std::vector<MeshDraw> meshes;
    std::vector<ParticleDraw> particles;
    std::vector<Quad2D> quads;  // drawn after the scene, in order
    std::vector<Text2D> texts;  // drawn after the quads
    std::vector<UiVertex> uiVertices;
    std::vector<uint32_t> uiIndices;
    std::vector<UiGlyph> uiGlyphs;
    std::vector<UiCommand> uiCommands;  // drawn last
};

}  // namespace vessa::gl
