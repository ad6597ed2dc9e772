/*
 * Records label and texture calls into one process-wide draw list and measures text with fixed
 * advances. The drawing calls copy the tint of the moment into their entry, so SetColor changes
 * later entries but not those already recorded. The render hook empties the list and restores the
 * white tint, and the reset hook replaces the whole state. Measuring decodes UTF-8 by itself and
 * touches none of that state.
 */
#include "engine/gui/GUI.h"

#include "engine/core/Engine.h"

namespace vessa {

namespace {
struct GuiState {
    std::vector<GUIDraw> draws;
    Color color = Color::white();
};
GuiState& G() {
    static GuiState g;
    return g;
}
// The pass begins after the render hooks registered before this one: a fresh list each frame.
[[maybe_unused]] const int g_passHook = Engine::AddHook(Hook::Render, [] {
    G().draws.clear();
    G().color = Color::white();
});
[[maybe_unused]] const int g_resetHook = Engine::AddHook(Hook::Reset, [] { G() = GuiState{}; });

// Wide characters: CJK ideographs, kana, hangul and full-width forms.
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6);
}
// Next code point of UTF-8 text; a malformed byte counts as one character.
char32_t Next(std::string_view s, size_t& i) {
    // n is the number of bytes that follow the lead byte, or -1 for a byte that cannot start a
    // character.
    unsigned char b = static_cast<unsigned char>(s[i]);
    int n = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (n == 0) {
        ++i;
        return b;
    }
    // A sequence cut off by the end of the text lands here too: a three-byte lead at index 0 of a
    // two-byte text gives 0 + 2 >= 2. Stepping one byte keeps the caller's loop moving.
    if (n < 0 || i + static_cast<size_t>(n) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the payload bits of the lead byte. For E4 B8 AD, n is 2, so 4 remains, and
    // the two following bytes build 0x4E2D.
    char32_t c = b & (0x3F >> n);
    for (int k = 1; k <= n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += static_cast<size_t>(n) + 1;
    return c;
}
}  // namespace

float GUIStyle::lineHeight() const { return effectiveFontSize() * 1.2f; }

Vector2 GUIStyle::CalcSize(const GUIContent& content) const {
    const float size = static_cast<float>(effectiveFontSize());
    float widest = 0, line = 0;
    int lines = 1;
    for (size_t i = 0; i < content.text.size();) {
        char32_t c = Next(content.text, i);
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            continue;
        }
        if (c == '\r') continue;
        line += IsWide(c) ? size : size * 0.5f;
    }
    // The last line has no '\n' to close it, so it is compared here.
    widest = std::max(widest, line);
    return {widest, lineHeight() * static_cast<float>(lines)};
}

const GUIStyle& GUIStyle::none() {
    static const GUIStyle style;
    return style;
}

void GUI::Label(const Rect& position, std::string_view text) {
    static GUIStyle label = [] {
        GUIStyle s;
        s.normal.textColor = Color::white();
        s.wordWrap = true;
        return s;
    }();
    Label(position, text, label);
}

void GUI::Label(const Rect& position, std::string_view text, const GUIStyle& style) {
    GUIDraw d;
    d.kind = GUIDraw::Kind::Label;
    d.rect = position;
    d.text = std::string(text);
    d.fontSize = style.effectiveFontSize();
    // The tint multiplies the style's colour channel by channel, alpha included, so a white tint
    // leaves it unchanged.
    const Color tint = G().color;
    const Color c = style.normal.textColor;
    d.color = Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a);
    d.alignment = style.alignment;
    G().draws.push_back(std::move(d));
}

void GUI::DrawTexture(const Rect& position, const Object* texture, ScaleMode mode) {
    if (!texture) return;
    GUIDraw d;
    d.kind = GUIDraw::Kind::Texture;
    d.rect = position;
    d.texture = texture;
    // The list does not own the texture; the copied name stays readable without going through the
    // pointer.
    d.textureName = texture->name();
    d.color = G().color;
    d.scaleMode = mode;
    G().draws.push_back(std::move(d));
}

Color GUI::color() { return G().color; }
void GUI::SetColor(Color c) { G().color = c; }
// The reference is to the live list, so later calls, a new pass or a reset change what the holder
// sees.
const std::vector<GUIDraw>& GUI::DrawList() { return G().draws; }
void GUI::ClearDrawList() { G().draws.clear(); }


}  // namespace vessa
