/*
 * Turns a label's UTF-8 text into placed glyphs and then into quads. ParseSpans cuts the decoded
 * text into styled stretches, Arrange breaks them into lines and positions every glyph, and
 * OnPopulateMesh writes one quad per glyph with ink. glyphs() keeps the placed result until a
 * setter calls Invalidate or the rect changes. The preferred sizes run the same Arrange without an
 * output list, so they measure by the same rules and leave the kept glyphs alone. Arrange works in
 * one scratch buffer shared by all labels, whose contents last only until the next layout.
 */
#include "engine/canvas/Inkline.h"
#include "engine/core/ComponentRegistration.h"

#include <charconv>

namespace vessa {

namespace {
// Takes a '#' with 6 or 8 hex digits; without the last pair alpha stays 255. "#FF8000" gives
// channels 255, 128, 0, 255, so green is about 0.502. On failure `out` is left untouched and the
// caller keeps the tag as text.
bool ParseHexColor(std::u32string_view v, Color& out) {
    if (v.empty() || v[0] != U'#' || (v.size() != 7 && v.size() != 9)) return false;
    unsigned channels[4] = {0, 0, 0, 255};
    for (size_t k = 0; k + 1 < v.size(); k += 2) {
        unsigned val = 0;
        for (size_t j = 1 + k; j < 3 + k; ++j) {
            char32_t c = v[j];
            unsigned d = (c >= U'0' && c <= U'9') ? c - U'0' : (c >= U'a' && c <= U'f') ? c - U'a' + 10
                       : (c >= U'A' && c <= U'F') ? c - U'A' + 10 : 16;
            if (d == 16) return false;
            val = val * 16 + d;
        }
        channels[k / 2] = val;
    }
    out = {channels[0] / 255.f, channels[1] / 255.f, channels[2] / 255.f, channels[3] / 255.f};
    return true;
}

// Reads a plain number, "Npx" or "N%", where a percentage is taken of `base`: "150%" on a base of
// 20 gives 30, "24px" gives 24.
bool ParseSize(std::u32string_view v, float base, float& out) {
    std::string s;
    for (char32_t c : v) {
        if (c > 0x7F) return false;
        s.push_back(static_cast<char>(c));
    }
    bool percent = !s.empty() && s.back() == '%';
    if (percent) s.pop_back();
    if (s.size() > 2 && (s.compare(s.size() - 2, 2, "px") == 0)) s.resize(s.size() - 2);
    float val = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), val);
    // The whole string must be used up, so "12abc" fails. Writing the test as !(val >= 0) turns
    // away NaN along with negative numbers.
    if (ec != std::errc() || p != s.data() + s.size() || !(val >= 0)) return false;
    out = percent ? base * val / 100.f : val;
    return true;
}

bool IsBreakSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }
}  // namespace

Inkline::Inkline() : font_(Font::Default()) {}

// For changes that move glyphs. Setters that affect only drawing call SetVerticesDirty alone and
// keep the layout.
void Inkline::Invalidate() {
    placedValid_ = false;
    SetVerticesDirty();
}
// The same text again changes nothing and, by reference, copies nothing: labels set every frame
// to an unchanged value stay free.
void Inkline::SetText(const std::string& t) {
    if (t == m_Text) return;
    m_Text = t;
    Invalidate();
}
void Inkline::SetText(std::string&& t) {
    if (t == m_Text) return;
    m_Text = std::move(t);
    Invalidate();
}
void Inkline::SetFontSize(float s) {
    if (s == m_FontSize) return;
    m_FontSize = s;
    Invalidate();
}
void Inkline::SetAlignment(TextAnchor a) {
    if (a == m_Alignment) return;
    m_Alignment = a;
    Invalidate();
}
void Inkline::SetRichText(bool on) {
    if (on == m_RichText) return;
    m_RichText = on;
    Invalidate();
}
void Inkline::SetEnableWordWrapping(bool on) {
    if (on == m_WordWrap) return;
    m_WordWrap = on;
    Invalidate();
}
void Inkline::SetLineSpacing(float s) {
    if (s == m_LineSpacing) return;
    m_LineSpacing = s;
    Invalidate();
}
void Inkline::SetFontStyle(FontStyle s) {
    if (s == m_FontStyle) return;
    m_FontStyle = s;
    Invalidate();
}
// Arrange reads neither outline nor shadow, so the placed glyphs stay valid here. A negative width
// becomes 0, which means no outline.
void Inkline::SetOutline(float width, Color color) {
    m_OutlineWidth = std::max(0.f, width);
    m_OutlineColor = color;
    SetVerticesDirty();
}
void Inkline::SetShadow(Vector2 offset, Color color) {
    m_ShadowOffset = offset;
    m_ShadowColor = color;
    SetVerticesDirty();
}
Font& Inkline::BoldFont() const { return font_ == Font::Default() ? *Font::DefaultBold() : *font_; }

