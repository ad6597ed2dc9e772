#pragma once
// Glyphs rasterised with FreeType into one single-channel texture, on demand, for Latin,
// extended Latin and CJK text (a fallback face covers what the first one lacks), regular or bold
// (a face without a bold cut is emboldened), and their outlines stroked at a given radius.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vessa::gl {

struct Glyph {
    float u0, v0, u1, v1;
    int width, height;
    int bearingX, bearingY;
    float advance;
};

class FontAtlas {
public:
    FontAtlas();
    ~FontAtlas();
    bool ok() const { return !faces_.empty(); }
    // The glyph of `codepoint` at `pixelSize` (its outline of radius `outline` pixels when that is
    // above 0); uploads it to the atlas texture when new.
    const Glyph* Get(uint32_t codepoint, int pixelSize, bool bold = false, float outline = 0.f);
    unsigned texture() const { return texture_; }
    float Measure(const std::string& utf8, int pixelSize);

    static std::vector<uint32_t> DecodeUtf8(const std::string& text);

private:
    void Clear();
    void* library_ = nullptr;
    std::vector<void*> faces_, boldFaces_;
    std::vector<bool> boldCut_;  // per bold face: a real bold design (else emboldened)
    unsigned texture_ = 0;
    int size_ = 2048;
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;
    std::map<uint64_t, Glyph> glyphs_;
};

}  // namespace vessa::gl
