#pragma once
// The one way game code opens a panel. Until the screens exist, opening a panel shows nothing; a
// watcher (the race harness, tests) may see each call with its panel and open data.
#include <functional>

#include "game/screens/UIPanelType.h"

namespace Harrowdale::UI {

class UIManagerExtensions {
public:
    // Called with the panel and a pointer to its open data (nullptr when none was given).
    static inline std::function<void(UIPanelType, const void*)> openWatcher;

    template <class T, class Data> static void OpenPanel(UIPanelType panelType, const Data& data) {
        if (openWatcher) openWatcher(panelType, &data);
    }
    template <class T> static void OpenPanel(UIPanelType panelType) {
        if (openWatcher) openWatcher(panelType, nullptr);
    }
};

}  // namespace Harrowdale::UI
