/*
 * Declares the scrolling component, its tuning values and the state that lasts between frames.
 * Input handlers set positions and the drag flag, and LateUpdate consumes them together with the
 * velocity. The prev members form a snapshot used both to detect changes and to measure drag
 * speed.
 */
#pragma once
// Moves its content inside a viewport by drag and scroll: elastic or clamped edges, inertia
// after release, and scrollbars kept in step.
#include "engine/canvas/EventData.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Scrollbar.h"
#include "engine/canvas/UIEvent.h"

namespace vessa {

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    // Unrestricted applies no edge correction, Elastic lets content overshoot and springs it back,
    // and Clamped stops it at the edge.
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    // These flags gate drag, wheel and inertia movement, as well as edge correction. Normalized
    // setters ignore them.
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;       // seconds to settle back inside the edges
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed kept after one second
    float scrollSensitivity = 1.f;
    // Raised from LateUpdate with the normalized position, at most once per call, after position
    // or bounds changed.
    UIEvent<Vector2> onValueChanged;

    RectTransform* content() const { return m_Content.get(); }
    // Nothing is recomputed here; bounds follow the new content when UpdateBounds next runs.
    void SetContent(RectTransform* c) { m_Content = c; }
    // The visible area; the scroll rect's own rectangle when none is set.
    RectTransform* viewport() const { return m_Viewport.get(); }
    void SetViewport(RectTransform* v) { m_Viewport = v; }
    RectTransform& viewRect() const;
    Scrollbar* horizontalScrollbar() const { return m_HorizontalScrollbar.get(); }
    void SetHorizontalScrollbar(Scrollbar* s);
    Scrollbar* verticalScrollbar() const { return m_VerticalScrollbar.get(); }
    void SetVerticalScrollbar(Scrollbar* s);

    Vector2 velocity() const { return velocity_; }
    // Takes content units per second. The value is used by LateUpdate once no drag is active.
    void SetVelocity(const Vector2& v) { velocity_ = v; }
    bool dragging() const { return dragging_; }
    // 0 at the left / bottom edge, 1 at the right / top edge.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(const Vector2& p);
    // Not const, because reading it refreshes the cached bounds.
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }
    void StopMovement() { velocity_ = {0, 0}; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class> friend struct reflect::Fields;
    // Axis-aligned box in the view's local space.
    struct Bounds {
        Vector2 min{0, 0}, max{0, 0};
        Vector2 size() const { return max - min; }
        Vector2 center() const { return (min + max) * 0.5f; }
        // Exact comparison, so even a tiny change counts as a change in LateUpdate.
        bool operator==(const Bounds&) const = default;
    };
    void UpdateBounds();
    Vector2 CalculateOffset(const Vector2& delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    void SetNormalized(float v, int axis);
    void UpdateScrollbars(const Vector2& offset);
    static float RubberDelta(float overStretching, float viewSize);

    Ref<RectTransform> m_Content, m_Viewport;
    Ref<Scrollbar> m_HorizontalScrollbar, m_VerticalScrollbar;
    // Ids returned by AddListener, each meaningful only for the bar currently assigned to that
    // axis.
    int hListener_ = 0, vListener_ = 0;
    Vector2 velocity_{0, 0};
    bool dragging_ = false;
    // Cursor in view space and content position at drag start; OnDrag needs both from the same
    // moment.
    Vector2 pointerStartLocalCursor_{0, 0};
    Vector2 contentStartPosition_{0, 0};
    Bounds viewBounds_, contentBounds_, prevViewBounds_, prevContentBounds_;
    Vector2 prevPosition_{0, 0};
    // False until LateUpdate has stored a first snapshot after enabling; until then the prev
    // members aren't compared.
    bool havePrev_ = false;
};

}  // namespace vessa
