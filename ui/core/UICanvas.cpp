/*
 * Takes references to components on the same object into the fields of UICanvas and UICamera,
 * which the UI manager later reads to link each canvas to the camera.
 */
#include "ui/core/UICanvas.h"
#include "engine/core/ComponentRegistration.h"

namespace BrindleUI {

void UICanvas::LoadComponent() {
    Canvas = GetComponent<vessa::Canvas>();
    CanvasScaler = GetComponent<vessa::CanvasScaler>();
    GraphicRaycaster = GetComponent<vessa::GraphicRaycaster>();
    CanvasGroup = GetComponent<vessa::CanvasGroup>();
}

void UICamera::Reset() {
    Camera = GetComponent<vessa::Camera>();
    if (Camera) Camera->depth = 80;
}

}  // namespace BrindleUI

VESSA_COMPONENT(BrindleUI::UICanvas, "BrindleUI.UICanvas", (Canvas, CanvasScaler, GraphicRaycaster, CanvasGroup, Layer, Mode))
VESSA_COMPONENT(BrindleUI::UICamera, "BrindleUI.UICamera", (Camera))
