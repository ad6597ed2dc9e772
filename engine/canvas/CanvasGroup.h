#pragma once
// Alpha, input and interactability of a UI subtree.
#include "engine/core/Figment.h"

namespace vessa {

class CanvasGroup : public Behaviour {
public:
    // Made and destroyed, they change what the canvas walk finds.
    CanvasGroup() { Transform::NoteRectTreeChange(); }
    ~CanvasGroup() override { Transform::NoteRectTreeChange(); }
    float alpha() const { return m_Alpha; }
    void SetAlpha(float a) {
        a = Mathf::Clamp01(a);
        if (a == m_Alpha) return;
        m_Alpha = a;
        Transform::NoteRectTreeChange();
    }
    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool on) { m_Interactable = on; }
    bool blocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool on) { m_BlocksRaycasts = on; }
    bool ignoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool on) {
        if (on == m_IgnoreParentGroups) return;
        m_IgnoreParentGroups = on;
        Transform::NoteRectTreeChange();
    }

    // The groups on `f` and its parents: false when an enabled group that applies blocks raycasts
    // (or, for GroupsAllowInteraction, is not interactable).
    static bool GroupsAllowRaycasts(const Figment& f);
    static bool GroupsAllowInteraction(const Figment& f);
    // Product of the alphas of the groups that apply to `f`.
    static float GroupAlpha(const Figment& f);

private:
    template <class> friend struct reflect::Fields;
    float m_Alpha = 1.f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

}  // namespace vessa
