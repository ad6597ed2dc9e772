#include "engine/canvas/CanvasGroup.h"
#include "engine/core/ComponentRegistration.h"

#include "engine/canvas/ComponentKinds.h"

namespace vessa {

namespace {
// Returns whether every transform the walk passed is a rect transform.
template <class F> bool ForEachGroup(const Figment& f, F&& fn) {
    bool allRect = true;
    for (const Transform* t = &f.transform(); t; t = t->parent()) {
        allRect = allRect && t->isRect();
        bool stop = false;
        for (auto& c : t->figment().components()) {
            if (!(canvas_detail::KindsOf(c.get()) & canvas_detail::kCanvasGroup)) continue;
            auto* g = static_cast<CanvasGroup*>(c.get());
            if (!g->enabled()) continue;
            if (!fn(*g)) return allRect;
            if (g->ignoreParentGroups()) stop = true;
        }
        if (stop) return allRect;
    }
    return allRect;
}
}  // namespace

bool CanvasGroup::WorkOutInteraction(const Figment& f, KeptVerdict& k) {
    const uint64_t tree = Transform::rectTreeVersion();
    // Over rect transforms only, the rect tree's count sees every new parent, every group added,
    // destroyed, enabled or disabled on the way, and the settings count every flag read.
    bool allow = true;
    k.kept = ForEachGroup(f, [&](const CanvasGroup& g) { return allow = g.interactable(); });
    k.tree = tree;
    k.settings = settingsVersion_;
    k.allow = allow;
    return allow;
}

bool CanvasGroup::GroupsAllowRaycasts(const Figment& f) {
    bool allow = true;
    ForEachGroup(f, [&](const CanvasGroup& g) { return allow = g.blocksRaycasts(); });
    return allow;
}

bool CanvasGroup::GroupsAllowInteraction(const Figment& f) {
    bool allow = true;
    ForEachGroup(f, [&](const CanvasGroup& g) { return allow = g.interactable(); });
    return allow;
}

float CanvasGroup::GroupAlpha(const Figment& f) {
    float a = 1.f;
    ForEachGroup(f, [&](const CanvasGroup& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}

}  // namespace vessa

// A record read into the fields (past the setters) counts as a change of the settings and of the
// rect tree (the alpha and the parent groups' rule), so that no verdict kept before it is taken after it.
VESSA_COMPONENT_NOTING_READS(vessa::CanvasGroup, "vessa.CanvasGroup",
                             (m_Alpha, m_Interactable, m_BlocksRaycasts, m_IgnoreParentGroups), [] {
                                 vessa::CanvasGroup::NoteSettingsChange();
                                 vessa::Transform::NoteRectTreeChange();
                             })
