#pragma once
// The speed-lines effect in front of the player's camera while a speed boost runs.
#include "engine/core/Component.h"
#include "engine/core/Figment.h"

class SpeedLines : public vessa::Behaviour {
public:
    void Show(bool show) { figment().SetActive(show); }
    bool IsShown() const { return figment().activeSelf(); }
};
