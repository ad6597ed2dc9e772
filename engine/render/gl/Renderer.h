#pragma once
// OpenGL 3.3 core renderer of frame snapshots: lit meshes with colour, texture and vertex colour,
// a directional light, ambient light and linear fog, a sky gradient or skybox, particles, screen
// quads, FreeType text (Latin and CJK) and canvases. Cameras with render textures draw into
// offscreen framebuffers first; the window's scene may render at a lower resolution and be
// stretched to the window. The GPU time of each frame (timer queries, read a few frames later)
// and the CPU time of building and submitting it are measured. Needs a current GL context (Window).
// Each view draws its opaque meshes nearest first without blending, then the sky where they left
// the view uncovered, then the meshes that blend with what lies behind them in the scene's order,
// then particles; meshes (and runs of a large mesh's triangles) wholly outside the view are left
// out. Shaders come in variants by what a draw uses, so that no pixel pays for what it does not.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/FrameSnapshot.h"

namespace vessa::gl {

class FontAtlas;

// One vertex of the screen quads, glyphs and canvases.
struct QuadVertexData {
    float x, y, u, v, r, g, b, a;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Render(const FrameSnapshot& frame);
    // Waits until the GPU has carried out every command so far (frame timing).
    void Finish() const;
    // RGBA8 pixels of the back buffer, top row first.
    std::vector<uint8_t> ReadPixels(int width, int height) const;
    // RGBA8 pixels of a render texture's target as the last frame left it, top row first;
    // empty when no frame has drawn into it.
    std::vector<uint8_t> ReadTargetPixels(uint64_t textureId) const;
    int CreateTexture(int width, int height, const uint8_t* rgba);
    // Width in pixels of `text` at `size` pixels.
    float MeasureText(const std::string& text, float size);
    size_t uploadedMeshes() const { return meshes_.size(); }
    // Size of the buffer the window's scene was last drawn into (the window's, when unscaled).
    int sceneBufferWidth() const { return sceneW_; }
    int sceneBufferHeight() const { return sceneH_; }
    // Milliseconds: the GPU time of the newest frame measured so far (0 until one is), and the CPU
    // time of the last frame, from the snapshot's `started` (or from Render's start) to the end
    // of submitting. Each Render passes both to FrameTimingManager::SetMeasuredTimings.
    double lastGpuMs() const { return gpuMs_; }
    double lastCpuMs() const { return cpuMs_; }
    // Offscreen targets held (render textures and the scaled scene buffer).
    size_t renderTargets() const { return targets_.size(); }
    // Draw calls the canvases took in the last frame (consecutive commands sharing a texture and
    // a clip go out as one).
    int uiDrawCalls() const { return uiDrawCalls_; }
    // Mesh draws of the last frame's views, the draws left out there because they lay wholly
    // outside their view, and the triangles the drawn ones sent.
    int meshDrawCalls() const { return meshDrawCalls_; }
    int culledMeshes() const { return culledMeshes_; }
    int meshTriangles() const { return meshTriangles_; }

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        uint64_t version = 0;
        int indexCount = 0;
        Vector3 lo{0.f}, hi{0.f};  // bounds of the vertices the triangles use, in the mesh's space
        bool opaqueColors = true;  // no vertex colour below full alpha
        bool whiteColors = true;   // every vertex colour white (or none given): nothing to multiply
        bool flatNormals = true;   // the three corners of every triangle share one normal
        // Runs of triangles in index order with their bounds, for a mesh large enough that most
        // of it may lie outside the view (a whole track): each is left out on its own.
        struct Chunk {
            uint32_t first = 0, count = 0;  // indices
            Vector3 lo{0.f}, hi{0.f};
        };
        std::vector<Chunk> chunks;
    };
    // Indices of a visible mesh to draw: `count` from `first`.
    struct Run {
        uint32_t first = 0, count = 0;
    };
    struct Target {
        unsigned fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };
    struct Image {
        unsigned texture = 0;
        uint64_t lastUsed = 0;
        bool opaque = true;  // every pixel at full alpha
    };
    // A mesh draw that passed the view test, with what the draw loop needs.
    struct Visible {
        const MeshDraw* draw = nullptr;
        const GpuMesh* mesh = nullptr;
        unsigned texture = 0;  // 0: none
        uint32_t firstRun = 0, runCount = 0;  // in runs_
        float distance = 0;    // squared, from the camera to the object's origin
    };
    struct MeshUniforms {
        int model, normalMatrix, viewProj, uvTransform, color, tex, lightDir, lightColor, ambient, fogColor, fogStart, fogEnd,
            camPos;
    };
    // The mesh shader in one variant: what a draw's material uses and no more.
    static constexpr int kTextured = 1, kUnlit = 2, kFog = 4, kVertexColour = 8, kFlatLight = 16, kMeshVariants = 32;
    struct MeshProgram {
        unsigned program = 0;  // linked at first use
        MeshUniforms u{};
        uint64_t view = 0;  // the view whose uniforms it holds
    };
    struct SkyUniforms {
        int top, bottom, invViewProj, tex, tint;
    };
    static constexpr int kSkyGradient = 0, kSkyColours = 1, kSkyPanorama = 2, kSkyVariants = 3;
    struct SkyProgram {
        unsigned program = 0;
        SkyUniforms u{};
    };
    struct UiUniforms {
        int screen, tex, alphaTexture;
    };
    struct ParticleUniforms {
        int viewProj, viewportHeight;
    };
    GpuMesh& Upload(const MeshData& m);
    Target& GetTarget(uint64_t key, int width, int height);
    unsigned ImageTexture(const ImageData& image);
    void DrawView(const FrameSnapshot& f, const CameraView& v, bool window);
    void DrawSky(const CameraView& v);
    // The meshes the view can see, opaque ones apart from those that blend with what is behind.
    void SortVisible(const FrameSnapshot& f, const CameraView& v);
    MeshProgram& UseMeshProgram(int variant);
    void DrawMeshList(const FrameSnapshot& f, const CameraView& v, const std::vector<Visible>& list);
    void DrawParticles(const FrameSnapshot& f, const CameraView& v);
    void BeginTiming();
    void EndTiming();
    void DropUnused();
    void Draw2D(const FrameSnapshot& f);
    void DrawCanvases(const FrameSnapshot& f);

