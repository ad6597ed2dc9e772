#pragma once
// The immediate-mode GUI: labels, texture draws, styles and text measuring, called from
// Behaviour::OnGUI in the frame's render phase. Each frame's calls are recorded as a draw list
// (cleared when the pass begins), which tests read and the renderer draws.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/core/Screen.h"
#include "engine/core/TextAnchor.h"

namespace vessa {

enum class ScaleMode { StretchToFill = 0, ScaleAndCrop = 1, ScaleToFit = 2 };

struct GUIStyleState {
    Color textColor = Color::black();
};

struct GUIContent {
    std::string text;
    GUIContent() = default;
    GUIContent(std::string t) : text(std::move(t)) {}
    GUIContent(const char* t) : text(t) {}
};

class GUIStyle {
public:
    static constexpr int kDefaultFontSize = 13;  // used when fontSize is 0

    GUIStyleState normal;
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;

    // The size the text takes in this style. Headless measuring uses fixed advances: half the font
    // size per character, the whole font size per wide (CJK) character, 1.2 font sizes per line.
    Vector2 CalcSize(const GUIContent& content) const;
    float lineHeight() const;
    int effectiveFontSize() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }

    static const GUIStyle& none();
};

// One recorded call.
struct GUIDraw {
    enum class Kind { Label, Texture };
    Kind kind = Kind::Label;
    Rect rect;
    std::string text;           // labels
    int fontSize = 0;           // effective size of labels
    Color color;                // text colour of labels; tint of textures
    TextAnchor alignment = TextAnchor::UpperLeft;
    const Object* texture = nullptr;  // textures
    std::string textureName;
    ScaleMode scaleMode = ScaleMode::StretchToFill;
};

class GUI {
public:
    static void Label(const Rect& position, std::string_view text);
    static void Label(const Rect& position, std::string_view text, const GUIStyle& style);
    static void DrawTexture(const Rect& position, const Object* texture, ScaleMode mode = ScaleMode::StretchToFill);
    // Tint of the calls that follow (reset to white when each pass begins).
    static Color color();
    static void SetColor(Color c);

    // The calls of the current (or last) pass, in call order.
    static const std::vector<GUIDraw>& DrawList();
    static void ClearDrawList();
};


}  // namespace vessa
