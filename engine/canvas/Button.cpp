/*
 * Left clicks and submit events both end in Press, which alone invokes onClick.
 */
#include "engine/canvas/Button.h"
#include "engine/core/ComponentRegistration.h"

namespace vessa {

void Button::Press() {
    // Tested here, so direct calls are ignored too while the button is inactive or not
    // interactable.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

}  // namespace vessa

VESSA_COMPONENT_BASE_NOFIELDS(vessa::Button, vessa::Selectable, "vessa.Button")
