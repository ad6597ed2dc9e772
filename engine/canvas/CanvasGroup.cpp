#include "engine/canvas/CanvasGroup.h"
#include "engine/core/ComponentRegistration.h"

#include "engine/canvas/ComponentKinds.h"

namespace vessa {

namespace {
template <class F> void ForEachGroup(const Figment& f, F&& fn) {
    for (const Transform* t = &f.transform(); t; t = t->parent()) {
        bool stop = false;
        for (auto& c : t->figment().components()) {
            if (!(canvas_detail::KindsOf(c.get()) & canvas_detail::kCanvasGroup)) continue;
            auto* g = static_cast<CanvasGroup*>(c.get());
            if (!g->enabled()) continue;
            if (!fn(*g)) return;
            if (g->ignoreParentGroups()) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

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

VESSA_COMPONENT(vessa::CanvasGroup, "vessa.CanvasGroup", (m_Alpha, m_Interactable, m_BlocksRaycasts, m_IgnoreParentGroups))
