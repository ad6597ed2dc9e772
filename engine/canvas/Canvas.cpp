#include "engine/canvas/Canvas.h"
#include "engine/core/ComponentRegistration.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <tuple>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/ComponentKinds.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/LayoutGroup.h"
#include "engine/canvas/Mask.h"
#include "engine/core/StableSort.h"

namespace vessa {

namespace {
struct Registry {
    std::vector<Canvas*> canvases;  // creation order
    std::vector<Canvas*> drawOrder;
    // Working lists of an update, kept so that a frame's update allocates nothing.
    std::vector<Canvas*> roots, sorting;
    // What the last full walk found, beside what it read that the rect tree's count does not
    // follow: the roots it started from, the masks' clip rectangles and the canvases' sort keys.
    struct WalkedMask {
        Ref<MaskBase> mask;
        Canvas* canvas;
        Rect clip;
    };
    bool walked = false;
    uint64_t walkedVersion = 0;
    std::vector<Canvas*> walkedRoots;
    std::vector<WalkedMask> walkedMasks;
    std::vector<std::tuple<int, float, int>> walkedKeys;
    bool updating = false;
    int64_t nextIndex = 0;
};
Registry& Reg() {
    static Registry r;
    return r;
}
const int resetHook = Engine::AddHook(Hook::Reset, [] {
    Reg() = Registry{};
    Canvas::ResetUpdateStamp();
});

// The figment's enabled canvases, in component order, without building a list.
template <class F> void ForEachEnabledCanvas(const Figment& f, F&& fn) {
    for (auto& c : f.components()) {
        if (!(canvas_detail::KindsOf(c.get()) & canvas_detail::kCanvas)) continue;
        auto* canvas = static_cast<Canvas*>(c.get());
        if (canvas->enabled()) fn(*canvas);
    }
}
}  // namespace

void Canvas::Awake() {
    RectTransform::Ensure(figment());
    authoredIndex_ = Reg().nextIndex++;
    Reg().canvases.push_back(this);
}

void Canvas::OnDestroy() {
    auto& v = Reg().canvases;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    auto& d = Reg().drawOrder;
    d.erase(std::remove(d.begin(), d.end(), this), d.end());
}

// The rect tree's count follows every enabled canvas made, destroyed, enabled or disabled and
// every new parent of a rect transform; a walk over rect transforms only keeps its answer.
Canvas* Canvas::FindRootAbove() const {
    const uint64_t tree = Transform::rectTreeVersion();
    Canvas* root = nullptr;
    bool keep = transform().isRect();
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        keep = keep && t->isRect();
        ForEachEnabledCanvas(t->figment(), [&](Canvas& c) { root = &c; });
    }
    rootAbove_ = {tree, keep, root};
    return root;
}

Canvas* Canvas::sortingCanvas() {
    for (Transform* t = &transform(); t; t = t->parent()) {
        Canvas* found = nullptr;
        ForEachEnabledCanvas(t->figment(), [&](Canvas& c) {
            if (!found && (c.overrideSorting() || c.isRootCanvas())) found = &c;
        });
        if (found) return found;
    }
    return this;
}

const std::vector<Canvas*>& Canvas::DrawOrder() { return Reg().drawOrder; }

