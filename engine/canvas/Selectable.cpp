/*
 * Folds pointer, selection and interactable flags into one visual state and shows it on the target
 * graphic. Event handlers change a flag and call EvaluateAndTransitionToSelectionState, which
 * works out the state and calls DoStateTransition if it differs from the one shown. Update repeats
 * that check to catch changes that arrive without an event. Enabled instances are also kept in a
 * shared list, joined in OnEnable and left in OnDisable.
 */
#include "engine/canvas/Selectable.h"

#include <algorithm>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/EventSystem.h"

namespace vessa {

namespace {
// A function-local static is built on first use, so other static initialisers may call this in any
// order.
std::vector<Selectable*>& All() {
    static std::vector<Selectable*> all;
    return all;
}
// The constant exists so that the hook gets registered during static initialisation.
const int resetHook = Engine::AddHook(Hook::Reset, [] { All().clear(); });
// Scales alpha as well as the colour channels.
Color Times(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }
}  // namespace

const std::vector<Selectable*>& Selectable::allSelectablesArray() { return All(); }

void Selectable::Awake() {
    // A graphic that was already assigned wins over the one on the same object.
    if (!m_TargetGraphic) m_TargetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    All().push_back(this);
    // The object may have become selected while this component was disabled, when its flag had
    // been cleared.
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == &figment()) hasSelection_ = true;
    // With nothing validly shown, the first transition is instant instead of fading in from a
    // stale look.
    shownValid_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDisable() {
    auto& a = All();
    a.erase(std::remove(a.begin(), a.end(), this), a.end());
    InstantClearState();
}

// Drops the input flags and undoes the tint or sprite at once, so a disabled widget doesn't stay
// looking pressed.
void Selectable::InstantClearState() {
    isPointerInside_ = isPointerDown_ = hasSelection_ = false;
    switch (transition) {
    case Transition::ColorTint:
        if (auto* g = targetGraphic()) g->CrossFadeColor(Color::white(), 0.f, true, true);
        break;
    case Transition::SpriteSwap:
        if (auto* img = image(); img && baseSpriteKept_) img->SetSprite(baseSprite_);
        break;
    default: break;
    }
    shownValid_ = false;
}

void Selectable::SetInteractable(bool on) {
    if (on == m_Interactable) return;
    m_Interactable = on;
    if (!on) {
        // A widget that can't be used must not keep the selection, but another object's selection
        // is left alone.
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == &figment())
            es->SetSelectedGameObject(nullptr);
    }
    EvaluateAndTransitionToSelectionState();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    m_TargetGraphic = g;
    // The new graphic has not been painted yet, so the state is applied again even if unchanged.
    shownValid_ = false;
    EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsInteractable() const { return m_Interactable && CanvasGroup::GroupsAllowInteraction(figment(), groups_); }

// The order is the priority: disabled beats pressed, pressed beats selected, and selected beats
// highlighted. A selected widget under the pointer therefore shows Selected.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

bool Selectable::IsPressed() const { return isActiveAndEnabled() && IsInteractable() && isPointerDown_; }
bool Selectable::IsHighlighted() const { return isActiveAndEnabled() && IsInteractable() && isPointerInside_ && !isPointerDown_ && !hasSelection_; }

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    // Avoids starting a selection change from inside one that is still running.
    if (!es || es->alreadySelecting()) return;
    es->SetSelectedGameObject(&figment());
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    if (!isActiveAndEnabled()) return;
    SelectionState s = currentSelectionState();
    // Skipping an unchanged state matters because Update calls this repeatedly; otherwise the fade
    // would restart over and over.
    if (shownValid_ && s == shown_) return;
    bool instant = !shownValid_;
    shown_ = s;
    shownValid_ = true;
    DoStateTransition(s, instant);
}

// Interactability also depends on canvas groups, which can change without telling this widget.
void Selectable::Update() { EvaluateAndTransitionToSelectionState(); }

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (!figment().activeInHierarchy()) return;
    Color tint = colors.normalColor;
    std::shared_ptr<Sprite> sprite;
    // Points into animationTriggers rather than copying; the string is copied only in Animation
    // mode.
    const std::string* trigger = &animationTriggers.normalTrigger;
    switch (state) {
    case SelectionState::Normal: break;
    case SelectionState::Highlighted:
        tint = colors.highlightedColor;
        sprite = spriteState.highlightedSprite;
        trigger = &animationTriggers.highlightedTrigger;
        break;
    case SelectionState::Pressed:
        tint = colors.pressedColor;
        sprite = spriteState.pressedSprite;
        trigger = &animationTriggers.pressedTrigger;
        break;
    case SelectionState::Selected:
        tint = colors.selectedColor;
        sprite = spriteState.selectedSprite;
        trigger = &animationTriggers.selectedTrigger;
        break;
    case SelectionState::Disabled:
        tint = colors.disabledColor;
        sprite = spriteState.disabledSprite;
        trigger = &animationTriggers.disabledTrigger;
        break;
    }
    switch (transition) {
    case Transition::None: break;
    case Transition::ColorTint:
        if (auto* g = targetGraphic()) g->CrossFadeColor(Times(tint, colors.colorMultiplier), instant ? 0.f : colors.fadeDuration, true, true);
        break;
    case Transition::SpriteSwap:
        if (auto* img = image()) {
            // The original sprite is saved once, before the first swap. Saving it later could
            // record a state sprite as the original.
            if (!baseSpriteKept_) {
                baseSprite_ = img->sprite();
                baseSpriteKept_ = true;
            }
            // A state without its own sprite, including Normal, shows the original.
            img->SetSprite(sprite ? sprite : baseSprite_);
        }
        break;
    case Transition::Animation: lastTrigger_ = *trigger; break;
    }
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable()) {
        if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(&figment(), e);
    }
    // Set even when not interactable. The state still comes out as Disabled, but turns to Pressed
    // if the widget is enabled while the button is held.
    isPointerDown_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    isPointerDown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    EvaluateAndTransitionToSelectionState();
}

}  // namespace vessa
