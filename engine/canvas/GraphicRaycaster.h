#pragma once
// Finds the graphics of its canvas under a screen point, front to back.
#include <vector>

#include "engine/canvas/ComponentKinds.h"
#include "engine/canvas/EventData.h"
#include "engine/canvas/Graphic.h"

namespace vessa {

class GraphicRaycaster : public Behaviour {
public:
    bool ignoreReversedGraphics = true;

    Canvas* canvas() const;
    const Camera* eventCamera() const;
    // Appends the hits at the event's position: graphics drawn this update that are raycast
    // targets, contain the point and pass their masks and canvas groups.
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results);

    // Every raycaster that is awake, in the order they woke: the event system asks these rather
    // than searching the scene each frame.
    static const std::vector<GraphicRaycaster*>& All();

    void Awake() override;
    void OnDestroy() override;

private:
    static const Graphic::PlaneHit& PlaneHitOf(Graphic& g, const Ray& ray);
    [[gnu::noinline]] static void CastToPlane(Graphic::PlaneHit& h, const RectTransform& rt, const Ray& ray);
    // The figment's canvas as of the rect tree's count (canvases made and destroyed count).
    canvas_detail::KeptComponent<Canvas> canvas_;
};

}  // namespace vessa
