#pragma once
// What the GL backend draws in one frame: plain data gathered from the scene, the GUI and the
// canvases by the render module, so that the backend knows nothing of components.
#include <chrono>
#include <cstdint>
#include <memory>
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

// A picture's RGBA8 pixels, top row first; uploaded once per `key` (0 = no picture). The pixels
// need to live only until Render returns.
struct ImageData {
    uint64_t key = 0;
    int width = 0, height = 0;
    const std::vector<uint8_t>* pixels = nullptr;
    bool valid() const {
        return key != 0 && pixels && width > 0 && height > 0 &&
               pixels->size() >= static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    }
};

struct MeshDraw {
    MeshData mesh;
    Matrix4x4 model{1.f};
    Color color = Color::white();
    int texture = 0;  // a texture id from Renderer::CreateTexture; 0 = none
    ImageData image;  // the material's texture, used when `texture` is 0
    Vector2 uvScale{1, 1}, uvOffset{0, 0};  // uv' = uv * scale + offset (repeating)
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
    Vector2 uv{0, 0};  // v = 0 at the bottom of the texture
};
struct UiGlyph {
    uint32_t codepoint = 0;
    float size = 16;
    Vector2 origin{0, 0};  // baseline pen position
    Color color = Color::white();
    bool bold = false;
    float outline = 0;  // stroke radius in pixels: the glyph's outline instead of the glyph
};
struct UiCommand {
    bool glyphs = false;
    uint32_t first = 0, count = 0;  // indices into uiIndices, or into uiGlyphs
    bool clipped = false;
    float clipX = 0, clipY = 0, clipW = 0, clipH = 0;  // pixels, origin top-left
    // The triangles' texture: a camera's render target (by texture id, of that size), else a
    // picture, else none (plain colour).
    uint64_t renderTarget = 0;
    int targetWidth = 0, targetHeight = 0;
    ImageData image;
};

// What a camera fills its view with before the scene.
enum class Background {
    Gradient,  // skyBottom to skyTop from the bottom of the view to its top
    Skybox,    // skyBottom below the horizon to skyTop above it by view direction; skyImage
               // (a panorama) instead when it has one, times skyTint
    DepthOnly,  // the colour is kept (offscreen targets; the window clears to skyBottom)
    Nothing,
};

// One camera's view of the scene.
struct CameraView {
    int width = 720, height = 1280;  // pixels of what it draws into
    Matrix4x4 view{1.f}, projection{1.f};
    Vector3 cameraPosition{0.f};
    Background background = Background::Gradient;
    Color skyTop{0.35f, 0.55f, 0.85f, 1}, skyBottom{0.85f, 0.9f, 0.95f, 1};
    ImageData skyImage;
    Color skyTint = Color::white();
};

// A camera drawing into a render texture, before the window's camera.
struct OffscreenView : CameraView {
    uint64_t target = 0;  // the render texture's id
};

// The window's camera view (the base) with the scene, the GUI and the canvases.
struct FrameSnapshot : CameraView {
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
    // Cameras with render textures, drawn in order before the window's view.
    std::vector<OffscreenView> offscreen;
    // The scene renders at this fraction of the window size and is stretched to it; the GUI and
    // canvases draw at full size.
    float renderScaleX = 1.f, renderScaleY = 1.f;
    // When building began; the renderer's CPU time runs from here to the end of submitting.
    std::chrono::steady_clock::time_point started{};
    // Keeps the assets whose pixels the draws point at alive while the snapshot is in use.
    std::vector<std::shared_ptr<const void>> keepAlive;
};

}  // namespace vessa::gl
