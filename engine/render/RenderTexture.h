#pragma once
// Plain descriptions of textures for UI graphics and cameras: a texture's size and, for a render
// texture, the offscreen target a camera draws into. The asset loader and the renderer give them
// pixels; the canvas and the cameras need only their geometry and identity.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vessa {

namespace detail {
inline uint64_t NextTextureId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace detail

// The RGBA8 pixels of a picture, top row first: either held from the start, or decoded from a
// source the first time they are read and held from then on (a run that never draws a picture
// never decodes it). Reads like a shared pointer to the bytes.
class TexturePixels {
public:
    using Bytes = std::vector<uint8_t>;
    // Gives the pixels, or null when they cannot be had (the source says why).
    using Source = std::function<std::shared_ptr<const Bytes>()>;

    TexturePixels() = default;
    TexturePixels(std::nullptr_t) {}
    TexturePixels(std::shared_ptr<const Bytes> bytes) {
        if (bytes) state_ = std::make_shared<State>(nullptr, std::move(bytes));
    }
    static TexturePixels Deferred(Source source) {
        TexturePixels p;
        p.state_ = std::make_shared<State>(std::move(source), nullptr);
        return p;
    }

    // Whether there are pixels or a source of them; the source is not asked.
    explicit operator bool() const { return state_ != nullptr; }
    // Whether the pixels are at hand without asking the source.
    bool ready() const { return state_ && (!state_->deferred || state_->asked.load(std::memory_order_acquire)); }
    std::shared_ptr<const Bytes> shared() const {
        if (!state_) return nullptr;
        if (state_->deferred)
            std::call_once(state_->once, [s = state_.get()] {
                s->bytes = s->source();
                s->source = nullptr;
                s->asked.store(true, std::memory_order_release);
            });
        return state_->bytes;
    }
    const Bytes* get() const { return shared().get(); }  // the state holds them past the call
    const Bytes& operator*() const { return *get(); }
    const Bytes* operator->() const { return get(); }

private:
    struct State {
        State(Source s, std::shared_ptr<const Bytes> b) : deferred(s != nullptr), source(std::move(s)), bytes(std::move(b)) {}
        const bool deferred;
        std::once_flag once;
        std::atomic<bool> asked{false};
        Source source;  // dropped once asked
        std::shared_ptr<const Bytes> bytes;
    };
    std::shared_ptr<State> state_;
};

struct Texture {
    std::string name;
    int width = 0, height = 0;
    bool isRenderTexture = false;
    int depthBits = 0;
    // Identity of the texture for the renderer (its offscreen target is found by it).
    uint64_t textureId = detail::NextTextureId();
    // RGBA8 pixels, top row first, for a picture (sprite atlas pages, decoded when first drawn);
    // none for render targets and placeholders. Uploaded once per textureId.
    TexturePixels pixels;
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
