#include "ui/helpers/PointerHandleEvent.h"
#include "engine/core/ComponentRegistration.h"

namespace BrindleUI {

void PointerHandleEvent::OnPointerDown(vessa::PointerEventData& e) {
    TriggerDown = true;
    OnDown.Invoke(e);
}
void PointerHandleEvent::OnPointerUp(vessa::PointerEventData& e) {
    TriggerDown = false;
    OnUp.Invoke(e);
}
void PointerHandleEvent::OnBeginDrag(vessa::PointerEventData& e) {
    TriggerDrag = true;
    OnBeginDragEvent.Invoke(e);
}
void PointerHandleEvent::OnEndDrag(vessa::PointerEventData& e) {
    TriggerDrag = false;
    OnEndDragEvent.Invoke(e);
}

void PointerHandleEvent::Interrupt() {
    if (TriggerDown && !OnInterrupt.Empty()) {
        OnInterrupt.Invoke(PointerInterruptType::InterruptDown);
        TriggerDown = false;
    }
    if (TriggerDrag && !OnInterrupt.Empty()) {
        OnInterrupt.Invoke(PointerInterruptType::InterruptDrag);
        TriggerDrag = false;
    }
}

void PointerHandleEvent::RemoveAllEvent() {
    RemoveAllOnDownEvent();
    RemoveAllOnUpEvent();
    RemoveAllOnEnterEvent();
    RemoveAllOnExitEvent();
    RemoveAllOnBeginDragEvent();
    RemoveAllOnEndDragEvent();
    RemoveAllOnDragEvent();
    RemoveAllOnInterruptEvent();
}

}  // namespace BrindleUI

VESSA_COMPONENT(BrindleUI::PointerHandleEvent, "BrindleUI.PointerHandleEvent")
