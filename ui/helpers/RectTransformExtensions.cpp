#include "ui/helpers/RectTransformExtensions.h"

#include <optional>
#include <utility>

namespace BrindleUI {

namespace {
using R = RectTransformExtensions;
using Pair = std::pair<vessa::Vector2, vessa::Vector2>;

std::optional<Pair> AnchorsOf(AnchorPresets p) {
    switch (p) {
        case AnchorPresets::TopLeft: return Pair{R::vTopLeft, R::vTopLeft};
        case AnchorPresets::TopCenter: return Pair{R::vTopCenter, R::vTopCenter};
        case AnchorPresets::TopRight: return Pair{R::vTopRight, R::vTopRight};
        case AnchorPresets::MiddleLeft: return Pair{R::vMidLeft, R::vMidLeft};
        case AnchorPresets::MiddleCenter: return Pair{R::vMidCenter, R::vMidCenter};
        case AnchorPresets::MiddleRight: return Pair{R::vMidRight, R::vMidRight};
        case AnchorPresets::BottomLeft: return Pair{R::vBottomLeft, R::vBottomLeft};
        case AnchorPresets::BottomCenter: return Pair{R::vBottomCenter, R::vBottomCenter};
        case AnchorPresets::BottomRight: return Pair{R::vBottomRight, R::vBottomRight};
        case AnchorPresets::VertStretchLeft: return Pair{R::vBottomLeft, R::vTopLeft};
        case AnchorPresets::VertStretchRight: return Pair{R::vBottomRight, R::vTopRight};
        case AnchorPresets::VertStretchCenter: return Pair{R::vBottomCenter, R::vTopCenter};
        case AnchorPresets::HorStretchTop: return Pair{R::vTopLeft, R::vTopRight};
        case AnchorPresets::HorStretchMiddle: return Pair{R::vMidLeft, R::vMidRight};
        case AnchorPresets::HorStretchBottom: return Pair{R::vBottomLeft, R::vBottomRight};
        case AnchorPresets::StretchAll: return Pair{R::vBottomLeft, R::vTopRight};
        default: return std::nullopt;  // BottomStretch and unknown values keep the anchors
    }
}

std::optional<vessa::Vector2> PivotOf(PivotPresets p) {
    switch (p) {
        case PivotPresets::TopLeft: return R::vTopLeft;
        case PivotPresets::TopCenter: return R::vTopCenter;
        case PivotPresets::TopRight: return R::vTopRight;
        case PivotPresets::MiddleLeft: return R::vMidLeft;
        case PivotPresets::MiddleCenter: return R::vMidCenter;
        case PivotPresets::MiddleRight: return R::vMidRight;
        case PivotPresets::BottomLeft: return R::vBottomLeft;
        case PivotPresets::BottomCenter: return R::vBottomCenter;
        case PivotPresets::BottomRight: return R::vBottomRight;
        default: return std::nullopt;
    }
}

bool Same(const vessa::Vector2& a, const vessa::Vector2& b) {
    vessa::Vector2 d = a - b;
    return d.x * d.x + d.y * d.y < 1e-10f;
}
}  // namespace

void RectTransformExtensions::SetAnchor(vessa::RectTransform& rect, AnchorPresets allign, int offsetX, int offsetY) {
    rect.SetAnchoredPosition({static_cast<float>(offsetX), static_cast<float>(offsetY)});
    if (auto a = AnchorsOf(allign)) {
        rect.SetAnchorMin(a->first);
        rect.SetAnchorMax(a->second);
    }
}

void RectTransformExtensions::SetPivot(vessa::RectTransform& rect, PivotPresets preset) {
    if (auto p = PivotOf(preset)) rect.SetPivot(*p);
}

AnchorPresets RectTransformExtensions::GetAnchorPresets(const vessa::RectTransform& rect) {
    vessa::Vector2 mn = rect.anchorMin(), mx = rect.anchorMax();
    static const AnchorPresets order[] = {
        AnchorPresets::TopLeft, AnchorPresets::TopCenter, AnchorPresets::TopRight, AnchorPresets::MiddleLeft,
        AnchorPresets::MiddleCenter, AnchorPresets::MiddleRight, AnchorPresets::BottomLeft, AnchorPresets::BottomCenter,
        AnchorPresets::BottomRight, AnchorPresets::HorStretchTop, AnchorPresets::HorStretchMiddle,
        AnchorPresets::HorStretchBottom, AnchorPresets::VertStretchLeft, AnchorPresets::VertStretchCenter,
        AnchorPresets::VertStretchRight, AnchorPresets::StretchAll};
    for (AnchorPresets p : order) {
        auto a = AnchorsOf(p);
        if (Same(mn, a->first) && Same(mx, a->second)) return p;
    }
    return AnchorPresets::MiddleCenter;
}

PivotPresets RectTransformExtensions::GetPivotPresets(const vessa::RectTransform& rect) {
    for (int i = 0; i <= 8; ++i)
        if (Same(rect.pivot(), *PivotOf(static_cast<PivotPresets>(i)))) return static_cast<PivotPresets>(i);
    return PivotPresets::MiddleCenter;
}

}  // namespace BrindleUI
