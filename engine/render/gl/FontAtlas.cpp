/*
 * Rasterises glyphs with FreeType on first request and packs them into one GL texture of coverage
 * values, returning rectangles and metrics to draw them with. The constructor opens the fonts and
 * creates the texture, so a GL context must be current by then. Get looks in the glyph cache, and
 * on a miss picks a face, shapes the glyph, uploads it at the pen and advances the pen. When the
 * texture fills up, Clear empties texture and cache together, so a pointer from Get holds only
 * until a later Get that has to clear.
 */
#include "engine/render/gl/FontAtlas.h"

#include <epoxy/gl.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Debug.h"

namespace vessa::gl {

namespace {
// The order is the fallback order: Get takes the first face that has the character, so fonts from
// the directory come before the two fixed ones.
std::vector<std::string> FontPaths(bool bold) {
    std::vector<std::string> paths;
    if (const char* dir = std::getenv("VESSA_FONT_DIR")) {
        for (auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().extension() == ".ttf" || e.path().extension() == ".ttc") paths.push_back(e.path().string());
    }
    paths.push_back(bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    paths.push_back("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    return paths;
}
}  // namespace

FontAtlas::FontAtlas() {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        Debug::LogError("text: FreeType did not start");
        return;
    }
    library_ = lib;
    for (bool bold : {false, true})
        for (const auto& path : FontPaths(bold)) {
            if (!std::filesystem::exists(path)) continue;
            FT_Face face = nullptr;
            if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) continue;
            if (!bold) {
                faces_.push_back(face);
            } else {
                boldFaces_.push_back(face);
                // Stays index for index with boldFaces_, because Get uses one faceIndex for both.
                boldCut_.push_back((face->style_flags & FT_STYLE_FLAG_BOLD) != 0);
            }
        }
    if (faces_.empty()) Debug::LogError("text: no font found (install fonts-dejavu-core and fonts-wqy-microhei)");
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Clear();
}

FontAtlas::~FontAtlas() {
    // Faces go before the library, since FT_Done_FreeType also frees the faces still open in it.
    for (void* f : faces_) FT_Done_Face(static_cast<FT_Face>(f));
    for (void* f : boldFaces_) FT_Done_Face(static_cast<FT_Face>(f));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
    if (texture_) glDeleteTextures(1, &texture_);
}

void FontAtlas::Clear() {
    std::vector<uint8_t> zero(static_cast<size_t>(size_) * size_, 0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size_, size_, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
    glyphs_.clear();
    penX_ = penY_ = rowHeight_ = 0;
}

// The lead byte gives the length; a byte that fits no case, or a sequence cut off by the end,
// gives U+FFFD and advances one byte. E4 BD A0 gives 0x4000 | 0xF40 | 0x20 = 0x4F60.
std::vector<uint32_t> FontAtlas::DecodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp = 0xFFFD;
        int len = 1;
        if (c < 0x80) cp = c;
        else if ((c >> 5) == 6 && i + 1 < s.size()) { cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F); len = 2; }
        else if ((c >> 4) == 14 && i + 2 < s.size()) { cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F); len = 3; }
        else if ((c >> 3) == 30 && i + 3 < s.size()) {
            cp = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
            len = 4;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

const Glyph* FontAtlas::Get(uint32_t cp, int px, bool bold, float outline) {
    if (faces_.empty()) return nullptr;
    const std::vector<void*>& faces = bold && !boldFaces_.empty() ? boldFaces_ : faces_;
    // Outline radii in quarter pixels, up to 16 pixels.
    const uint64_t quarters = static_cast<uint64_t>(std::clamp(std::lround(outline * 4.f), 0l, 63l));
    // Bits 0-20 hold the code point, 21-36 the pixel size, 37 the bold flag and the rest the
    // outline. Code point 65 at 24 pixels, regular, without outline, is 24 * 2^21 + 65 = 50331713.
    const uint64_t key = static_cast<uint64_t>(cp & 0x1FFFFF) | (static_cast<uint64_t>(px & 0xFFFF) << 21) |
                         (static_cast<uint64_t>(bold) << 37) | (quarters << 38);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    // When no face has the character, face 0 stays chosen and its missing-glyph shape is used.
    size_t faceIndex = 0;
    for (size_t i = 0; i < faces.size(); ++i)
        if (FT_Get_Char_Index(static_cast<FT_Face>(faces[i]), cp) != 0) {
            faceIndex = i;
            break;
        }
    FT_Face face = static_cast<FT_Face>(faces[faceIndex]);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
    if (FT_Load_Char(face, cp, FT_LOAD_NO_BITMAP) != 0) return nullptr;
    // Emboldening also widens the advance, so it has to come before the advance is read.
    if (bold && &faces == &boldFaces_ && !boldCut_[faceIndex]) FT_GlyphSlot_Embolden(face->glyph);
    const float advance = static_cast<float>(face->glyph->advance.x) / 64.f;
    FT_Glyph shape = nullptr;
    if (FT_Get_Glyph(face->glyph, &shape) != 0) return nullptr;
    if (quarters > 0 && shape->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Stroker stroker = nullptr;
        if (FT_Stroker_New(static_cast<FT_Library>(library_), &stroker) == 0) {
            // FreeType wants 1/64 pixels, so a quarter is 16: an outline of 1.5 gives 6 quarters
            // and a radius of 96.
            FT_Stroker_Set(stroker, static_cast<FT_Fixed>(quarters * 16), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
            FT_Glyph_StrokeBorder(&shape, stroker, 0, 1);  // the outer border: the glyph grown by the radius
            FT_Stroker_Done(stroker);
        }
    }
    if (FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        FT_Done_Glyph(shape);
        return nullptr;
    }
    auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(shape);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    // Glyphs fill rows from left to right. At 2048 texels, a pen at 2030 and a width of 17 make
    // 2048, which starts a new row below the tallest glyph of this one.
    if (penX_ + w + 1 >= size_) {
        penX_ = 0;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    if (penY_ + h + 1 >= size_) {
        Clear();  // full: start again; glyphs of this frame are rasterised anew
    }
    if (w > 0 && h > 0) {
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, bitmap.pitch);
        glTexSubImage2D(GL_TEXTURE_2D, 0, penX_, penY_, w, h, GL_RED, GL_UNSIGNED_BYTE, bitmap.buffer);
        // Back to tightly packed rows, which the other texture uploads rely on.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    Glyph glyph{static_cast<float>(penX_) / size_, static_cast<float>(penY_) / size_,
                static_cast<float>(penX_ + w) / size_, static_cast<float>(penY_ + h) / size_,
                w, h, bitmapGlyph->left, bitmapGlyph->top, advance};
    FT_Done_Glyph(shape);
    // The spare texel keeps linear filtering from picking up the neighbouring glyph.
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
    return &glyphs_.emplace(key, glyph).first->second;
}

// Sums the advances of the regular face without kerning; glyphs not cached yet are rasterised on
// the way.
float FontAtlas::Measure(const std::string& utf8, int px) {
    float w = 0;
    for (uint32_t cp : DecodeUtf8(utf8))
        if (const Glyph* g = Get(cp, px)) w += g->advance;
    return w;
}

}  // namespace vessa::gl
