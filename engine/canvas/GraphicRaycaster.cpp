#include "engine/canvas/GraphicRaycaster.h"
#include "engine/core/ComponentRegistration.h"

#include <algorithm>

#include "engine/canvas/Graphic.h"

namespace vessa {

namespace {
std::vector<GraphicRaycaster*>& Woken() {
    static std::vector<GraphicRaycaster*> all;
    return all;
}
const int resetHook = Engine::AddHook(Hook::Reset, [] { Woken().clear(); });
}  // namespace

const std::vector<GraphicRaycaster*>& GraphicRaycaster::All() { return Woken(); }
void GraphicRaycaster::Awake() { Woken().push_back(this); }
void GraphicRaycaster::OnDestroy() { std::erase(Woken(), this); }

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
    // Hits are gathered back to front and handed out front first, in the caller's list.
    const size_t first = results.size();
    for (const Ref<Graphic>& ref : c->orderedGraphics()) {
        Graphic* g = ref.get();
        if (!g || !g->raycastTarget() || g->depth() < 0) continue;
        RectTransform& rt = g->rectTransform();
        Vector2 local;
        if (!RectTransformUtility::RayToLocalPointInRectangle(rt, ray, local)) continue;
        Rect r = rt.rect();
        Vector4 pad = g->raycastPadding();
        if (local.x < r.xMin() + pad.x || local.x > r.xMax() - pad.z || local.y < r.yMin() + pad.y ||
            local.y > r.yMax() - pad.w)
            continue;
        Vector3 forward = rt.rotation() * Vec3::forward;
        if (ignoreReversedGraphics && glm::dot(ray.direction, forward) <= 0.f) continue;
        Vector3 world;
        RectTransformUtility::RayToWorldPointInRectangle(rt, ray, world);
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
        results.push_back(hit);
    }
    std::reverse(results.begin() + static_cast<std::ptrdiff_t>(first), results.end());
}

}  // namespace vessa

VESSA_COMPONENT(vessa::GraphicRaycaster, "vessa.GraphicRaycaster", (ignoreReversedGraphics))
