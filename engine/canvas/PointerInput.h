#pragma once
// Where the UI event system reads its pointers from: the input module (touches and the mouse),
// or a test, sets each pointer's screen position and whether it is pressed.
#include <vector>

#include "engine/core/Math.h"

namespace vessa {

struct PointerState {
    int pointerId = -1;  // -1 the mouse, 0 and up the fingers
    Vector2 position{0, 0};
    bool down = false;
    Vector2 scrollDelta{0, 0};  // gathered until the event system reads it
};

class PointerInput {
public:
    // Adds the pointer when it is new; the event system sees the change at its next update.
    static void Set(int pointerId, const Vector2& position, bool down);
    // The pointer is gone (a finger lifted after its release was reported): the event system
    // releases it if pressed and sends the exits.
    static void Remove(int pointerId);
    static void Scroll(int pointerId, const Vector2& delta);
    static const std::vector<PointerState>& pointers();
    static const PointerState* Find(int pointerId);
    static void ConsumeScroll();
    static void Clear();
};

}  // namespace vessa
