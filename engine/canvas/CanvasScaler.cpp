/*
 * Computes a canvas's scale factor from a fixed value, the screen's dpi, or the screen size
 * measured against a reference resolution.
 */
#include "engine/canvas/CanvasScaler.h"
#include "engine/core/ComponentRegistration.h"

#include "engine/core/Screen.h"

namespace vessa {

float CanvasScaler::ComputeScaleFactor(float w, float h) const {
    switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize: return scaleFactor > 0 ? scaleFactor : 1.f;
    case ScaleMode::ConstantPhysicalSize: return Screen::dpi() / (defaultSpriteDPI > 0 ? defaultSpriteDPI : 96.f);
    case ScaleMode::ScaleWithScreenSize: break;
    }
    // Keeps zero and negative sizes away from the divisions and logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1.f;
    float sx = w / referenceResolution.x, sy = h / referenceResolution.y;
    switch (screenMatchMode) {
    // The smaller ratio lets the scaled reference fit inside the screen: 1600x600 against 800x600
    // gives 1 here, and 2 under Shrink.
    case ScreenMatchMode::Expand: return std::min(sx, sy);
    case ScreenMatchMode::Shrink: return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Blend in log space so that halving one side and doubling the other cancel out.
    float m = Mathf::Clamp01(matchWidthOrHeight);
    float logW = std::log2(sx), logH = std::log2(sy);
    // With ratios 2 and 1 and m at 0.5, the logs 1 and 0 blend to 0.5, giving about 1.41.
    return std::pow(2.f, logW + (logH - logW) * m);
}

}  // namespace vessa

VESSA_COMPONENT(vessa::CanvasScaler, "vessa.CanvasScaler",
                (uiScaleMode, scaleFactor, referenceResolution, screenMatchMode, matchWidthOrHeight, defaultSpriteDPI,
                 referencePixelsPerUnit))