void Inkline::SetFont(std::shared_ptr<Font> f) {
    // A null font selects the default one, because Arrange dereferences font_ without a check.
    font_ = f ? std::move(f) : Font::Default();
    Invalidate();
}

namespace {
// What one layout works in, kept between layouts: a label whose text changes every frame (a
// speed, a timer) lays out without allocating once these have grown.
struct LayoutScratch {
    std::u32string src;
    std::vector<float> sizes;
    std::vector<Color> colors;
    struct Item {
        Inkline::GlyphPlacement g;
        // Kept beside the glyph because the placement has no advance, and both re-measuring a
        // wrapped line and moving the pen need it.
        float advance;
    };
    std::vector<Item> items;         // every line's glyphs, line after line
    std::vector<size_t> lineStart;   // where each line's glyphs start in `items`
    std::vector<float> lineWidth, lineSize;
};
LayoutScratch& Scratch() {
    static LayoutScratch s;
    return s;
}
}  // namespace

// Spans are index ranges into `src`, so they mean nothing without that same string. For
// "a<b>bc</b>" the result is [0,1) plain and [4,6) bold. Open sizes and colours are stacks, so a
// closing tag brings back the enclosing value; bold is a depth count, so nested <b> tags need as
// many closings.
void Inkline::ParseSpans(const std::u32string& src, std::vector<Span>& spans, std::vector<float>& sizes,
                         std::vector<Color>& colors) const {
    spans.clear();
    // The label's own size sits at the bottom of the stack and is never popped, so sizes.back() is
    // valid even after stray </size> tags.
    sizes.assign(1, m_FontSize);
    colors.clear();
    const bool styleBold = m_FontStyle == FontStyle::Bold || m_FontStyle == FontStyle::BoldAndItalic;
    int boldDepth = 0;
    auto current = [&](size_t at) {
        Span r;
        r.begin = r.end = at;
        // A bold font style wins over the tags: </b> cannot switch it off.
        r.bold = styleBold || boldDepth > 0;
        r.size = sizes.back();
        r.hasColor = !colors.empty();
        r.color = colors.empty() ? Color::white() : colors.back();
        return r;
    };
    Span run = current(0);
    // Empty runs are dropped, so adjacent tags leave no zero-length spans.
    auto flush = [&](size_t at) {
        if (run.end > run.begin) spans.push_back(run);
        run = current(at);
    };
    for (size_t i = 0; i < src.size(); ++i) {
        char32_t c = src[i];
        if (m_RichText && c == U'<') {
            size_t close = src.find(U'>', i + 1);
            if (close != std::u32string::npos) {
                std::u32string_view tag(src.data() + i + 1, close - i - 1);
                bool known = true;
                Color col;
                float size = 0;
                // A percentage applies to the enclosing size, so <size=50%> inside <size=20> gives
                // 10. If the value does not parse, the tag falls through to the unknown case and
                // stays as text.
                if (tag.rfind(U"size=", 0) == 0 && ParseSize(tag.substr(5), sizes.back(), size)) {
                    flush(i);
                    sizes.push_back(size);
                } else if (tag == U"/size") {
                    flush(i);
                    if (sizes.size() > 1) sizes.pop_back();
                } else if (tag.rfind(U"color=", 0) == 0 && ParseHexColor(tag.substr(6), col)) {
                    flush(i);
                    colors.push_back(col);
                } else if (tag == U"/color") {
                    flush(i);
                    if (!colors.empty()) colors.pop_back();
                } else if (tag == U"b") {
                    flush(i);
                    ++boldDepth;
                } else if (tag == U"/b") {
                    flush(i);
                    if (boldDepth > 0) --boldDepth;
                } else if (tag == U"i" || tag == U"/i") {
                    // Splits the run but changes no state, so the tag vanishes and the text keeps
                    // its look.
                    flush(i);
                } else {
                    known = false;
                }
                if (known) {
                    // Starts the run again past the tag with the state the tag has just changed;
                    // the run made by flush still begins at '<' and has the old style.
                    run = current(close + 1);
                    i = close;
                    continue;
                }
            }
        }
        // Reached by ordinary characters and also by a '<' that opens no known tag, which
        // therefore shows as typed.
        run.end = i + 1;
    }
    flush(src.size());
}

// Uses its own buffers and copies the text out, so a call disturbs neither spans_ nor the shared
// scratch.
std::vector<Inkline::Run> Inkline::ParseRuns() const {
    std::u32string src = DecodeUtf8(m_Text);
    std::vector<Span> spans;
    std::vector<float> sizes;
    std::vector<Color> colors;
    ParseSpans(src, spans, sizes, colors);
    std::vector<Run> runs;
    runs.reserve(spans.size());
    for (const Span& s : spans) {
        Run r;
        r.text = src.substr(s.begin, s.end - s.begin);
        r.size = s.size;
        r.color = s.color;
        r.hasColor = s.hasColor;
        r.bold = s.bold;
        runs.push_back(std::move(r));
    }
    return runs;
}

