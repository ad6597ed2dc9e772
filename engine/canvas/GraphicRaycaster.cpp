#include "engine/canvas/GraphicRaycaster.h"
#include "engine/core/ComponentRegistration.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Graphic.h"

namespace vessa {

namespace {
// Bit for bit: the same bits give the same sums (signed zeros and NaNs too).
bool SameBits(const Vector3& a, const Vector3& b) {
    using Bits = std::array<uint32_t, 3>;
    return std::bit_cast<Bits>(a) == std::bit_cast<Bits>(b);
}
bool SameBits(const Vector2& a, const Vector2& b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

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

// Asked of every raycaster each frame, in Raycast only.
[[gnu::always_inline]] inline bool GraphicRaycaster::KeptHitsHold(const Canvas& c, const Vector2& position, Sweep* sweep) const {
    const KeptHits& k = kept_;
    if (!k.kept || k.canvas != &c || k.orderStamp != c.orderStamp() || k.tree != Transform::rectTreeVersion() ||
        k.groups != CanvasGroup::settingsVersion() || k.hitSettings != Graphic::hitSettingsVersion() ||
        k.ignoreReversed != ignoreReversedGraphics || !SameBits(k.position, position))
        return false;
    if (k.plainBelow || k.subtree != k.rect->subtreeStamp() || k.pose != k.rect->poseVersion()) {
        // Something below the canvas changed: the graphics that took rays tell whether it was
        // one of them (their pose versions follow every move above them, the raycast having
        // read their poses, their stamps every change of their rectangles).
        for (const KeptTarget& t : k.targets)
            if (t.pose != t.rect->poseVersion() || t.stamp != t.rect->subtreeStamp()) return false;
    }
    if (!k.rayCast) return true;
    const Camera* cam = c.eventCamera();
    if (cam != k.camera) return false;
    Ray ray;
    if (sweep && sweep->valid && sweep->camera == cam && SameBits(sweep->position, position)) {
        ray = sweep->ray;
    } else {
        ray = RectTransformUtility::ScreenPointToRay(cam, position);
        if (sweep) *sweep = {true, cam, position, ray};
    }
    return SameBits(ray.origin, k.ray.origin) && SameBits(ray.direction, k.ray.direction);
}

void GraphicRaycaster::Raycast(const PointerEventData& e, std::vector<RaycastResult>& results, Sweep* sweep) {
    Canvas* c = canvas();
    if (!c || !c->isActiveAndEnabled() || c->renderOrder() < 0) return;
    if (KeptHitsHold(*c, e.position, sweep)) {
        if (!kept_.hits.empty()) results.insert(results.end(), kept_.hits.begin(), kept_.hits.end());
        return;
    }
    if (sweep) sweep->valid = false;
    // Read before the walk below so that a later change of the pose gives a new version.
    RectTransform& canvasRect = c->rectTransform();
    canvasRect.localToWorldMatrix();
    canvasRect.rotation();
    const uint64_t tree = Transform::rectTreeVersion(), groups = CanvasGroup::settingsVersion();
    const uint64_t hitSettings = Graphic::hitSettingsVersion(), subtree = canvasRect.subtreeStamp(), pose = canvasRect.poseVersion();
    bool keep = true;
    KeptHits& k = kept_;
    k.kept = false;
    k.targets.clear();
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
        // A graphic whose kept verdict refuses every ray hits nowhere it stands.
        if (const CanvasGroup::KeptVerdict& v = g->raycastVerdict_;
            !(v.Holds(tree, groups) && !v.allow && g->isActiveAndEnabled())) {
            const RectTransform& rt = g->rectTransform();
            k.targets.push_back({&rt, rt.poseVersion(), rt.subtreeStamp()});
        }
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
        const bool valid = g->Raycast(e.position, cam);
        // A verdict worked out again each time (a mask above, or a plain transform) leaves the
        // hits to be found again too.
        if (g->isActiveAndEnabled() && !g->raycastVerdict_.Holds(tree, groups)) keep = false;
        if (!valid) continue;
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
    // Kept only when nothing it read changed while it ran (a callback of a mask could).
    k.kept = keep && tree == Transform::rectTreeVersion() && groups == CanvasGroup::settingsVersion() &&
             hitSettings == Graphic::hitSettingsVersion() && subtree == canvasRect.subtreeStamp() && pose == canvasRect.poseVersion();
    if (!k.kept) return;
    k.canvas = c;
    k.rect = &canvasRect;
    k.orderStamp = c->orderStamp();
    k.tree = tree;
    k.groups = groups;
    k.hitSettings = hitSettings;
    k.subtree = subtree;
    k.pose = pose;
    k.plainBelow = c->plainTransformsBelow();
    k.ignoreReversed = ignoreReversedGraphics;
    k.position = e.position;
    k.rayCast = rayCast;
    k.camera = cam;
    k.ray = ray;
    k.hits.assign(results.begin() + static_cast<std::ptrdiff_t>(first), results.end());
}

}  // namespace vessa

VESSA_COMPONENT(vessa::GraphicRaycaster, "vessa.GraphicRaycaster", (ignoreReversedGraphics))
