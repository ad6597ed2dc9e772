#pragma once
// Wires buttons' clicks to a screen's handler, which is given the button; a click after the
// screen is gone does nothing.
#include <initializer_list>

#include "engine/canvas/Button.h"

namespace Harrowdale {

template <class T> void WireClicks(T& owner, void (T::*handler)(vessa::Button*), std::initializer_list<vessa::Button*> buttons) {
    vessa::Ref<T> self(&owner);
    for (vessa::Button* button : buttons)
        if (button)
            button->onClick.AddListener([self, handler, button] {
                if (T* o = self.get()) (o->*handler)(button);
            });
}

}  // namespace Harrowdale
