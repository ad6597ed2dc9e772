#include "engine/canvas/GraphicRaycaster.h"
#include "engine/core/ComponentRegistration.h"

#include "engine/canvas/Graphic.h"

#include <algorithm>

namespace vessa {

namespace {
struct Raycasters {
    std::vector<GraphicRaycaster*> list;
    bool sorted = true;
};
Raycasters& Registered() {
    static Raycasters r;
    return r;
}
}  // namespace

void GraphicRaycaster::Awake() {
    Registered().list.push_back(this);
    Registered().sorted = false;
}

GraphicRaycaster::~GraphicRaycaster() {
    auto& list = Registered().list;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<GraphicRaycaster*>& GraphicRaycaster::All() {
    Raycasters& r = Registered();
    if (!r.sorted) {
        // Instance ids grow with creation, and an object is created before its components.
        std::sort(r.list.begin(), r.list.end(), [](const GraphicRaycaster* a, const GraphicRaycaster* b) {
            uint64_t fa = a->figment().GetInstanceID(), fb = b->figment().GetInstanceID();
            return fa != fb ? fa < fb : a->GetInstanceID() < b->GetInstanceID();
        });
        r.sorted = true;
    }
    return r.list;
}

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

const Camera* GraphicRaycaster::eventCamera() const {
    Canvas* c = canvas();
    return c ? c->eventCamera() : nullptr;
}

void GraphicRaycaster::Raycast(const PointerEventData& e, std::vector<RaycastResult>& results) {
    Canvas* c = canvas();
    if (!c || !c->isActiveAndEnabled() || c->renderOrder() < 0) return;
    const Camera* cam = c->eventCamera();
    Ray ray = RectTransformUtility::ScreenPointToRay(cam, e.position);
    std::vector<RaycastResult> found;
    for (const Ref<Graphic>& ref : c->orderedGraphics()) {
        Graphic* g = ref.get();
        if (!g || !g->raycastTarget() || g->depth() < 0) continue;
        RectTransform& rt = g->rectTransform();
        Vector2 local;
        if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, e.position, cam, local)) continue;
        Rect r = rt.rect();
        Vector4 pad = g->raycastPadding();
        if (local.x < r.xMin() + pad.x || local.x > r.xMax() - pad.z || local.y < r.yMin() + pad.y ||
            local.y > r.yMax() - pad.w)
            continue;
        Vector3 forward = rt.rotation() * Vec3::forward;
        if (ignoreReversedGraphics && glm::dot(ray.direction, forward) <= 0.f) continue;
        Vector3 world;
        RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, e.position, cam, world);
        float distance = glm::dot(world - ray.origin, ray.direction);
        if (cam && distance < 0.f) continue;
        if (!g->Raycast(e.position, cam)) continue;
        RaycastResult hit;
        hit.figment = &g->figment();
        hit.module = this;
        hit.distance = cam ? distance : 0.f;
        hit.depth = g->depth();
        hit.sortingOrder = c->sortingOrder();
        hit.renderOrder = c->renderOrder();
        hit.worldPosition = world;
        hit.screenPosition = e.position;
        found.push_back(hit);
    }
    results.insert(results.end(), found.rbegin(), found.rend());
}

}  // namespace vessa

VESSA_COMPONENT(vessa::GraphicRaycaster, "vessa.GraphicRaycaster", (ignoreReversedGraphics))
