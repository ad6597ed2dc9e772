#pragma once
// Spins a screen element about its forward axis while switched on (store and prop cards).
#include "engine/core/Component.h"

namespace Harrowdale {

class RotaLocalZ : public vessa::Behaviour {
public:
    float RotaSpeed = -180;  // degrees per second
    bool IsOn = false;

    void Open() { IsOn = true; }
    void Close() { IsOn = false; }
    void SetIsOn(bool isOn) { IsOn = isOn; }
    void CloseWithResetZero();
    void Update() override;
};

}  // namespace Harrowdale
