#pragma once
// Plain descriptions of textures for UI graphics and cameras: a texture's size and, for a render
// texture, the offscreen target a camera draws into. The asset loader and the renderer give them
// pixels; the canvas and the cameras need only their geometry and identity.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vessa {

namespace detail {
inline uint64_t NextTextureId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace detail

struct Texture {
    std::string name;
    int width = 0, height = 0;
    bool isRenderTexture = false;
    int depthBits = 0;
    // Identity of the texture for the renderer (its offscreen target is found by it).
    uint64_t textureId = detail::NextTextureId();
    // RGBA8 pixels, top row first, for a picture (sprite atlas pages); none for render targets
    // and placeholders. Uploaded once per textureId.
    std::shared_ptr<const std::vector<uint8_t>> pixels;
};

struct RenderTexture : Texture {
    RenderTexture(int w, int h, int depth = 0) {
        width = w;
        height = h;
        depthBits = depth;
        isRenderTexture = true;
        name = "RenderTexture";
    }
};

}  // namespace vessa
