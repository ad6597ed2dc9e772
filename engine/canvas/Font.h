#pragma once
// Glyph metrics of a font and its fallbacks (Latin and extended Latin from DejaVu Sans, CJK from
// WenQuanYi Micro Hei), read through FreeType without hinting so that layout is the same on every
// machine. Without font files a fixed metric stands in (half an em, a full em for wide glyphs).
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vessa {

// UTF-8 to code points; each malformed sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view s);
// The same into `out` (its storage reused).
void DecodeUtf8(std::string_view s, std::u32string& out);
std::string EncodeUtf8(std::u32string_view s);
// East Asian wide and fullwidth characters (CJK ideographs, kana, hangul, fullwidth forms).
bool IsWideCodepoint(char32_t c);

class Font {
public:
    struct Glyph {
        float advance = 0;                       // em units
        float xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // ink box around the origin, em units
        int face = -1;                           // index of the face that has it; -1 for the fallback metric
    };

    // The default font with its fallback chain; loaded once.
    static std::shared_ptr<Font> Default();
    // Its bold face (DejaVu Sans Bold), with the same CJK fallback drawn emboldened.
    static std::shared_ptr<Font> DefaultBold();
    // Faces tried in order for each glyph; files that do not load are skipped.
    static std::shared_ptr<Font> Load(std::string name, const std::vector<std::string>& files);
    // A font that only uses the fixed metric.
    static std::shared_ptr<Font> Fixed(std::string name = "Fixed");
    ~Font();

    const std::string& name() const { return name_; }
    int faceCount() const { return static_cast<int>(faces_.size()); }
    const std::vector<std::string>& faceFiles() const { return files_; }
    const Glyph& GetGlyph(char32_t c);
    bool HasGlyph(char32_t c) { return GetGlyph(c).face >= 0; }
    float ascent() const { return ascent_; }    // em units, above the baseline
    float descent() const { return descent_; }  // em units, negative
    float lineHeight() const { return lineHeight_; }

private:
    Font() = default;
    std::string name_;
    std::vector<std::string> files_;
    std::vector<void*> faces_;  // FT_Face
    std::unordered_map<char32_t, Glyph> cache_;
    float ascent_ = 0.8f, descent_ = -0.2f, lineHeight_ = 1.2f;
};

}  // namespace vessa
