#pragma once
// Anchor and pivot presets of a rect transform.
#include "engine/canvas/RectTransform.h"
#include "engine/reflect/Reflect.h"

namespace BrindleUI {

enum class AnchorPresets : int32_t {
    TopLeft = 0, TopCenter = 1, TopRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    BottomLeft = 6, BottomCenter = 7, BottomRight = 8,
    BottomStretch = 9,
    VertStretchLeft = 10, VertStretchRight = 11, VertStretchCenter = 12,
    HorStretchTop = 13, HorStretchMiddle = 14, HorStretchBottom = 15,
    StretchAll = 16,
};

enum class PivotPresets : int32_t {
    TopLeft = 0, TopCenter = 1, TopRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    BottomLeft = 6, BottomCenter = 7, BottomRight = 8,
};

class RectTransformExtensions {
public:
    static inline const vessa::Vector2 vTopLeft{0, 1};
    static inline const vessa::Vector2 vMidLeft{0, 0.5f};
    static inline const vessa::Vector2 vBottomLeft{0, 0};
    static inline const vessa::Vector2 vTopRight{1, 1};
    static inline const vessa::Vector2 vMidRight{1, 0.5f};
    static inline const vessa::Vector2 vBottomRight{1, 0};
    static inline const vessa::Vector2 vTopCenter{0.5f, 1};
    static inline const vessa::Vector2 vMidCenter{0.5f, 0.5f};
    static inline const vessa::Vector2 vBottomCenter{0.5f, 0};

    static void SetAnchor(vessa::RectTransform& rect, AnchorPresets allign, int offsetX = 0, int offsetY = 0);
    static void SetPivot(vessa::RectTransform& rect, PivotPresets preset);
    static AnchorPresets GetAnchorPresets(const vessa::RectTransform& rect);
    static PivotPresets GetPivotPresets(const vessa::RectTransform& rect);
};

}  // namespace BrindleUI

VESSA_ENUM(BrindleUI::AnchorPresets, "BrindleUI.AnchorPresets",
           (TopLeft, TopCenter, TopRight, MiddleLeft, MiddleCenter, MiddleRight, BottomLeft, BottomCenter, BottomRight,
            BottomStretch, VertStretchLeft, VertStretchRight, VertStretchCenter, HorStretchTop, HorStretchMiddle,
            HorStretchBottom, StretchAll))
VESSA_ENUM(BrindleUI::PivotPresets, "BrindleUI.PivotPresets",
           (TopLeft, TopCenter, TopRight, MiddleLeft, MiddleCenter, MiddleRight, BottomLeft, BottomCenter, BottomRight))
