/*
 * Declares the base class for input widgets along with the per-state looks it chooses from.
 * Derived classes such as Scrollbar and Slider extend the event handlers and call the base
 * versions to keep the flags right. The protected flags hold raw input, while the private members
 * remember what is currently shown.
 */
#pragma once
// Base of the widgets that take input: interactable flag, visual states and their transitions.
#include <string>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/EventData.h"
#include "engine/canvas/Image.h"

namespace vessa {

// Tints for the ColorTint transition, one per selection state.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    // Multiplies all four channels: 2 turns the disabled alpha of about 0.5 into about 1.
    float colorMultiplier = 1.f;
    // Seconds for a tint change; skipped when the transition is instant.
    float fadeDuration = 0.1f;
};

// A null entry falls back to the graphic's original sprite. Normal has no entry because it is that
// original.
struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
};

struct AnimationTriggers {
    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string selectedTrigger = "Selected";
    std::string disabledTrigger = "Disabled";
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    // Selects which of the three looks below is used; None tracks states without showing them.
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    AnimationTriggers animationTriggers;

    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool on);
    Graphic* targetGraphic() const { return m_TargetGraphic.get(); }
    void SetTargetGraphic(Graphic* g);
    // Null when there is no target graphic or it isn't an Image, in which case sprite swapping
    // does nothing.
    Image* image() const { return dynamic_cast<Image*>(m_TargetGraphic.get()); }

    // Interactable, and every canvas group above allows interaction.
    virtual bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    // Unlike currentSelectionState, these two also require the component to be active and enabled.
    bool IsPressed() const;
    bool IsHighlighted() const;
    // Makes this the event system's selected object.
    virtual void Select();
    // The last animation trigger the state transitions set (the animator module reads it).
    const std::string& lastTrigger() const { return lastTrigger_; }

    // Enabled instances in the order they were enabled. The reference is live, so enabling or
    // disabling a widget while iterating invalidates iterators.
    static const std::vector<Selectable*>& allSelectablesArray();

    void Awake() override;
    // Overrides must call the base version, which joins the shared list and paints the first
    // state.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

protected:
    template <class> friend struct reflect::Fields;
    // Shows `state` on the target graphic (tint, sprite or trigger); `instant` skips the fade.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransitionToSelectionState();
    void InstantClearState();

    bool m_Interactable = true;
    Ref<Graphic> m_TargetGraphic;
    // Raw input facts, kept separately so that releasing one reveals the next in priority.
    bool isPointerInside_ = false, isPointerDown_ = false, hasSelection_ = false;

private:
    SelectionState shown_ = SelectionState::Normal;
    // False means shown_ can't be relied on, so the next evaluation repaints instantly.
    bool shownValid_ = false;
    std::shared_ptr<Sprite> baseSprite_;
    // A separate flag, since the original sprite may itself be null.
    bool baseSpriteKept_ = false;
    std::string lastTrigger_;
    // Mutable because the const IsInteractable passes it to the canvas group check.
    mutable CanvasGroup::KeptVerdict groups_;
};

}  // namespace vessa

VESSA_FIELDS(vessa::Selectable, (transition, m_Interactable))
