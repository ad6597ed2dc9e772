#pragma once
// Showing and hiding a part of a view through its canvas group, and two appear tweens.
#include "engine/anim/Tween.h"
#include "engine/canvas/CanvasGroup.h"

namespace Harrowdale {

class CanvasGroupExtension {
public:
    // Alpha 1 and raycast blocking on, or alpha 0 and off.
    static void SetValid(vessa::CanvasGroup& target, bool valid);
    // Fades in while scaling 0.8 -> 1.1 -> 1 over the first 40 % of `duration`.
    static vessa::Tween TweenScalePopUpAppear(vessa::CanvasGroup& target, float duration);
    // Fades in while scaling from `startScale` to 1, ease out-cubic.
    static vessa::Tween TweenBigToSmallAppear(vessa::CanvasGroup& target, float startScale, float duration);
};

}  // namespace Harrowdale
