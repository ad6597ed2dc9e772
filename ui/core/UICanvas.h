#pragma once
// The layer canvas of one canvas layer, and the UI camera.
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/render/Camera.h"
#include "engine/core/RefJson.h"
#include "ui/binding/AbstractBinding.h"

namespace BrindleUI {

class UICanvas : public vessa::Behaviour {
public:
    enum class PanelMode : int32_t {
        Single = 0,    // opening a panel first closes the layer's other created panels
        Multiple = 1,  // several panels of the layer may be open together
    };

    vessa::Ref<vessa::Canvas> Canvas;
    vessa::Ref<vessa::CanvasScaler> CanvasScaler;
    vessa::Ref<vessa::GraphicRaycaster> GraphicRaycaster;
    vessa::Ref<vessa::CanvasGroup> CanvasGroup;
    CanvasLayer Layer = CanvasLayer::Bottom;
    PanelMode Mode = PanelMode::Single;

    // Fills the four component fields from the object's own components (an authoring step).
    void LoadComponent();
};

class UICamera : public vessa::Behaviour {
public:
    vessa::Ref<vessa::Camera> Camera;
    // Takes the camera of its object, drawn after the scene cameras (an authoring step).
    void Reset();
};

}  // namespace BrindleUI

VESSA_ENUM(BrindleUI::UICanvas::PanelMode, "BrindleUI.UICanvas.PanelMode", (Single, Multiple))
