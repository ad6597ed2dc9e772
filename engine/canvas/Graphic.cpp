/*
 * Builds, caches and tints the quad that a canvas draws for a figment, and decides whether pointer
 * rays reach it. The mesh is made on demand: setters only mark it dirty, and the next request runs
 * the populate step and then the mesh modifiers. A raycast climbs the parents, asking filters and
 * canvas groups, and keeps its verdict under version counts where the answer cannot depend on the
 * point. Tint fades run in the update step, which idles itself until a new fade wakes it.
 */
#include "engine/canvas/Graphic.h"
#include "engine/core/ComponentRegistration.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/ComponentKinds.h"
#include "engine/core/Time.h"

namespace vessa {

void Graphic::Awake() {
    FindRectTransform();
    ++hitSettingsVersion_;
}

RectTransform& Graphic::FindRectTransform() const {
    if (!rect_ || static_cast<Transform*>(rect_) != &figment().transform()) rect_ = &RectTransform::Ensure(figment());
    // Read after Ensure, so that a count raised by making the transform is already in the stored
    // one.
    rectTree_ = Transform::rectTreeVersion();
    return *rect_;
}

void Graphic::SetColor(const Color& c) {
    if (c == m_Color) return;
    m_Color = c;
    SetVerticesDirty();
}

Canvas* Graphic::canvas() const {
    if (depth() >= 0 && canvas_) return canvas_.get();
    return GetComponentInParent<Canvas>();
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    Rect r = GetPixelAdjustedRect();
    Color32 c = VertexColor();
    vh.Clear();
    vh.AddVert({r.xMin(), r.yMin(), 0}, c, {0, 0});
    vh.AddVert({r.xMin(), r.yMax(), 0}, c, {0, 1});
    vh.AddVert({r.xMax(), r.yMax(), 0}, c, {1, 1});
    vh.AddVert({r.xMax(), r.yMin(), 0}, c, {1, 0});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

const VertexHelper& Graphic::GetModifiedMesh() {
    Rect r = rectTransform().rect();
    // The rectangle is compared too, because a resize does not mark the vertices dirty.
    if (!verticesDirty_ && r == meshRect_) return mesh_;
    mesh_.Clear();
    OnPopulateMesh(mesh_);
    for (auto& c : figment().components())
        if (canvas_detail::KindsOf(c.get()) & canvas_detail::kMeshModifier) {
            auto* m = dynamic_cast<IMeshModifier*>(c.get());
            // Modifiers that are not behaviours have no enabled state and run whenever the mesh is
            // built.
            if (c->IsBehaviour() && !static_cast<Behaviour*>(c.get())->isActiveAndEnabled()) continue;
            m->ModifyMesh(mesh_);
        }
    meshRect_ = r;
    verticesDirty_ = false;
    return mesh_;
}

bool Graphic::Raycast(const Vector2& sp, const Camera* cam) {
    if (!isActiveAndEnabled()) return false;
    CanvasGroup::KeptVerdict& k = raycastVerdict_;
    const uint64_t tree = Transform::rectTreeVersion(), settings = CanvasGroup::settingsVersion();
    if (k.Holds(tree, settings)) return k.allow;
    // The walk up to the first refusal: over rect transforms only and without a mask, the rect
    // tree's count sees every change of what it passes (new parents, groups and masks made,
    // destroyed, enabled or disabled) and the groups' count every flag it reads.
    bool keep = true;
    auto verdict = [&](bool allow) {
        // Stored with the counts read before the walk, so a change made by a filter during it
        // leaves the verdict stale.
        k = {tree, settings, keep, allow};
        return allow;
    };
    bool groupsApply = true;
    for (Transform* t = &transform(); t; t = t->parent()) {
        keep = keep && t->isRect();
        bool stopGroups = false;
        for (auto& c : t->figment().components()) {
            const uint32_t kinds = canvas_detail::KindsOf(c.get());
            if (!(kinds & (canvas_detail::kRaycastFilter | canvas_detail::kCanvasGroup))) continue;
            if (kinds & canvas_detail::kRaycastFilter) {
                // Even a switched-off filter prevents keeping, as its answer may differ at the
                // next point.
                keep = false;
                auto* filter = ComponentCast<ICanvasRaycastFilter>(c.get());
                bool on = !c->IsBehaviour() || static_cast<Behaviour*>(c.get())->isActiveAndEnabled();
                if (on && !filter->IsRaycastLocationValid(sp, cam)) return verdict(false);
            }
            if (auto* g = (kinds & canvas_detail::kCanvasGroup) ? static_cast<CanvasGroup*>(c.get()) : nullptr;
                g && groupsApply && g->enabled()) {
                if (!g->blocksRaycasts()) return verdict(false);
                if (g->ignoreParentGroups()) stopGroups = true;
            }
        }
        // Applied only after the whole figment is read: other groups beside this one still count,
        // those further up do not. Filters above are still asked.
        if (stopGroups) groupsApply = false;
    }
    return verdict(true);
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
    Color to = target;
    if (!useAlpha) to.a = tint_.a;
    if (duration <= 0.f || !Engine::InFrame()) {
        tint_ = to;
        // An instant change also ends a running fade, which would otherwise overwrite the tint.
        fading_ = false;
        return;
    }
    // Starting from the present tint lets a new fade interrupt another without a jump.
    fadeFrom_ = tint_;
    fadeTo_ = to;
    fadeDuration_ = duration;
    fadeElapsed_ = 0;
    fadeUnscaled_ = ignoreTimeScale;
    fading_ = true;
    Engine::SetUpdateIdle(this, false);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // Takes the tint's present colour, so a colour fade under way stops there and only alpha moves
    // on.
    Color to = tint_;
    to.a = alpha;
    CrossFadeColor(to, duration, ignoreTimeScale, true);
}

void Graphic::Update() {
    if (!fading_) {
        // Nothing to do until the next fade, which wakes it.
        Engine::SetUpdateIdle(this, true);
        return;
    }
    fadeElapsed_ += fadeUnscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    // The duration is above zero here, since CrossFadeColor applies shorter ones at once. With 0.2
    // s elapsed of 0.5 s, t is 0.4.
    float t = Mathf::Clamp01(fadeElapsed_ / fadeDuration_);
    tint_ = Lerp(fadeFrom_, fadeTo_, t);
    if (t >= 1.f) fading_ = false;
}

void BaseMeshEffect::OnEnable() {
    // Switching an effect changes neither the rectangle nor the graphic's own state, so the cached
    // mesh has to be dropped by hand.
    if (auto* g = graphic()) g->SetVerticesDirty();
}
void BaseMeshEffect::OnDisable() {
    if (auto* g = graphic()) g->SetVerticesDirty();
}
void BaseMeshEffect::OnValidate() {
    if (auto* g = graphic()) g->SetVerticesDirty();
}

}  // namespace vessa

VESSA_DETAIL_COMPONENT_REGISTER(vessa::Graphic, "vessa.Graphic")
VESSA_COMPONENT_BASE_NOFIELDS(vessa::EmptyGraphic, vessa::Graphic, "vessa.EmptyGraphic")
