#pragma once
// Relays the pointer callbacks of its object to listener lists, and reports a press or drag that
// is cut off when the application loses focus or the component is disabled.
#include "engine/canvas/EventData.h"
#include "ui/helpers/ListenerList.h"

namespace BrindleUI {

enum class PointerInterruptType : int32_t { InterruptDown = 0, InterruptDrag = 1 };

class PointerHandleEvent : public vessa::Behaviour,
                           public vessa::IPointerDownHandler,
                           public vessa::IPointerUpHandler,
                           public vessa::IPointerEnterHandler,
                           public vessa::IPointerExitHandler,
                           public vessa::IBeginDragHandler,
                           public vessa::IEndDragHandler,
                           public vessa::IDragHandler {
public:
    using OnPointerDownHandle = ListenerList<vessa::PointerEventData&>;
    using OnPointerUpHandle = ListenerList<vessa::PointerEventData&>;
    using OnPointerEnterHandle = ListenerList<vessa::PointerEventData&>;
    using OnPointerExitHandle = ListenerList<vessa::PointerEventData&>;
    using OnBeginDragHandle = ListenerList<vessa::PointerEventData&>;
    using OnEndDragHandle = ListenerList<vessa::PointerEventData&>;
    using OnDragHandle = ListenerList<vessa::PointerEventData&>;
    using OnInterruptHandle = ListenerList<PointerInterruptType>;

    OnPointerDownHandle OnDown;
    OnPointerUpHandle OnUp;
    OnPointerEnterHandle OnEnter;
    OnPointerExitHandle OnExit;
    OnBeginDragHandle OnBeginDragEvent;
    OnEndDragHandle OnEndDragEvent;
    OnDragHandle OnDragEvent;
    OnInterruptHandle OnInterrupt;
    bool TriggerDown = false;
    bool TriggerDrag = false;

    void OnPointerDown(vessa::PointerEventData& e) override;
    void OnPointerUp(vessa::PointerEventData& e) override;
    void OnPointerEnter(vessa::PointerEventData& e) override { OnEnter.Invoke(e); }
    void OnPointerExit(vessa::PointerEventData& e) override { OnExit.Invoke(e); }
    void OnBeginDrag(vessa::PointerEventData& e) override;
    void OnEndDrag(vessa::PointerEventData& e) override;
    void OnDrag(vessa::PointerEventData& e) override { OnDragEvent.Invoke(e); }

    // Reports an open press, then an open drag, to the interrupt listeners.
    void Interrupt();
    void OnApplicationFocus(bool focus) override {
        if (!focus) Interrupt();
    }
    void OnDisable() override { Interrupt(); }

    void RemoveAllOnDownEvent() { OnDown.Clear(); }
    void RemoveAllOnUpEvent() { OnUp.Clear(); }
    void RemoveAllOnEnterEvent() { OnEnter.Clear(); }
    void RemoveAllOnExitEvent() { OnExit.Clear(); }
    void RemoveAllOnBeginDragEvent() { OnBeginDragEvent.Clear(); }
    void RemoveAllOnEndDragEvent() { OnEndDragEvent.Clear(); }
    void RemoveAllOnDragEvent() { OnDragEvent.Clear(); }
    void RemoveAllOnInterruptEvent() { OnInterrupt.Clear(); }
    void RemoveAllEvent();

    static void SetTrigger(bool& flag) { flag = true; }
    static void ResetTrigger(bool& flag) { flag = false; }
};

}  // namespace BrindleUI

VESSA_ENUM(BrindleUI::PointerInterruptType, "BrindleUI.PointerInterruptType", (InterruptDown, InterruptDrag))
