#pragma once
// A development overlay that shows the frame rate in the corner, drawn by the immediate-mode GUI.
#include <mutex>

#include "engine/core/Component.h"
#include "engine/gui/GUI.h"

namespace BrindleUtils {

class FPSRenderer : public vessa::Behaviour {
public:
    static constexpr int FONT_MIN_SIZE = 24;
    static constexpr int FONT_MAX_SIZE = 160;

    double LastFrameTime = 0;  // real seconds since start-up of the last sample
    int FrameCounter = 0;
    float Delay = 1.f;  // sampling period in seconds
    int FrameNum = 0;   // the frame rate shown

    static FPSRenderer& Instance();
    void Build() {}
    // Recomputes style and rectangle from the screen's size.
    void Rebuild();
    const vessa::GUIStyle& style() const { return _style; }
    const vessa::Rect& rect() const { return _rect; }

    void Update() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    vessa::GUIStyle _style;
    vessa::Rect _rect;
};

}  // namespace BrindleUtils
