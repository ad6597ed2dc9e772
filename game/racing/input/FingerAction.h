#pragma once
// A hint finger that slides left and right between -boundary and +boundary, a fixed step a frame.
#include "engine/core/Component.h"

class FingerAction : public vessa::Behaviour {
public:
    float boundary = 10;
    float speed = 0.01f;  // units per frame
    bool moveToLeft = true;
    vessa::Transform* imageTransform = nullptr;  // its own transform, taken at start

    void Start() override;
    void Update() override;
};