Rect Canvas::ScreenBounds(const std::array<Vector3, 4>& corners) const {
    const Camera* cam = eventCamera();
    Vector2 lo(INFINITY), hi(-INFINITY);
    for (auto& c : corners) {
        Vector2 s = RectTransformUtility::WorldToScreenPoint(cam, c);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

namespace {
// Bit for bit: the same bits give the same placement (signed zeros and NaNs too).
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool SameBits(const Vector2& a, const Vector2& b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }
}  // namespace

// Floats compare bit for bit: the same bits place the same. Asked of every root canvas each
// frame, in PlaceOnScreen only.
[[gnu::always_inline]] inline bool Canvas::Placement::Holds(const Canvas& c, const RectTransform& rt, const CanvasScaler* scaler, const Camera* camera) const {
    if (pose == 0 || rt.poseVersion() != pose || width != Screen::width() || height != Screen::height() ||
        !SameBits(dpi, Screen::dpi()) || scaled != (scaler != nullptr))
        return false;
    if (scaler && (scaleMode != scaler->uiScaleMode || matchMode != scaler->screenMatchMode ||
                   !SameBits(scalerFactor, scaler->scaleFactor) || !SameBits(matchWidthOrHeight, scaler->matchWidthOrHeight) ||
                   !SameBits(defaultSpriteDPI, scaler->defaultSpriteDPI) || !SameBits(referenceResolution, scaler->referenceResolution)))
        return false;
    if (renderMode != c.m_RenderMode || this->camera != camera || !SameBits(planeDistance, c.m_PlaneDistance)) return false;
    if (camera && (cameraPose != camera->transform().poseVersion() || !SameBits(fieldOfView, camera->fieldOfView))) return false;
    return SameBits(scaleFactor, c.scaleFactor_) && SameBits(sizeDelta, rt.sizeDelta()) && SameBits(anchorMin, rt.anchorMin()) &&
           SameBits(anchorMax, rt.anchorMax()) && SameBits(pivot, rt.pivot());
}

void Canvas::Placement::Record(const Canvas& c, const RectTransform& rt, const CanvasScaler* scaler, const Camera* camera) {
    width = Screen::width();
    height = Screen::height();
    dpi = Screen::dpi();
    scaled = scaler != nullptr;
    if (scaler) {
        scaleMode = scaler->uiScaleMode;
        matchMode = scaler->screenMatchMode;
        scalerFactor = scaler->scaleFactor;
        matchWidthOrHeight = scaler->matchWidthOrHeight;
        defaultSpriteDPI = scaler->defaultSpriteDPI;
        referenceResolution = scaler->referenceResolution;
    }
    renderMode = c.m_RenderMode;
    this->camera = camera;
    planeDistance = c.m_PlaneDistance;
    if (camera) {
        cameraPose = camera->transform().poseVersion();
        fieldOfView = camera->fieldOfView;
    }
    scaleFactor = c.scaleFactor_;
    pose = rt.poseVersion();
    sizeDelta = rt.sizeDelta();
    anchorMin = rt.anchorMin();
    anchorMax = rt.anchorMax();
    pivot = rt.pivot();
}

void Canvas::PlaceOnScreen() {
    RectTransform& rt = rectTransform();
    const CanvasScaler* kept = scaler_.Get(*this);
    const CanvasScaler* scaler = kept && kept->enabled() ? kept : nullptr;
    Camera* camera = m_Camera.get();
    if (placed_.Holds(*this, rt, scaler, camera)) return;
    Place(rt, scaler, camera);
    // Reading the pose leaves it cached, so that a move of a parent changes the version too (the
    // placement through a camera reads the camera's rotation, which leaves that one cached).
    rt.rotation();
    rt.localToWorldMatrix();
    placed_.Record(*this, rt, scaler, camera);
}

void Canvas::Place(RectTransform& rt, const CanvasScaler* scaler, Camera* camera) {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (scaler) SetScaleFactor(scaler->ComputeScaleFactor(w, h));
    if (m_RenderMode == RenderMode::WorldSpace) return;
    float sf = scaleFactor_;
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({0, 0});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta({w / sf, h / sf});
    Camera* cam = m_RenderMode == RenderMode::ScreenSpaceCamera ? camera : nullptr;
    if (!cam) {
        rt.SetLocalRotation(Identity());
        rt.SetLocalScale({sf, sf, sf});
        rt.SetPosition({w * 0.5f, h * 0.5f, 0});
        return;
    }
    float unitsPerPixel = 2.f * m_PlaneDistance * std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad) / h;
    float s = unitsPerPixel * sf;
    rt.SetRotation(cam->transform().rotation());
    rt.SetLocalScale({s, s, s});
    rt.SetPosition(cam->transform().position() + cam->transform().forward() * m_PlaneDistance);
}

// The walk that gives every drawn graphic its canvas, depth, alpha and clip rectangle.
struct CanvasUpdater {
    int64_t stamp;
    std::vector<Canvas*>& sorting;
    std::vector<Registry::WalkedMask>* masks;  // null for a nested update

    void Visit(Figment& f, Canvas* sc, float alpha, std::optional<Rect> clip, bool isRoot) {
        using namespace canvas_detail;
        if (!f.activeInHierarchy()) return;
        if (!f.transform().isRect()) sc->plainBelow_ = true;
        uint32_t all = 0;
        for (auto& comp : f.components()) all |= KindsOf(comp.get());
        if (all & kCanvas) {
            auto* c = f.GetComponent<Canvas>();
            if (!c->enabled()) return;
            if (isRoot || c->overrideSorting()) {
                sc = c;
                c->ordered_.clear();
                c->orderStamp_ = stamp;
                c->plainBelow_ = false;
                sorting.push_back(c);
            }
        }
        if (all & (kCanvasGroup | kGraphic | kMask)) {
            for (auto& comp : f.components()) {
                uint32_t k = KindsOf(comp.get());
                if (k & kCanvasGroup) {
                    auto* g = static_cast<CanvasGroup*>(comp.get());
                    if (g->enabled()) alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
                }
            }
            for (auto& comp : f.components()) {
                if (!(KindsOf(comp.get()) & kGraphic)) continue;
                auto* g = static_cast<Graphic*>(comp.get());
                if (!g->isActiveAndEnabled()) continue;
                g->canvas_ = sc;
                g->depth_ = static_cast<int>(sc->ordered_.size());
                g->stamp_ = stamp;
                g->inheritedAlpha_ = alpha;
                g->clipRect_ = clip;
                sc->ordered_.push_back(Ref<Graphic>(g));
            }
            for (auto& comp : f.components()) {
                uint32_t k = KindsOf(comp.get());
                if (!(k & kMask)) continue;
                auto* m = static_cast<MaskBase*>(comp.get());
                if (!m->enabled()) continue;
                if ((k & kMaskShape) && !static_cast<Mask*>(m)->MaskEnabled()) continue;
                Rect r = sc->ScreenBounds(m->rectTransform().GetWorldCorners());
                if (masks) masks->push_back({Ref<MaskBase>(m), sc, r});
                clip = clip ? clip->Intersect(r) : r;
            }
        }
        for (Transform* child : f.transform().children()) Visit(child->figment(), sc, alpha, clip, false);
    }
};

void Canvas::LayOutRoots(std::vector<Canvas*>& roots) {
    roots.clear();
    for (Canvas* c : Reg().canvases)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    LayoutRebuilder::RebuildRoots(roots, [](Canvas& c) { c.PlaceOnScreen(); });
}

void Canvas::UpdateLayouts() {
    Registry& reg = Reg();
    std::vector<Canvas*> nestedRoots;
    const bool nested = reg.updating;
    reg.updating = true;
    LayOutRoots(nested ? nestedRoots : reg.roots);
    reg.updating = nested;
}

namespace {
// Asked of every drawn canvas each frame by the check of the last walk.
[[gnu::always_inline]] inline std::tuple<int, float, int> SortKey(Canvas* c) {
    const Camera* camera = c->rootCanvas()->cameraAsRoot();
    bool overlay = camera == nullptr;
    float camDepth = overlay ? 0.f : camera->depth;
    return std::make_tuple(overlay ? 1 : 0, camDepth, c->sortingOrder());
}

// Whether a walk now would find what the last one found: no change the rect tree counts, the
// same roots, every mask still there with the same clip rectangle, every canvas's sort key the
// same. The graphics then keep their canvas, depth, alpha and clip from that walk.
bool LastWalkHolds(const Registry& reg, const std::vector<Canvas*>& roots) {
    if (!reg.walked || reg.walkedVersion != Transform::rectTreeVersion() || roots != reg.walkedRoots) return false;
    for (const auto& m : reg.walkedMasks) {
        MaskBase* mask = m.mask.get();
        if (!mask || m.canvas->ScreenBounds(mask->rectTransform().GetWorldCorners()) != m.clip) return false;
    }
    if (reg.drawOrder.size() != reg.walkedKeys.size()) return false;
    for (size_t i = 0; i < reg.drawOrder.size(); ++i)
        if (SortKey(reg.drawOrder[i]) != reg.walkedKeys[i]) return false;
    return true;
}
}  // namespace

void Canvas::ForceUpdateCanvases() {
    Registry& reg = Reg();
    // An update started from inside another (a layout callback asking for one) works on lists of
    // its own.
    std::vector<Canvas*> nestedRoots, nestedSorting;
    const bool nested = reg.updating;
    std::vector<Canvas*>& roots = nested ? nestedRoots : reg.roots;
    reg.updating = true;
    LayOutRoots(roots);
    if (!nested && LastWalkHolds(reg, roots)) {
        reg.updating = false;
        return;
    }
    const uint64_t version = Transform::rectTreeVersion();
    CanvasUpdater up{++updateStamp_, nested ? nestedSorting : reg.sorting, nested ? nullptr : &reg.walkedMasks};
    up.sorting.clear();
    if (up.masks) up.masks->clear();
    for (Canvas* c : roots) up.Visit(c->figment(), c, 1.f, std::nullopt, true);
    StableSortInPlace(up.sorting.begin(), up.sorting.end(), [&](Canvas* a, Canvas* b) { return SortKey(a) < SortKey(b); });
    for (size_t i = 0; i < up.sorting.size(); ++i) up.sorting[i]->renderOrder_ = static_cast<int>(i);
    reg.drawOrder.assign(up.sorting.begin(), up.sorting.end());
    if (nested) {
        reg.walked = false;  // the outer update's record no longer describes the graphics
    } else {
        reg.walked = true;
        reg.walkedVersion = version;
        reg.walkedRoots.assign(roots.begin(), roots.end());
        reg.walkedKeys.clear();
        for (Canvas* c : reg.drawOrder) reg.walkedKeys.push_back(SortKey(c));
    }
    reg.updating = nested;
}

}  // namespace vessa

VESSA_COMPONENT(vessa::Canvas, "vessa.Canvas",
                (m_RenderMode, m_PlaneDistance, m_SortingOrder, m_OverrideSorting, m_ReferencePixelsPerUnit))
