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
    void SetInteractable(bool on) {
        if (on == m_Interactable) return;
        m_Interactable = on;
        ++settingsVersion_;
    }
    bool blocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool on) {
        if (on == m_BlocksRaycasts) return;
        m_BlocksRaycasts = on;
        ++settingsVersion_;
    }
    bool ignoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool on) {
        if (on == m_IgnoreParentGroups) return;
        m_IgnoreParentGroups = on;
        ++settingsVersion_;
        Transform::NoteRectTreeChange();
    }

    // Counts the changes of the groups' interactable and raycast flags (a record read into a
    // group counts too). With the rect tree's count, which follows groups made, destroyed,
    // enabled and disabled and the parents of rect transforms, it says when a verdict below holds.
    static uint64_t settingsVersion() { return settingsVersion_; }
    static void NoteSettingsChange() { ++settingsVersion_; }

    // The groups on `f` and its parents: false when an enabled group that applies blocks raycasts
    // (or, for GroupsAllowInteraction, is not interactable).
    static bool GroupsAllowRaycasts(const Figment& f);
    static bool GroupsAllowInteraction(const Figment& f);
    // The same, kept by the asker between calls: worked out again after a change of either count,
    // and every time while the walk passes a plain transform (whose moves neither count sees).
    struct KeptVerdict {
        uint64_t tree = 0, settings = 0;
        bool kept = false;
        bool allow = true;
        // Whether the verdict stands at these counts of the rect tree and the groups' settings.
        bool Holds(uint64_t treeNow, uint64_t settingsNow) const {
            return kept && tree == treeNow && settings == settingsNow;
        }
    };
    static bool GroupsAllowInteraction(const Figment& f, KeptVerdict& kept) {
        if (kept.Holds(Transform::rectTreeVersion(), settingsVersion_)) return kept.allow;
        return WorkOutInteraction(f, kept);
    }
    // Product of the alphas of the groups that apply to `f`.
    static float GroupAlpha(const Figment& f);

private:
    template <class> friend struct reflect::Fields;
    static bool WorkOutInteraction(const Figment& f, KeptVerdict& kept);
    float m_Alpha = 1.f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
    static inline uint64_t settingsVersion_ = 0;
};

}  // namespace vessa
