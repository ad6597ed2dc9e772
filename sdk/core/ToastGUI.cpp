/*
 * Shows one text at a time, centred on the screen over a background picture, for a given number of
 * seconds. ShowToast stores the text, has InitDrawRange work out both rectangles and starts the
 * clock; Update then counts the time, and OnGUI draws from the stored values and records what it
 * drew. All this state lies in the one instance that Instance() creates on first use, so a new
 * toast replaces the one on show. The layout is worked out once per toast, not per frame.
 */
#include "sdk/core/ToastGUI.h"
#include "engine/core/ComponentRegistration.h"

#include <algorithm>
#include <mutex>

#include "engine/core/Figment.h"
#include "engine/core/Time.h"
#include "sdk/core/OstraSdk.h"

namespace Ostra {

// Must stay in descending order: InitDrawRange takes the first size that fits, and keeps the last
// one even if it doesn't.
const std::vector<int> ToastGUI::FontSizeOptions{118, 102, 96, 80, 64, 48, 32, 24};
ToastGUI* ToastGUI::_instance = nullptr;

namespace {
std::mutex& Lock() {
    static std::mutex m;
    return m;
}
ToastGUI::Measure& MeasureFn() {
    static ToastGUI::Measure m;
    return m;
}
}  // namespace

// Rich-text tags (<b>, <color=#fff>, <size=40> ...) take no room on screen.
std::string ToastGUI::StripTags(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            // A '<' with no '>' after it is kept as plain text. In "a<b>c" the index jumps from 1
            // to 3, and the loop's increment then moves on to 'c', giving "ac".
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

void ToastGUI::SetMeasure(Measure m) { MeasureFn() = std::move(m); }
vessa::Vector2 ToastGUI::MeasureText(const std::string& text, const LabelStyleData& style) {
    // An installed measure gets the text with its tags still in it.
    if (MeasureFn()) return MeasureFn()(text, style);
    vessa::Vector2 size = GuiStyle(style).CalcSize(vessa::GUIContent(StripTags(text)));
    float pad = 2.f * style.padding;
    return {size.x + pad, size.y + pad};
}

vessa::GUIStyle ToastGUI::GuiStyle(const LabelStyleData& style) {
    vessa::GUIStyle s;
    s.fontSize = style.fontSize;
    s.alignment = vessa::TextAnchor::MiddleCenter;
    s.normal.textColor = vessa::Color::white();
    return s;
}

bool ToastGUI::HasInstance() { return _instance != nullptr; }

ToastGUI* ToastGUI::Instance() {
    if (!_instance) {
        std::lock_guard lock(Lock());
        if (!_instance) {
            auto* f = vessa::Figment::Create("OSTRA_TOAST_GUI");
            _instance = &f->AddComponent<ToastGUI>();
            _instance->Init();
        }
    }
    return _instance;
}

void ToastGUI::Init() {
    vessa::Object::DontDestroyOnLoad(&figment());
    TextureBg = vessa::Resources::Load<vessa::Asset>("OstraVessaTool/OSTRA_VESSA_TOAST_BACKGROUND");
}

ToastGUI::LabelStyleData& ToastGUI::LabelStyle() {
    if (!_labelStyle) _labelStyle = LabelStyleData{};
    return *_labelStyle;
}

int32_t ToastGUI::ShowToast(const std::string& content, float duration) {
    TxtContent = content;
    InitDrawRange(content);
    IsPlaying = true;
    PlayingTime = 0;
    Duration = duration;
    PopUpID = PopUpID + 1;
    return PopUpID;
}

void ToastGUI::InitDrawRange(const std::string& content) {
    auto screen = SdkScreen::Size();
    // For example, a screen 1000 wide gives 800, and one 500 wide gives 600. The height is
    // provisional until the text is measured.
    RectBg = GUIRect{0, 0, std::clamp(screen.x * 0.8f, 600.f, 1920.f), screen.y};
    auto& style = LabelStyle();
    vessa::Vector2 size{};
    for (int fs : FontSizeOptions) {
        style.fontSize = fs;
        size = MeasureText(content, style);
        // With a background 800 wide, the text must be narrower than 640.
        if (size.x < 0.8f * RectBg.width) break;
    }
    RectBg.height = size.y + 44;
    RectBg.x = screen.x / 2 - RectBg.width / 2;
    RectBg.y = screen.y / 2 - RectBg.height / 2;
    RectLabel = GUIRect{RectBg.x + RectBg.width / 2 - size.x / 2, RectBg.y + RectBg.height / 2 - size.y / 2, size.x, size.y};
}

void ToastGUI::Update() {
    if (!IsPlaying) return;
    // Unscaled time, so the toast still runs out while game time is slowed or stopped.
    PlayingTime += vessa::Time::unscaledDeltaTime();
    if (PlayingTime > Duration) IsPlaying = false;
}

void ToastGUI::OnGUI() {
    if (!IsPlaying) {
        lastDraw_.reset();
        return;
    }
    // Drawn over everything else: the toast's object draws last (depth 30000 in the GUI's terms).
    if (TextureBg) vessa::GUI::DrawTexture(vessa::Rect(RectBg.x, RectBg.y, RectBg.width, RectBg.height), TextureBg);
    vessa::GUI::Label(vessa::Rect(RectLabel.x, RectLabel.y, RectLabel.width, RectLabel.height), StripTags(TxtContent),
                      GuiStyle(LabelStyle()));
    ToastDraw d;
    d.depth = 30000;
    d.background = RectBg;
    d.texture = TextureBg;
    d.label = RectLabel;
    // The record keeps the tags, though the label was drawn without them.
    d.text = TxtContent;
    d.fontSize = LabelStyle().fontSize;
    lastDraw_ = d;
}

void ToastGUI::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

int32_t SdkToast::Toast(const std::string& text, bool blocksRaycasts, float duration) {
    return OstraSdk::Instance()->ShowToast(text, blocksRaycasts, duration);
}

}  // namespace Ostra

VESSA_COMPONENT(Ostra::ToastGUI, "Ostra.ToastGUI")
