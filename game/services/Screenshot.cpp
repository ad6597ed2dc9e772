#include "game/services/Screenshot.h"

#include "engine/canvas/RectTransform.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/core/RefJson.h"
#include "engine/input/Input.h"

namespace Harrowdale {

void Screenshot::Start() {
    int width = 0, height = 0;
    if (vessa::Image* show = ShowImage.get()) {
        const vessa::Rect r = show->rectTransform().rect();
        // Whole pixels, cut toward zero; a degenerate rectangle gives an empty texture.
        auto pixels = [](float v) { return v >= 1.f && v < 65536.f ? static_cast<int>(v) : (v >= 65536.f ? 65535 : 0); };
        width = pixels(r.width);
        height = pixels(r.height);
    }
    renderTexture_ = std::make_shared<vessa::RenderTexture>(width, height, 16);
}

void Screenshot::Update() {
    (void)vessa::Input::GetMouseButtonDown(0);  // read, and nothing is done with it
}

}  // namespace Harrowdale

VESSA_COMPONENT(Harrowdale::Screenshot, "Harrowdale.Screenshot", (TargetImage, ShowImage))
