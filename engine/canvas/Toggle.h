/*
 * Declares a switch that keeps its state in one bool, changed through a single private Set behind
 * both public setters, with references to an optional group and an optional graphic.
 */
#pragma once
// An on/off switch; in a group, turning one on turns the others off first.
#include "engine/canvas/Selectable.h"
#include "engine/canvas/UIEvent.h"

namespace vessa {

// A forward declaration is enough for the pointers here, and ToggleGroup.h does the same for
// Toggle, so neither header includes the other.
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    enum class ToggleTransition { None = 0, Fade = 1 };

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return m_IsOn; }
    // Asking for the state it already has does nothing, and listeners are not called.
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const { return m_Group.get(); }
    void SetGroup(ToggleGroup* g);
    // The checkmark shown while on.
    Graphic* graphic() const { return m_Graphic.get(); }
    void SetGraphic(Graphic* g);

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    template <class> friend struct reflect::Fields;
    void Set(bool on, bool notify);
    void InternalToggle();
    void PlayEffect();

    // A new toggle starts on.
    bool m_IsOn = true;
    Ref<ToggleGroup> m_Group;
    Ref<Graphic> m_Graphic;
};

}  // namespace vessa
