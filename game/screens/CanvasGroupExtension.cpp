/*
 * Shows or hides a canvas group and builds two tweens that make it appear. Both start with the
 * group hidden and deaf to raycasts, drive alpha and scale from one 0 to 1 value, and restore
 * raycasts at the end.
 */
#include "game/screens/CanvasGroupExtension.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Harrowdale {

void CanvasGroupExtension::SetValid(vessa::CanvasGroup& target, bool valid) {
    target.SetBlocksRaycasts(valid);
    target.SetAlpha(valid ? 1.f : 0.f);
}

namespace {
void SetScale(vessa::CanvasGroup& group, float s) { group.transform().SetLocalScale({s, s, s}); }
}  // namespace

vessa::Tween CanvasGroupExtension::TweenScalePopUpAppear(vessa::CanvasGroup& target, float duration) {
    SetValid(target, false);
    SetScale(target, 0.8f);
    vessa::Ref<vessa::CanvasGroup> group(&target);
    vessa::Tween t = vessa::Tweens::Value(0.f, 1.f, duration, [group](float p) {
        // The group may be destroyed while the tween runs.
        if (!group) return;
        group->SetAlpha(std::clamp(p / 0.4f, 0.f, 1.f));
        float s = 1.f;
        // Overshoots, then settles: p = 0.125 gives 0.95, p = 0.25 gives 1.1, p = 0.325 gives
        // 1.05, and from 0.4 on the scale is 1.
        if (p < 0.25f) s = 0.8f + (1.1f - 0.8f) * (p / 0.25f);
        else if (p < 0.4f) s = 1.1f + (1.f - 1.1f) * ((p - 0.25f) / 0.15f);
        SetScale(*group, s);
        // Raycasts return only at the last step, so a tween stopped early leaves the group
        // unclickable.
        if (p >= 1.f) {
            SetValid(*group, true);
            SetScale(*group, 1.f);
        }
    });
    t.SetTarget(&target);
    return t;
}

vessa::Tween CanvasGroupExtension::TweenBigToSmallAppear(vessa::CanvasGroup& target, float startScale, float duration) {
    SetValid(target, false);
    target.SetAlpha(0);
    SetScale(target, startScale);
    vessa::Ref<vessa::CanvasGroup> group(&target);
    vessa::Tween t = vessa::Tweens::Value(0.f, 1.f, duration, [group, startScale](float p) {
        if (!group) return;
        group->SetAlpha(p);
        // Linear in the eased p: a start scale of 2 gives 1.5 at p = 0.5, with alpha at 0.5 as
        // well.
        SetScale(*group, startScale + (1.f - startScale) * p);
        if (p >= 1.f) {
            SetValid(*group, true);
            SetScale(*group, 1.f);
        }
    });
    t.SetEase(vessa::Ease::OutCubic).SetTarget(&target);
    return t;
}

}  // namespace Harrowdale
