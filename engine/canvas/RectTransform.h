#pragma once
// The transform of a UI element: a rectangle placed by anchors in its parent's rectangle.
#include "engine/core/Rect.h"
#include <array>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/core/Figment.h"
#include "engine/core/Transform.h"

namespace vessa {


class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform() { isRect_ = true; }

    // The figment's rect transform, swapped in for its plain transform when it has none.
    static RectTransform& Ensure(Figment& f) {
        if (f.transform().isRect()) return static_cast<RectTransform&>(f.transform());
        return SwapIn(f);
    }

    Vector2 anchoredPosition() const { return {m_AnchoredPosition.x, m_AnchoredPosition.y}; }
    void SetAnchoredPosition(const Vector2& p) { SetAnchoredPosition3D({p.x, p.y, m_AnchoredPosition.z}); }
    Vector3 anchoredPosition3D() const { return m_AnchoredPosition; }
    void SetAnchoredPosition3D(const Vector3& p);
    Vector2 sizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(const Vector2& s);
    Vector2 anchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(const Vector2& a);
    Vector2 anchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(const Vector2& a);
    Vector2 pivot() const { return m_Pivot; }
    void SetPivot(const Vector2& p);
    // Corners of the rectangle relative to the anchors' corners.
    Vector2 offsetMin() const;
    void SetOffsetMin(const Vector2& v);
    Vector2 offsetMax() const;
    void SetOffsetMax(const Vector2& v);

    // The rectangle in local space: position is the bottom-left corner relative to the pivot.
    // Kept between calls: a change of the layout values here or above, or of the rect tree,
    // works it out again.
    Rect rect() const {
        if (rectKept_ && rectTree_ == rectTreeVersion()) return rect_;
        return WorkOutRect();
    }
    // Corners in local and in world space: bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(std::array<Vector3, 4>& corners) const;
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;
    std::array<Vector3, 4> GetWorldCorners() const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Recomputes the local position from the layout values and updates the children.
    void Refresh();

    void OnParentChanged() override;
    void OnTransformChanged() override;

    // Moves on with every change of this transform's pose or layout values, or of those of a rect
    // transform below it (through plain transforms too, whose own moves it does not see).
    uint64_t subtreeStamp() const { return subtreeStamp_; }

private:
    template <class> friend struct reflect::Fields;
    static RectTransform& SwapIn(Figment& f);
    Rect ParentRect() const;
    Rect WorkOutRect() const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    void Apply(bool childrenToo);
    // Applies this transform and every rect below it, each taking `stamp`.
    void ApplyTree(uint64_t stamp);
    // Writes the local position the layout values give; `stamp` is the one the change gave this
    // transform and those above (0: none yet).
    void Place(uint64_t stamp);

    Vector3 m_AnchoredPosition{0, 0, 0};
    Vector2 m_SizeDelta{100, 100};
    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector3 appliedLocal_{0, 0, 0};  // the local position this transform last wrote
    bool applying_ = false;
    uint64_t applyStamp_ = 0;  // while applying: the stamp of the change, 0 when not stamped yet
    // The last rect() and the rect tree's count it was worked out under; a change of the sizes,
    // anchors or pivot here or in a parent drops it (Apply with the children).
    mutable Rect rect_{};
    mutable uint64_t rectTree_ = 0;
    mutable bool rectKept_ = false;
    uint64_t subtreeStamp_ = 0;
    // Gives this transform and every rect transform above it a new stamp, and returns it.
    uint64_t StampUp();
};

class RectTransformUtility {
public:
    // Null camera: a screen-space overlay canvas, whose world units are screen pixels.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    // The same through a ray already cast from the screen point (a raycast asks for many rects).
    static bool RayToLocalPointInRectangle(const RectTransform& rect, const Ray& ray, Vector2& localPoint);
    static bool RayToWorldPointInRectangle(const RectTransform& rect, const Ray& ray, Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                             const Camera* camera);
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world);
    static Ray ScreenPointToRay(const Camera* camera, const Vector2& screenPoint);
};

}  // namespace vessa
