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
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) { Raycast(eventData, results, nullptr); }
    // The ray of the last kept check of a sweep over every raycaster, which the next raycaster of
    // the same camera and point takes: between two kept checks nothing runs that could move a
    // camera. A raycast that runs its graphics' filters drops it.
    struct Sweep {
        bool valid = false;
        const Camera* camera = nullptr;
        Vector2 position{0, 0};
        Ray ray;
    };
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results, Sweep* sweep);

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
    // The hits of the last raycast and what they were found under. They hold for the same point
    // (and ray) while the canvas keeps its list from the same walk and neither the rect tree, the
    // groups' flags nor any graphic's target flag or padding change, as long as every graphic the
    // point fell in kept the verdict of the groups above it, and either the canvas's rect
    // transform keeps its pose and subtree stamp (no plain transforms below it) or every graphic
    // that took rays keeps those of its own (but for those whose kept verdict refuses every ray).
    struct KeptTarget {
        const RectTransform* rect;  // kept by the rect tree's count
        uint64_t pose, stamp;
    };
    struct KeptHits {
        bool kept = false;
        const Canvas* canvas = nullptr;
        const RectTransform* rect = nullptr;  // the canvas's, which the rect tree's count keeps
        int64_t orderStamp = 0;
        uint64_t tree = 0, groups = 0, hitSettings = 0, subtree = 0, pose = 0;
        bool plainBelow = false;
        std::vector<KeptTarget> targets;
        bool ignoreReversed = true;
        Vector2 position{0, 0};
        bool rayCast = false;  // the ray below was cast (a graphic took rays)
        const Camera* camera = nullptr;
        Ray ray;
        std::vector<RaycastResult> hits;  // as appended
    };
    KeptHits kept_;
    bool KeptHitsHold(const Canvas& c, const Vector2& position, Sweep* sweep) const;
};

}  // namespace vessa
