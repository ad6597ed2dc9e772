#pragma once
// A text label: raw text kept as given, rich-text tags <size=N>, <color=#RRGGBB[AA]> and <b> (bold;
// <i> draws plainly), font size, style, alignment, colour, word wrap; Latin, extended Latin and
// CJK glyphs laid out with the font's own advances. An outline and a drop shadow keep text
// readable over the race: both are drawn behind the glyphs, the shadow behind the outline.
#include "engine/core/TextAnchor.h"
#include <string>
#include <vector>

#include "engine/canvas/Font.h"
#include "engine/canvas/Graphic.h"

namespace vessa {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

class Inkline : public Graphic {
public:
    // One laid-out glyph in the label's local space.
    struct GlyphPlacement {
        char32_t codepoint = 0;
        float size = 0;        // font size of its run
        Color color;           // run colour times the label colour
        Vector2 origin{0, 0};  // pen position on the baseline
        Rect box;              // ink box
        int face = -1;
        int line = 0;
        bool bold = false;
    };
    // A piece of text between tags.
    struct Run {
        std::u32string text;
        float size = 0;
        Color color;
        bool hasColor = false;
        bool bold = false;
    };

    Inkline();

    const std::string& text() const { return m_Text; }
    void SetText(const std::string& t);
    void SetText(std::string&& t);
    float fontSize() const { return m_FontSize; }
    void SetFontSize(float s);
    TextAnchor alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor a);
    bool richText() const { return m_RichText; }
    void SetRichText(bool on);
    bool enableWordWrapping() const { return m_WordWrap; }
    void SetEnableWordWrapping(bool on);
    float lineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float s);
    const std::shared_ptr<Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<Font> f);
    FontStyle fontStyle() const { return m_FontStyle; }
    void SetFontStyle(FontStyle s);
    // Outline around every glyph, in canvas units; 0 draws none.
    float outlineWidth() const { return m_OutlineWidth; }
    const Color& outlineColor() const { return m_OutlineColor; }
    void SetOutline(float width, Color color);
    // A copy of the text (with its outline) behind it, moved by the offset in canvas units (x
    // right, y up); a zero offset or a see-through colour draws none.
    const Vector2& shadowOffset() const { return m_ShadowOffset; }
    const Color& shadowColor() const { return m_ShadowColor; }
    void SetShadow(Vector2 offset, Color color);
    bool hasShadow() const { return m_ShadowOffset != Vector2(0.f) && m_ShadowColor.a > 0.f; }

    // The text without its tags.
    std::string GetParsedText() const;
    // The text split into runs at its tags (tags that are not understood stay text).
    std::vector<Run> ParseRuns() const;
    // Glyphs as laid out at the last mesh build.
    const std::vector<GlyphPlacement>& glyphs();
    int lineCount();

    float preferredWidth() override;
    float preferredHeight() override;

    void OnPopulateMesh(VertexHelper& vh) override;

private:
    template <class> friend struct reflect::Fields;
    struct Layout {
        Vector2 size{0, 0};
        int lines = 0;
    };
    // A run as a stretch of the decoded text, so that parsing makes no strings.
    struct Span {
        size_t begin = 0, end = 0;
        float size = 0;
        Color color;
        bool hasColor = false;
        bool bold = false;
    };
    // Lays the text out in a box `width` wide; the placed glyphs go to `glyphsOut` when given.
    Layout Arrange(float width, bool wrap, std::vector<GlyphPlacement>* glyphsOut);
    void ParseSpans(const std::u32string& src, std::vector<Span>& spans, std::vector<float>& sizes,
                    std::vector<Color>& colors) const;
    // The metrics of bold runs: the bold face of the default font, else the label's font.
    Font& BoldFont() const;
    void Invalidate();

    std::string m_Text;
    float m_FontSize = 14.f;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    bool m_RichText = true;
    bool m_WordWrap = true;
    float m_LineSpacing = 1.f;
    FontStyle m_FontStyle = FontStyle::Normal;
    float m_OutlineWidth = 0.f;
    Color m_OutlineColor{0.055f, 0.07f, 0.125f, 1.f};
    Vector2 m_ShadowOffset{0.f, 0.f};
    Color m_ShadowColor{0.f, 0.f, 0.f, 0.5f};
    std::shared_ptr<Font> font_;
    std::vector<GlyphPlacement> placed_;
    std::vector<Span> spans_;  // the text's runs, kept between layouts
    Rect placedRect_{};
    bool placedValid_ = false;
};

}  // namespace vessa
