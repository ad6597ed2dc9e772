#pragma once
// Finds the graphics of its canvas under a screen point, front to back.
#include <vector>

#include "engine/canvas/EventData.h"

namespace vessa {

class Canvas;

class GraphicRaycaster : public Behaviour {
public:
    ~GraphicRaycaster() override;
    void Awake() override;
    bool ignoreReversedGraphics = true;

    // Every raycaster that has woken, in the order of their objects' creation (then of their own),
    // as a search of the objects would list them; the event system asks these instead of
    // searching every object for them each time.
    static const std::vector<GraphicRaycaster*>& All();

    Canvas* canvas() const;
    const Camera* eventCamera() const;
    // Appends the hits at the event's position: graphics drawn this update that are raycast
    // targets, contain the point and pass their masks and canvas groups.
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results);
};

}  // namespace vessa
