/*
 * Implements the switch and its group together, as each calls the other. A change enters through
 * Set, which stores the state, lets the group turn the others off, then updates the graphic and
 * tells listeners. Turning the others off runs Set on them in turn, and this ends because a toggle
 * already in the wanted state returns at once. Toggles join their group when enabled and leave it
 * when disabled or destroyed.
 */
#include "engine/canvas/Toggle.h"
#include "engine/core/ComponentRegistration.h"

#include "engine/canvas/ToggleGroup.h"

namespace vessa {

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = m_Group.get(); old && old != g) old->UnregisterToggle(*this);
    m_Group = g;
    // An inactive toggle is not registered here; OnEnable does that later.
    if (g && isActiveAndEnabled()) g->RegisterToggle(*this);
    if (g && m_IsOn && isActiveAndEnabled()) g->NotifyToggleOn(*this);
}

void Toggle::SetGraphic(Graphic* g) {
    m_Graphic = g;
    PlayEffect();
}

void Toggle::Set(bool on, bool notify) {
    if (m_IsOn == on) return;
    m_IsOn = on;
    ToggleGroup* g = m_Group.get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // m_IsOn is already false when switching off, so AnyTogglesOn sees just the other toggles.
        // If A alone is on and is clicked, none is left, and A goes back on. If B was turned on
        // and the group is now switching A off, B counts and A stays off.
        if (m_IsOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            m_IsOn = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    // Comes after the group has had its say, so the graphic and the event carry the final state.
    PlayEffect();
    if (notify) onValueChanged.Invoke(m_IsOn);
}

void Toggle::InternalToggle() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!m_IsOn);
}

void Toggle::PlayEffect() {
    if (Graphic* g = m_Graphic.get()) g->CrossFadeAlpha(m_IsOn ? 1.f : 0.f, 0.f, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    InternalToggle();
}
void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = m_Group.get()) {
        g->RegisterToggle(*this);
        // Enabling is not a change of value, so the others are switched off without an event.
        if (m_IsOn && g->isActiveAndEnabled()) g->NotifyToggleOn(*this, false);
    }
    PlayEffect();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = m_Group.get()) g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = m_Group.get()) g->UnregisterToggle(*this);
}

// ---- ToggleGroup --------------------------------------------------------------------------

void ToggleGroup::RegisterToggle(Toggle& t) {
    // SetGroup and OnEnable can both register the same toggle, so duplicates are skipped.
    for (auto& r : toggles_)
        if (r.get() == &t) return;
    toggles_.push_back(Ref<Toggle>(&t));
}

void ToggleGroup::UnregisterToggle(Toggle& t) {
    // References that have become null are swept out along the way.
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == &t; });
}

void ToggleGroup::NotifyToggleOn(Toggle& t, bool notify) {
    // Listeners run inside SetIsOn and may add or remove toggles, so the loop walks a copy.
    auto copy = toggles_;
    for (auto& r : copy) {
        Toggle* other = r.get();
        if (!other || other == &t) continue;
        if (notify) other->SetIsOn(false);
        else other->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (auto& r : toggles_)
        if (r && r->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (r && r->isOn()) out.push_back(r.get());
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto a = ActiveToggles();
    return a.empty() ? nullptr : a.front();
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool old = allowSwitchOff;
    // Without this, Set would turn the last toggle back on. The old setting returns after the
    // loop.
    allowSwitchOff = true;
    auto copy = toggles_;
    for (auto& r : copy)
        if (Toggle* t = r.get()) {
            if (notify) t->SetIsOn(false);
            else t->SetIsOnWithoutNotify(false);
        }
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    // Null references go first, so that front() below is a live toggle.
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) {
        toggles_.front()->SetIsOn(true);
        NotifyToggleOn(*toggles_.front());
    }
    // Several on: keep the first.
    auto on = ActiveToggles();
    // The order is that of registration: with A, B and C registered and B and C on, B stays on and
    // C goes off silently.
    for (size_t i = 1; i < on.size(); ++i) on[i]->SetIsOnWithoutNotify(false);
}

}  // namespace vessa

VESSA_COMPONENT_BASE(vessa::Toggle, vessa::Selectable, "vessa.Toggle", (m_IsOn, toggleTransition, m_Group))
VESSA_COMPONENT(vessa::ToggleGroup, "vessa.ToggleGroup", (allowSwitchOff))
