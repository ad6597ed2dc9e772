/*
 * Converts between UTF-8 and code points and supplies glyph metrics for text layout. Load opens a
 * list of font files in order of preference, and GetGlyph asks those faces in turn, falling back
 * to estimated boxes when none has the character. Metrics are fractions of the em, so callers
 * scale them by the font size. The fonts share one FreeType library, and a single mutex guards the
 * calls into it.
 */
#include "engine/canvas/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

namespace vessa {

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    DecodeUtf8(s, out);
    return out;
}

// Bad input doesn't stop decoding: a faulty byte yields U+FFFD and the scan moves on by one byte,
// so it finds the next valid character again.
void DecodeUtf8(std::string_view s, std::u32string& out) {
    out.clear();
    // A code point takes at least one byte, so the byte count is a sufficient upper bound.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length; 0 marks bytes that can't start a sequence, such as a
        // stray continuation byte.
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto cb = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cb & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            c = (c << 6) | (cb & 0x3F);
        }
        // Smallest value allowed for each length, which rejects overlong forms: C0 80 decodes to
        // 0, below 0x80, and ends as two replacement characters.
        static const char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || c < minimum[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(len);
    }
}

// The reverse of DecodeUtf8: 0xE9 becomes C3 A9. Values aren't checked, so callers must pass valid
// code points.
std::string EncodeUtf8(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) out.push_back(static_cast<char>(c));
        else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

bool IsWideCodepoint(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

namespace {
// Initialised once, at the first call. A failure is kept as null, and Load then returns fonts
// without faces.
FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}
std::mutex& FontMutex() {
    static std::mutex m;
    return m;
}
}  // namespace

// Loaded at the first call and shared afterwards. The second file serves characters that the first
// lacks.
std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font = Load("Default", {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    });
    return font;
}

std::shared_ptr<Font> Font::DefaultBold() {
    static std::shared_ptr<Font> font = Load("DefaultBold", {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    });
    return font;
}

// Has no faces, so its glyphs get the estimated metrics, whatever fonts are installed.
std::shared_ptr<Font> Font::Fixed(std::string name) {
    std::shared_ptr<Font> f(new Font());
    f->name_ = std::move(name);
    return f;
}

std::shared_ptr<Font> Font::Load(std::string name, const std::vector<std::string>& files) {
    std::shared_ptr<Font> f(new Font());
    f->name_ = std::move(name);
    std::lock_guard lock(FontMutex());
    FT_Library lib = Library();
    for (const std::string& file : files) {
        FT_Face face = nullptr;
        // A file that can't be opened is skipped, so Load returns a font even when none of them
        // exists.
        if (!lib || FT_New_Face(lib, file.c_str(), 0, &face) != 0 || !face) continue;
        // The metrics are divided by the em size, so a face without one can't be used.
        if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
            FT_Done_Face(face);
            continue;
        }
        FT_Select_Charmap(face, FT_ENCODING_UNICODE);
        // Line metrics come from the first usable face, so fallback characters don't change the
        // line height. An ascender of 1600 on an em of 2000 gives 0.8.
        if (f->faces_.empty()) {
            float em = static_cast<float>(face->units_per_EM);
            f->ascent_ = static_cast<float>(face->ascender) / em;
            f->descent_ = static_cast<float>(face->descender) / em;
            f->lineHeight_ = static_cast<float>(face->height) / em;
        }
        f->faces_.push_back(face);
        f->files_.push_back(file);
    }
    return f;
}

Font::~Font() {
    std::lock_guard lock(FontMutex());
    for (void* face : faces_) FT_Done_Face(static_cast<FT_Face>(face));
}

const Font::Glyph& Font::GetGlyph(char32_t c) {
    auto it = cache_.find(c);
    if (it != cache_.end()) return it->second;
    Glyph g;
    {
        std::lock_guard lock(FontMutex());
        for (size_t i = 0; i < faces_.size(); ++i) {
            auto face = static_cast<FT_Face>(faces_[i]);
            // Index 0 means the face lacks the character, so the next one is tried.
            FT_UInt index = FT_Get_Char_Index(face, c);
            if (index == 0) continue;
            if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) continue;
            float em = static_cast<float>(face->units_per_EM);
            const FT_Glyph_Metrics& m = face->glyph->metrics;
            g.advance = static_cast<float>(m.horiAdvance) / em;
            g.xMin = static_cast<float>(m.horiBearingX) / em;
            g.xMax = static_cast<float>(m.horiBearingX + m.width) / em;
            g.yMax = static_cast<float>(m.horiBearingY) / em;
            // The height is measured down from the top edge: a bearing of 1000 and a height of
            // 1200 reach 200 units below the baseline.
            g.yMin = static_cast<float>(m.horiBearingY - m.height) / em;
            g.face = static_cast<int>(i);
            break;
        }
    }
    // Relies on a new Glyph starting with a negative face. A wide character gets an advance of 1
    // and a box from 0.05 to 0.95, others 0.5 and 0.025 to 0.475; blanks get an empty box.
    if (g.face < 0) {
        g.advance = IsWideCodepoint(c) ? 1.f : 0.5f;
        bool blank = c == U' ' || c == U'\t' || c == 0x3000;
        g.xMin = 0.05f * g.advance;
        g.xMax = blank ? g.xMin : 0.95f * g.advance;
        g.yMin = 0;
        g.yMax = blank ? 0 : 0.7f;
    }
    // Estimated glyphs are cached too, so a missing character doesn't search the faces again.
    return cache_.emplace(c, g).first->second;
}

}  // namespace vessa
