#pragma once
// A selectable that reports a click (a press and release on it without a drag in between).
#include "engine/canvas/Selectable.h"
#include "engine/canvas/UIEvent.h"

namespace vessa {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UIEvent<> onClick;

    // Clicks the button when it is active and interactable.
    void Press();
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
};

}  // namespace vessa
