/*
 * Counts frames and, once more than Delay seconds have passed, turns the count into the rate that
 * OnGUI draws as a green label. Instance creates one persistent overlay on demand and sizes it
 * through Rebuild, which must run again to follow a changed screen size.
 */
#include "framework/utils/FPSRenderer.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Figment.h"
#include "engine/core/Time.h"

namespace BrindleUtils {

namespace {
vessa::Ref<FPSRenderer> g_instance;
std::mutex g_lock;
[[maybe_unused]] const int g_resetHook = vessa::Engine::AddHook(vessa::Hook::Reset, [] { g_instance.Reset(); });
}  // namespace

FPSRenderer& FPSRenderer::Instance() {
    // The mutex is not recursive, so nothing called below may call Instance.
    std::lock_guard lock(g_lock);
    if (FPSRenderer* live = g_instance.get(); live && !live->IsDestroying()) return *live;
    vessa::Figment* host = vessa::Figment::Create("FPSRenderer");
    auto& overlay = host->AddComponent<FPSRenderer>();
    g_instance = vessa::Ref<FPSRenderer>(&overlay);
    vessa::Object::DontDestroyOnLoad(host);
    overlay.Rebuild();
    return overlay;
}

void FPSRenderer::Rebuild() {
    _style = vessa::GUIStyle{};
    _style.normal.textColor = vessa::Color(0, 1, 0, 1);
    const float width = static_cast<float>(vessa::Screen::width());
    const float height = static_cast<float>(vessa::Screen::height());
    // The smaller factor is for portrait: 1920x1080 gives 0.05 * 1080 = 54, while 1080x1920 gives
    // 57.6, a font size of 58.
    const float k = width < height ? 0.03f : 0.05f;
    const float h = std::clamp(k * height, static_cast<float>(FONT_MIN_SIZE), static_cast<float>(FONT_MAX_SIZE));
    _rect = vessa::Rect(20, 10, width, h);
    _style.fontSize = static_cast<int>(std::ceil(h));
    LastFrameTime = vessa::Time::realtimeSinceStartupAsDouble();
    FrameCounter = 0;
}

void FPSRenderer::Update() {
    ++FrameCounter;
    const double now = vessa::Time::realtimeSinceStartupAsDouble();
    const double elapsed = now - LastFrameTime;
    if (elapsed > Delay) {
        LastFrameTime = now;
        // Divides by the time really elapsed, not by Delay: 60 frames in 1.01 s give 59.4, shown
        // as 60.
        FrameNum = static_cast<int>(std::ceil(FrameCounter / elapsed));
        FrameCounter = 0;
    }
}

void FPSRenderer::OnGUI() { vessa::GUI::Label(_rect, "FPS " + std::to_string(FrameNum), _style); }

void FPSRenderer::OnDestroy() {
    // Leaves the reference alone if a newer overlay has taken it.
    if (g_instance.get() == this) g_instance.Reset();
}

}  // namespace BrindleUtils
