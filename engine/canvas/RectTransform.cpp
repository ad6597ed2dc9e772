#include "engine/canvas/RectTransform.h"
#include "engine/core/ComponentRegistration.h"

namespace vessa {

RectTransform& RectTransform::SwapIn(Figment& f) {
    return static_cast<RectTransform&>(f.ReplaceTransform(std::make_unique<RectTransform>()));
}

Rect RectTransform::ParentRect() const {
    if (const Transform* p = parent(); p && p->isRect()) return static_cast<const RectTransform*>(p)->rect();
    return {};
}

Vector2 RectTransform::AnchorReference(const Rect& pr) const {
    Vector2 a = m_AnchorMin + (m_AnchorMax - m_AnchorMin) * m_Pivot;
    return pr.min() + pr.size() * a;
}

// A new parent, a parent that became a rect transform and values read from a record all count
// in the rect tree; the setters of the layout values drop the kept rectangle of this transform
// and of every rect below it (rect() takes the kept one).
Rect RectTransform::WorkOutRect() const {
    Rect pr = ParentRect();
    Vector2 size = pr.size() * (m_AnchorMax - m_AnchorMin) + m_SizeDelta;
    rect_ = {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
    rectTree_ = rectTreeVersion();
    rectKept_ = true;
    return rect_;
}

uint64_t RectTransform::StampUp() {
    static uint64_t next = 0;
    const uint64_t stamp = ++next;
    for (Transform* t = this; t; t = t->parent())
        if (t->isRect()) static_cast<RectTransform*>(t)->subtreeStamp_ = stamp;
    return stamp;
}

void RectTransform::Apply(bool childrenToo) {
    // Every change of a size, an anchor or the pivot (or of the parent) applies with the
    // children, before anything reads the rectangles again. One stamp serves the whole change:
    // this transform and those above take it here, those below as they apply.
    if (childrenToo) ApplyTree(StampUp());
    else Place(0);
}

void RectTransform::ApplyTree(uint64_t stamp) {
    rectKept_ = false;
    subtreeStamp_ = stamp;
    Place(stamp);
    for (Transform* c : children())
        if (c->isRect()) static_cast<RectTransform*>(c)->ApplyTree(stamp);
}

void RectTransform::Place(uint64_t stamp) {
    Vector2 ref = AnchorReference(ParentRect());
    Vector3 local{ref.x + m_AnchoredPosition.x, ref.y + m_AnchoredPosition.y, m_AnchoredPosition.z};
    applying_ = true;
    applyStamp_ = stamp;
    if (local != localPosition()) SetLocalPosition(local);
    applying_ = false;
    appliedLocal_ = local;
}

void RectTransform::Refresh() { Apply(true); }

void RectTransform::SetAnchoredPosition3D(const Vector3& p) {
    m_AnchoredPosition = p;
    Apply(false);
}
void RectTransform::SetSizeDelta(const Vector2& s) {
    if (s == m_SizeDelta) return;
    m_SizeDelta = s;
    Apply(true);
}
void RectTransform::SetAnchorMin(const Vector2& a) {
    if (a == m_AnchorMin) return;
    m_AnchorMin = a;
    Apply(true);
}
void RectTransform::SetAnchorMax(const Vector2& a) {
    if (a == m_AnchorMax) return;
    m_AnchorMax = a;
    Apply(true);
}
void RectTransform::SetPivot(const Vector2& p) {
    if (p == m_Pivot) return;
    m_Pivot = p;
    Apply(true);
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - m_SizeDelta * m_Pivot; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + m_SizeDelta * (Vector2(1, 1) - m_Pivot); }
void RectTransform::SetOffsetMin(const Vector2& v) {
    Vector2 off = v - offsetMin();
    m_SizeDelta -= off;
    Vector2 ap = anchoredPosition() + off * (Vector2(1, 1) - m_Pivot);
    m_AnchoredPosition = {ap.x, ap.y, m_AnchoredPosition.z};
    Apply(true);
}
void RectTransform::SetOffsetMax(const Vector2& v) {
    Vector2 off = v - offsetMax();
    m_SizeDelta += off;
    Vector2 ap = anchoredPosition() + off * m_Pivot;
    m_AnchoredPosition = {ap.x, ap.y, m_AnchoredPosition.z};
    Apply(true);
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& c) const {
    Rect r = rect();
    c[0] = {r.xMin(), r.yMin(), 0};
    c[1] = {r.xMin(), r.yMax(), 0};
    c[2] = {r.xMax(), r.yMax(), 0};
    c[3] = {r.xMax(), r.yMin(), 0};
}
void RectTransform::GetWorldCorners(std::array<Vector3, 4>& c) const {
    GetLocalCorners(c);
    Matrix4x4 m = localToWorldMatrix();
    for (auto& p : c) p = Vector3(m * Vector4(p, 1.f));
}
std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> c;
    GetWorldCorners(c);
    return c;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Rect pr = ParentRect();
    float parentSize = i == 0 ? pr.width : pr.height;
    Vector2 sd = m_SizeDelta;
    sd[i] = size - parentSize * (m_AnchorMax[i] - m_AnchorMin[i]);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float a = end ? 1.f : 0.f;
    float position = end ? -inset - size * (1.f - m_Pivot[axis]) : inset + size * m_Pivot[axis];
    // Layout groups place their children this way every frame: the same place again changes
    // nothing, and the walk over the child's own children is skipped.
    if (m_AnchorMin[axis] == a && m_AnchorMax[axis] == a && m_SizeDelta[axis] == size && m_AnchoredPosition[axis] == position)
        return;
    m_AnchorMin[axis] = a;
    m_AnchorMax[axis] = a;
    m_SizeDelta[axis] = size;
    m_AnchoredPosition[axis] = position;
    Apply(true);
}

void RectTransform::OnParentChanged() {
    if (localPosition() != appliedLocal_) {
        // The parent change kept the world position: the anchored position follows from it.
        Vector2 ref = AnchorReference(ParentRect());
        Vector3 lp = localPosition();
        m_AnchoredPosition = {lp.x - ref.x, lp.y - ref.y, lp.z};
    }
    Apply(true);
}

void RectTransform::OnTransformChanged() {
    // A move that Apply makes carries the stamp it already gave this transform and those above.
    if (!applying_ || applyStamp_ == 0 || subtreeStamp_ != applyStamp_) StampUp();
    if (applying_) return;
    Vector3 lp = localPosition();
    if (lp == appliedLocal_) return;
    Vector2 ref = AnchorReference(ParentRect());
    m_AnchoredPosition = {lp.x - ref.x, lp.y - ref.y, lp.z};
    appliedLocal_ = lp;
}

// ---- RectTransformUtility ----------------------------------------------------------------

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, const Vector2& p) {
    if (camera) return camera->ScreenPointToRay(Vector3(p.x, p.y, 0.f));
    return Ray{{p.x, p.y, -100000.f}, {0, 0, 1}};
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& world) {
    if (camera) {
        Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    return {world.x, world.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                               const Camera* camera, Vector3& worldPoint) {
    return RayToWorldPointInRectangle(rect, ScreenPointToRay(camera, screenPoint), worldPoint);
}

bool RectTransformUtility::RayToWorldPointInRectangle(const RectTransform& rect, const Ray& ray, Vector3& worldPoint) {
    Vector3 normal = rect.rotation() * Vec3::back;
    Vector3 origin = rect.position();
    float denom = glm::dot(normal, ray.direction);
    if (std::fabs(denom) < 1e-8f) {
        worldPoint = Vector3(0);
        return false;
    }
    float t = glm::dot(origin - ray.origin, normal) / denom;
    worldPoint = ray.GetPoint(t);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                               const Camera* camera, Vector2& localPoint) {
    return RayToLocalPointInRectangle(rect, ScreenPointToRay(camera, screenPoint), localPoint);
}

bool RectTransformUtility::RayToLocalPointInRectangle(const RectTransform& rect, const Ray& ray, Vector2& localPoint) {
    Vector3 world;
    if (!RayToWorldPointInRectangle(rect, ray, world)) {
        localPoint = Vector2(0);
        return false;
    }
    Vector3 local = rect.InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                         const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    Rect r = rect.rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace vessa

// A record read into the fields (past the setters) counts as a change of the rect tree, so that no
// rectangle kept before it is taken after it.
VESSA_COMPONENT_NOTING_READS(vessa::RectTransform, "vessa.RectTransform",
                             (m_AnchoredPosition, m_SizeDelta, m_AnchorMin, m_AnchorMax, m_Pivot),
                             [] { vessa::Transform::NoteRectTreeChange(); })