std::string Inkline::GetParsedText() const {
    std::u32string all;
    for (auto& r : ParseRuns()) all += r.text;
    return EncodeUtf8(all);
}

// Works in two passes: the first fills `items` and cuts them into lines, the second gives each
// line its height and each glyph its position. The second needs the final line widths and total
// height for alignment, so placing cannot start earlier.
Inkline::Layout Inkline::Arrange(float width, bool wrap, std::vector<GlyphPlacement>* glyphsOut) {
    Layout out;
    Font& font = *font_;
    LayoutScratch& sc = Scratch();
    using Item = LayoutScratch::Item;
    DecodeUtf8(m_Text, sc.src);
    ParseSpans(sc.src, spans_, sc.sizes, sc.colors);
    std::vector<Item>& items = sc.items;
    std::vector<size_t>& lineStart = sc.lineStart;
    std::vector<float>& lineWidth = sc.lineWidth;
    items.clear();
    lineStart.assign(1, 0);
    lineWidth.assign(1, 0.f);
    int lastBreak = -1;  // glyphs of the current line up to this index (from its start) may stay when it wraps
    auto newLine = [&](size_t at) {
        lineStart.push_back(at);
        lineWidth.push_back(0.f);
        lastBreak = -1;
    };
    auto lineLength = [&] { return static_cast<int>(items.size() - lineStart.back()); };
    for (const Span& run : spans_) {
        for (size_t k = run.begin; k < run.end; ++k) {
            const char32_t c = sc.src[k];
            // A newline adds no glyph, only a line start. Two in a row leave an empty line whose
            // start equals the next one's.
            if (c == U'\n') {
                newLine(items.size());
                continue;
            }
            if (c == U'\r') continue;
            const Font::Glyph& fg = run.bold ? BoldFont().GetGlyph(c) : font.GetGlyph(c);
            Item it;
            // Font metrics are per unit of font size, so scaling by the run's size gives canvas
            // units.
            it.advance = fg.advance * run.size;
            it.g.codepoint = c;
            it.g.size = run.size;
            // Holds the run's colour only; OnPopulateMesh multiplies in the label's colour, so
            // changing that needs no new layout.
            it.g.color = run.hasColor ? run.color : Color::white();
            it.g.face = fg.face;
            it.g.bold = run.bold;
            it.g.box = Rect::MinMax(fg.xMin * run.size, fg.yMin * run.size, fg.xMax * run.size, fg.yMax * run.size);
            bool wide = IsWideCodepoint(c);
            // A space never starts a wrap and may hang over the edge. The lineLength() test keeps
            // a glyph wider than the box on its own line, and the small tolerance stops rounding
            // from wrapping text that just fits.
            if (wrap && !IsBreakSpace(c) && lineLength() > 0 && lineWidth.back() + it.advance > width + 1e-3f) {
                // The glyphs after the last break chance move down to a new line; the spaces
                // left at the end of this one go.
                const size_t begin = lineStart.back();
                // With no earlier break chance, cut stays at the end and only the incoming glyph
                // moves down, so an overlong word is split. Example with 10-wide glyphs in a width
                // of 50: in "abc defg" the 'e' overflows, lastBreak is 3, cut is 4 and keep is 3;
                // the space goes, "abc" measures 30 and 'd' opens the next line.
                size_t cut = items.size();
                if (lastBreak >= 0 && lastBreak + 1 < lineLength()) cut = begin + static_cast<size_t>(lastBreak) + 1;
                size_t keep = cut;
                while (keep > begin && IsBreakSpace(items[keep - 1].g.codepoint)) --keep;
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(keep), items.begin() + static_cast<std::ptrdiff_t>(cut));
                float w = 0;
                for (size_t x = begin; x < keep; ++x) w += items[x].advance;
                lineWidth.back() = w;
                // After the erase the moved glyphs begin at `keep`. Resetting lastBreak loses
                // nothing, as they all came after the last break chance.
                newLine(keep);
                for (size_t x = keep; x < items.size(); ++x) lineWidth.back() += items[x].advance;
            }
            // Break chances: after a space, and on either side of a wide (CJK) character.
            if (wide && lineLength() > 0) lastBreak = lineLength() - 1;
            items.push_back(it);
            lineWidth.back() += it.advance;
            if (IsBreakSpace(c) || wide) lastBreak = lineLength() - 1;
        }
    }
    const size_t lines = lineStart.size();
    auto lineEnd = [&](size_t i) { return i + 1 < lines ? lineStart[i + 1] : items.size(); };
    // Vertical metrics per line from its largest run.
    Rect r = rectTransform().rect();
    // The anchor value counts row by row: 5 gives h = 2 (right) and v = 1 (middle).
    int h = static_cast<int>(m_Alignment) % 3, v = static_cast<int>(m_Alignment) / 3;
    std::vector<float>& lineSize = sc.lineSize;
    lineSize.assign(lines, m_FontSize);
    float total = 0;
    for (size_t i = 0; i < lines; ++i) {
        float s = 0;
        for (size_t x = lineStart[i]; x < lineEnd(i); ++x) s = std::max(s, items[x].g.size);
        // A line without glyphs takes the label's font size, so blank lines still have height.
        if (s == 0) s = m_FontSize;
        lineSize[i] = s;
        // Spacing counts between lines but not after the last. Two lines of size 10 with line
        // height 1.2 and spacing 1.5 total 18 + 12 = 30.
        total += s * font.lineHeight() * (i + 1 < lines ? m_LineSpacing : 1.f);
    }
    float maxWidth = 0;
    for (float w : lineWidth) maxWidth = std::max(maxWidth, w);
    out.size = {maxWidth, total};
    out.lines = static_cast<int>(lines);
    if (!glyphsOut) return out;
    glyphsOut->clear();
    float top = v == 0 ? r.yMax() : v == 1 ? r.center().y + total * 0.5f : r.yMin() + total;
    float y = top;
    for (size_t i = 0; i < lines; ++i) {
        float s = lineSize[i];
        // Centres ascent plus descent within the line height. With size 10, ascent 0.8, descent
        // -0.2 and line height 1.2, the spare 2 is halved and the baseline lies 9 below y.
        float baseline = y - s * font.ascent() - (s * font.lineHeight() - s * (font.ascent() - font.descent())) * 0.5f;
        float w = lineWidth[i];
        float x = h == 0 ? r.xMin() : h == 1 ? r.center().x - w * 0.5f : r.xMax() - w;
        for (size_t k = lineStart[i]; k < lineEnd(i); ++k) {
            const Item& it = items[k];
            GlyphPlacement g = it.g;
            g.origin = {x, baseline};
            // The box was relative to the pen until now; this moves it into the label's local
            // space.
            g.box = {x + g.box.x, baseline + g.box.y, g.box.width, g.box.height};
            g.line = static_cast<int>(i);
            glyphsOut->push_back(g);
            x += it.advance;
        }
        y -= s * font.lineHeight() * m_LineSpacing;
    }
    return out;
}

