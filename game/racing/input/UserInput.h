#pragma once
// The main panel's start area: a press on it starts the race (GameMessage.GameStart).
#include "engine/canvas/EventData.h"
#include "engine/core/Component.h"

namespace Harrowdale {

class UserInput : public vessa::Behaviour,
                  public vessa::IPointerDownHandler,
                  public vessa::IPointerUpHandler,
                  public vessa::IDragHandler {
public:
    void OnPointerDown(vessa::PointerEventData& e) override;
    void OnPointerUp(vessa::PointerEventData&) override {}
    void OnDrag(vessa::PointerEventData&) override {}
};

}  // namespace Harrowdale
