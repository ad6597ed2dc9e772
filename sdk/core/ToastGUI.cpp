#include "sdk/core/ToastGUI.h"

#include <algorithm>
#include <mutex>

#include "engine/core/Figment.h"
#include "engine/core/Time.h"
#include "sdk/core/OstraSdk.h"

namespace Ostra {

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
// Visible characters (rich-text tags take no room), counted per UTF-8 code point; wide
// characters count double.
float EstimateWidth(const std::string& text) {
    float units = 0;
    bool inTag = false;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (c == '<') inTag = true;
        if (!inTag) units += len >= 3 ? 1.0f : 0.55f;
        if (c == '>') inTag = false;
        i += len;
    }
    return units;
}
}  // namespace

void ToastGUI::SetMeasure(Measure m) { MeasureFn() = std::move(m); }
vessa::Vector2 ToastGUI::MeasureText(const std::string& text, const LabelStyleData& style) {
    if (MeasureFn()) return MeasureFn()(text, style);
    float pad = 2.f * style.padding;
    return {EstimateWidth(text) * style.fontSize + pad, style.fontSize * 1.2f + pad};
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
    RectBg = GUIRect{0, 0, std::clamp(screen.x * 0.8f, 600.f, 1920.f), screen.y};
    auto& style = LabelStyle();
    vessa::Vector2 size{};
    for (int fs : FontSizeOptions) {
        style.fontSize = fs;
        size = MeasureText(content, style);
        if (size.x < 0.8f * RectBg.width) break;
    }
    RectBg.height = size.y + 44;
    RectBg.x = screen.x / 2 - RectBg.width / 2;
    RectBg.y = screen.y / 2 - RectBg.height / 2;
    RectLabel = GUIRect{RectBg.x + RectBg.width / 2 - size.x / 2, RectBg.y + RectBg.height / 2 - size.y / 2, size.x, size.y};
}

void ToastGUI::Update() {
    if (!IsPlaying) return;
    PlayingTime += vessa::Time::unscaledDeltaTime();
    if (PlayingTime > Duration) IsPlaying = false;
}

void ToastGUI::OnGUI() {
    if (!IsPlaying) {
        lastDraw_.reset();
        return;
    }
    ToastDraw d;
    d.depth = 30000;
    d.background = RectBg;
    d.texture = TextureBg;
    d.label = RectLabel;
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
