#pragma once
// OpenGL 3.3 core renderer of frame snapshots: lit meshes with colour, texture and vertex colour,
// a directional light, ambient light and linear fog, a sky gradient, particles, screen quads and
// FreeType text (Latin and CJK). Needs a current GL context (Window).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/FrameSnapshot.h"

namespace vessa::gl {

class FontAtlas;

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
    int CreateTexture(int width, int height, const uint8_t* rgba);
    // Width in pixels of `text` at `size` pixels.
    float MeasureText(const std::string& text, float size);
    size_t uploadedMeshes() const { return meshes_.size(); }

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        uint64_t version = 0;
        int indexCount = 0;
    };
    GpuMesh& Upload(const MeshData& m);
    void DrawSky(const FrameSnapshot& f);
    void DrawMeshes(const FrameSnapshot& f);
    void DrawParticles(const FrameSnapshot& f);
    void Draw2D(const FrameSnapshot& f);
    void DrawCanvases(const FrameSnapshot& f);

    unsigned meshProgram_ = 0, skyProgram_ = 0, uiProgram_ = 0, particleProgram_ = 0;
    unsigned quadVao_ = 0, quadVbo_ = 0, particleVao_ = 0, particleVbo_ = 0;
    unsigned whiteTexture_ = 0;
    std::map<uint64_t, GpuMesh> meshes_;
    std::map<int, unsigned> textures_;
    int nextTexture_ = 1;
    std::unique_ptr<FontAtlas> font_;
};

// Writes RGBA8 pixels (top row first) as a PNG file; false when it cannot.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace vessa::gl
