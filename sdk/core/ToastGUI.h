#pragma once
// A short text shown over everything for a number of seconds, drawn in the immediate-mode GUI
// pass on a background picture centred on the screen. Needs no UI canvas.
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/gui/GUI.h"
#include "sdk/core/BaseSdk.h"

namespace Ostra {

struct GUIRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// What the GUI pass was asked to draw this frame (kept for the renderer and for tests).
struct ToastDraw {
    int depth = 0;
    GUIRect background;
    const vessa::Asset* texture = nullptr;
    GUIRect label;
    std::string text;
    int fontSize = 0;
};

class ToastGUI : public vessa::Behaviour {
public:
    static const std::vector<int> FontSizeOptions;
    struct LabelStyleData {
        bool richText = true;
        int border = 2, padding = 2, margin = 2;  // pixels on all four sides
        std::string alignment = "MiddleCenter";
        uint32_t textColor = 0xFFFFFFFFu;  // white
        int fontSize = 0;
    };
    // Measures text at a font size (width, height in pixels). The text renderer installs the
    // real one; the default estimates from the character count.
    using Measure = std::function<vessa::Vector2(const std::string& text, const LabelStyleData& style)>;
    static void SetMeasure(Measure m);
    static vessa::Vector2 MeasureText(const std::string& text, const LabelStyleData& style);
    static vessa::GUIStyle GuiStyle(const LabelStyleData& style);
    static std::string StripTags(const std::string& text);

    int32_t PopUpID = 0;
    GUIRect RectBg;
    GUIRect RectLabel;
    vessa::Asset* TextureBg = nullptr;
    bool IsPlaying = false;
    float PlayingTime = 0;
    float Duration = 0;
    std::string TxtContent;

    static ToastGUI* Instance();
    static bool HasInstance();
    void Init();
    int32_t ShowToast(const std::string& content, float duration);
    LabelStyleData& LabelStyle();
    void Build() {}
    void InitDrawRange(const std::string& content);

    void Update() override;
    void OnGUI() override;
    void OnDestroy() override;

    // The draw of the last GUI pass, or nothing when no toast showed.
    const std::optional<ToastDraw>& lastDraw() const { return lastDraw_; }

private:
    static ToastGUI* _instance;
    std::optional<LabelStyleData> _labelStyle;
    std::optional<ToastDraw> lastDraw_;
};

class SdkToast {
public:
    static int32_t Toast(const std::string& text, bool blocksRaycasts, float duration);
};

}  // namespace Ostra
