#include "engine/canvas/GraphicRaycaster.h"
#include "engine/core/ComponentRegistration.h"

#include <algorithm>
#include <cstring>

#include "engine/canvas/Graphic.h"

namespace vessa {

namespace {
// Bit for bit: the same bits give the same sums (signed zeros and NaNs too).
bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }

std::vector<GraphicRaycaster*>& Woken() {
    static std::vector<GraphicRaycaster*> all;
    return all;
}
const int resetHook = Engine::AddHook(Hook::Reset, [] { Woken().clear(); });
}  // namespace

const std::vector<GraphicRaycaster*>& GraphicRaycaster::All() { return Woken(); }
void GraphicRaycaster::Awake() { Woken().push_back(this); }
void GraphicRaycaster::OnDestroy() { std::erase(Woken(), this); }

Canvas* GraphicRaycaster::canvas() const {
    return canvas_.Get(*this);
}

const Camera* GraphicRaycaster::eventCamera() const {
    Canvas* c = canvas();
    return c ? c->eventCamera() : nullptr;
}

void GraphicRaycaster::CastToPlane(Graphic::PlaneHit& h, const RectTransform& rt, const Ray& ray) {
    h.ray = ray;
    h.onPlane = RectTransformUtility::RayToLocalPointInRectangle(rt, ray, h.local);
    if (h.onPlane) {
        h.facing = glm::dot(ray.direction, rt.rotation() * Vec3::forward);
        RectTransformUtility::RayToWorldPointInRectangle(rt, ray, h.world);
    }
    h.pose = rt.poseVersion();
}

inline const Graphic::PlaneHit& GraphicRaycaster::PlaneHitOf(Graphic& g, const Ray& ray) {
    Graphic::PlaneHit& h = g.planeHit_;
    const RectTransform& rt = g.rectTransform();
    // The version of the pose the world matrix and rotation were read under: the reads leave
    // them cached, so a change of this transform or of one above gives a new version.
    if (h.pose != rt.poseVersion() || !SameBits(h.ray.origin, ray.origin) || !SameBits(h.ray.direction, ray.direction))
        CastToPlane(h, rt, ray);
    return h;
}

void GraphicRaycaster::Raycast(const PointerEventData& e, std::vector<RaycastResult>& results) {
    Canvas* c = canvas();
    if (!c || !c->isActiveAndEnabled() || c->renderOrder() < 0) return;
    const Camera* cam = nullptr;
    Ray ray;
    bool rayCast = false;  // cast at the first graphic that takes rays
    // Hits are gathered back to front and handed out front first, in the caller's list.
    const size_t first = results.size();
    for (const Ref<Graphic>& ref : c->orderedGraphics()) {
        Graphic* g = ref.get();
        if (!g || !g->raycastTarget() || g->depth() < 0) continue;
        if (!rayCast) {
            cam = c->eventCamera();
            ray = RectTransformUtility::ScreenPointToRay(cam, e.position);
            rayCast = true;
        }
        const Graphic::PlaneHit& h = PlaneHitOf(*g, ray);
        if (!h.onPlane) continue;
        const Vector2 local = h.local;
        Rect r = g->rectTransform().rect();
        Vector4 pad = g->raycastPadding();
        if (local.x < r.xMin() + pad.x || local.x > r.xMax() - pad.z || local.y < r.yMin() + pad.y ||
            local.y > r.yMax() - pad.w)
            continue;
        if (ignoreReversedGraphics && h.facing <= 0.f) continue;
        const Vector3 world = h.world;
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
