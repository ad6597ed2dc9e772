#pragma once
// An analytics record of a screen action, reported as the event "ue".
#include <optional>
#include <string>

#include "sdk/core/SdkTypes.h"

namespace Harrowdale {

struct UIEvent {
    std::optional<std::string> scene;
    std::optional<std::string> ue_action;
    std::optional<std::string> ue_click;

    static inline Ostra::KVItems item;

    // Reports the given texts (absent ones are left out) at event level 0.
    static void Send(const UIEvent& value);
};

}  // namespace Harrowdale