const std::vector<Inkline::GlyphPlacement>& Inkline::glyphs() {
    Rect r = rectTransform().rect();
    // The whole rect is compared, not just its width, since alignment works from its edges and
    // centre.
    if (!placedValid_ || r != placedRect_) {
        Arrange(r.width, m_WordWrap, &placed_);
        placedRect_ = r;
        placedValid_ = true;
    }
    return placed_;
}

int Inkline::lineCount() {
    auto& g = glyphs();
    // Counts up to the last line holding a glyph; text that yields no glyphs, such as a lone
    // newline, counts as 1.
    return g.empty() ? (m_Text.empty() ? 0 : 1) : g.back().line + 1;
}

// Without wrapping the width argument is not used, so 0 is harmless.
float Inkline::preferredWidth() { return Arrange(0, false, nullptr).size.x; }
// Depends on the current rect width, so the width has to be settled before the height is asked
// for.
float Inkline::preferredHeight() { return Arrange(rectTransform().rect().width, m_WordWrap, nullptr).size.y; }

void Inkline::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    for (const GlyphPlacement& g : glyphs()) {
        // Glyphs without ink, such as spaces, have already moved the pen in Arrange and need no
        // quad.
        if (g.box.width <= 0 || g.box.height <= 0) continue;
        Color32 c = Color32::From(g.color * m_Color);
        // Must be read before the vertices are added, because both triangles index from it.
        int s = vh.currentVertCount();
        vh.AddVert({g.box.xMin(), g.box.yMin(), 0}, c, {0, 0});
        vh.AddVert({g.box.xMin(), g.box.yMax(), 0}, c, {0, 1});
        vh.AddVert({g.box.xMax(), g.box.yMax(), 0}, c, {1, 1});
        vh.AddVert({g.box.xMax(), g.box.yMin(), 0}, c, {1, 0});
        vh.AddTriangle(s, s + 1, s + 2);
        vh.AddTriangle(s + 2, s + 3, s);
    }
}

}  // namespace vessa

VESSA_COMPONENT_BASE(vessa::Inkline, vessa::Graphic, "vessa.Inkline",
                     (m_Text, m_FontSize, m_Alignment, m_RichText, m_WordWrap, m_LineSpacing, m_FontStyle,
                      m_OutlineWidth, m_OutlineColor, m_ShadowOffset, m_ShadowColor))