    unsigned uiProgram_ = 0, particleProgram_ = 0;
    SkyProgram skyPrograms_[kSkyVariants];
    MeshProgram meshPrograms_[kMeshVariants];
    uint64_t views_ = 0;  // mesh lists drawn so far
    const FrameSnapshot* viewFrame_ = nullptr;
    const CameraView* viewCamera_ = nullptr;
    UiUniforms uiU_{};
    ParticleUniforms particleU_{};
    std::map<int, bool> textureOpaque_;  // by CreateTexture id
    // Kept from frame to frame, so that a frame allocates nothing once they have grown.
    std::vector<Visible> opaque_, blended_;
    std::vector<Run> runs_;
    std::vector<float> particleData_;
    std::vector<QuadVertexData> quadBatch_;
    int meshDrawCalls_ = 0, culledMeshes_ = 0, meshTriangles_ = 0;
    unsigned quadVao_ = 0, quadVbo_ = 0, particleVao_ = 0, particleVbo_ = 0;
    unsigned whiteTexture_ = 0;
    std::map<uint64_t, GpuMesh> meshes_;
    std::map<int, unsigned> textures_;
    int nextTexture_ = 1;
    std::unique_ptr<FontAtlas> font_;
    std::map<uint64_t, Target> targets_;  // key 0: the scaled scene buffer
    std::map<uint64_t, Image> images_;
    uint64_t frame_ = 0;
    int sceneW_ = 0, sceneH_ = 0;
    static constexpr int kQueries = 4;
    unsigned queries_[kQueries] = {};
    uint64_t queriesBegun_ = 0, queriesRead_ = 0;
    double gpuMs_ = 0, cpuMs_ = 0;
    int uiDrawCalls_ = 0;
};

// Writes RGBA8 pixels (top row first) as a PNG file; false when it cannot.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace vessa::gl
