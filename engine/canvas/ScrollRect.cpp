/*
 * Moves a content rectangle within a view and keeps scrollbars in step. Pointer handlers and
 * SetNormalized change the content's anchored position; LateUpdate then adds spring and inertia
 * and publishes what changed. The shared state is a pair of bounds in view space, which
 * UpdateBounds has to refresh before CalculateOffset or the normalized positions can be trusted.
 * Scrollbar changes come back through listeners into SetNormalized, while updates to the bars are
 * sent without notification so the two sides don't call each other in a loop.
 */
#include "engine/canvas/ScrollRect.h"
#include "engine/core/ComponentRegistration.h"

#include "engine/core/Time.h"

namespace vessa {

RectTransform& ScrollRect::viewRect() const {
    if (RectTransform* v = m_Viewport.get()) return *v;
    return RectTransform::Ensure(figment());
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* s) {
    // The listener id belongs to the old bar, so it is removed there before the member is
    // replaced. Otherwise the old bar would go on scrolling this content.
    if (Scrollbar* old = m_HorizontalScrollbar.get()) old->onValueChanged.RemoveListener(hListener_);
    m_HorizontalScrollbar = s;
    if (s) {
        // The callback holds a Ref and tests it on each call, because the bar's event may outlive
        // this scroll rect.
        Ref<ScrollRect> self(this);
        hListener_ = s->onValueChanged.AddListener([self](float v) {
            if (self) self->SetNormalized(v, 0);
        });
    }
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* s) {
    if (Scrollbar* old = m_VerticalScrollbar.get()) old->onValueChanged.RemoveListener(vListener_);
    m_VerticalScrollbar = s;
    if (s) {
        Ref<ScrollRect> self(this);
        vListener_ = s->onValueChanged.AddListener([self](float v) {
            if (self) self->SetNormalized(v, 1);
        });
    }
}

// Forgetting the previous frame makes the next LateUpdate refresh the bars without raising
// onValueChanged.
void ScrollRect::OnEnable() { havePrev_ = false; }
void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {0, 0};
}

// Recomputes both bounds in the view's local space. With no content, the content bounds collapse
// to zero.
void ScrollRect::UpdateBounds() {
    RectTransform& view = viewRect();
    Rect vr = view.rect();
    viewBounds_ = {vr.min(), vr.max()};
    RectTransform* c = m_Content.get();
    if (!c) {
        contentBounds_ = {};
        return;
    }
    Matrix4x4 toView = view.worldToLocalMatrix() * c->localToWorldMatrix();
    std::array<Vector3, 4> corners;
    c->GetLocalCorners(corners);
    // Inverted infinities let the first corner set both limits. Four corners are transformed
    // because a rotated content needs the box around all of them.
    Vector2 lo(INFINITY), hi(-INFINITY);
    for (auto& p : corners) {
        Vector3 q = Vector3(toView * Vector4(p, 1.f));
        lo = glm::min(lo, Vector2(q));
        hi = glm::max(hi, Vector2(q));
    }
    contentBounds_ = {lo, hi};
    // Content smaller than the view behaves as if it filled the view, spread around its pivot.
    Vector2 excess = viewBounds_.size() - contentBounds_.size();
    // With a view of 0..100, content of 0..60 and pivot 0.5, the excess is 40 and the bounds
    // become -20..80. With pivot 0 they become 0..100. After this the content is at least as large
    // as the view on both axes, which CalculateOffset relies on.
    Vector2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a)
        if (excess[a] > 0) {
            contentBounds_.min[a] -= excess[a] * pivot[a];
            contentBounds_.max[a] += excess[a] * (1.f - pivot[a]);
        }
}

// Returns the correction that closes any gap between content and view edges after moving by delta.
// With a view of 0..100, content of -50..150 and delta 70, the left edge lands at 20, so the
// offset is -20. A disabled axis gets no correction.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset{0, 0};
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 mn = contentBounds_.min + delta, mx = contentBounds_.max + delta;
    if (horizontal) {
        if (mn.x > viewBounds_.min.x) offset.x = viewBounds_.min.x - mn.x;
        else if (mx.x < viewBounds_.max.x) offset.x = viewBounds_.max.x - mx.x;
    }
    if (vertical) {
        if (mx.y < viewBounds_.max.y) offset.y = viewBounds_.max.y - mx.y;
        else if (mn.y > viewBounds_.min.y) offset.y = viewBounds_.min.y - mn.y;
    }
    return offset;
}

// Damps an overshoot so that it grows ever more slowly and stays below viewSize. For over 100 and
// viewSize 200: 100 * 0.55 / 200 + 1 = 1.275, and (1 - 1 / 1.275) * 200 is about 43. The sign
// follows over.
float ScrollRect::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1.f - 1.f / (std::fabs(over) * 0.55f / viewSize + 1.f)) * viewSize * Mathf::Sign(over);
}

// Locked axes keep their current coordinate here, so callers may pass a full 2D position. Bounds
// are refreshed only after a real move.
void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = m_Content.get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p != cur) {
        c->SetAnchoredPosition(p);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {0, 0}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !m_Content) return;
    UpdateBounds();
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(), pointerStartLocalCursor_);
    // Cursor and content positions are captured together; OnDrag measures from this pair instead
    // of adding up small steps, so errors don't accumulate.
    contentStartPosition_ = m_Content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDrag(PointerEventData& e) {
    // Drag events count only after OnBeginDrag. OnDisable clears the flag, so a drag cut off that
    // way needs a new begin.
    if (!dragging_ || !isActiveAndEnabled() || !m_Content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(), local)) return;
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
    // The position is first pulled fully back to the edge. In elastic mode a damped part of the
    // overshoot is then given back: 100 units past the edge of a 200 unit view gives offset -100,
    // and subtracting RubberDelta(-100) leaves the content about 43 units out.
    Vector2 offset = CalculateOffset(position - m_Content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        Vector2 viewSize = viewBounds_.size();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !m_Content) return;
    UpdateBounds();
    Vector2 delta = e.scrollDelta;
    delta.y *= -1.f;  // wheel up shows what lies above
    // With one free axis, the stronger wheel component drives it, so a vertical wheel also scrolls
    // a horizontal list.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = m_Content->anchoredPosition() + delta * scrollSensitivity;
    // Only clamped mode is corrected here. Elastic content may pass the edge and is drawn back by
    // LateUpdate.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - m_Content->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = m_Content.get();
    if (!c) return;
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({0, 0});
    // The dt test also guards the velocity division further down. While dragging, the pointer owns
    // the position, so neither spring nor inertia runs.
    if (!dragging_ && (offset != Vector2(0) || velocity_ != Vector2(0)) && dt > 0) {
        Vector2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            // The spring is chosen per axis and works even with inertia off; the other axis can
            // coast meanwhile.
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                float speed = velocity_[a];
                position[a] = Mathf::SmoothDamp(c->anchoredPosition()[a], c->anchoredPosition()[a] + offset[a], speed,
                                                std::max(elasticity, 0.0001f), dt);
                if (std::fabs(speed) < 1) speed = 0;
                velocity_[a] = speed;
            } else if (inertia) {
                // The decay is independent of frame rate. At rate 0.135 a speed of 1000 falls to
                // about 367 after half a second, whether in one step or many.
                velocity_[a] *= std::pow(decelerationRate, dt);
                // Exponential decay never reaches zero by itself, so speeds below 1 unit per
                // second are cut off to let the content rest.
                if (std::fabs(velocity_[a]) < 1) velocity_[a] = 0;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            offset = CalculateOffset(position - c->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        // Blends drag speed over several frames so one jerky frame doesn't decide the throw. At dt
        // 0.02 the new speed weighs 0.2; from 0.1 upwards it replaces the old one. It must run
        // before prevPosition_ is overwritten below.
        velocity_ = glm::mix(velocity_, newVelocity, std::min(1.f, dt * 10.f));
    }
    // Comparing with stored values also catches moves and resizes made from outside this class.
    if (!havePrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ || c->anchoredPosition() != prevPosition_) {
        UpdateScrollbars(offset);
        if (havePrev_) onValueChanged.Invoke(normalizedPosition());
        prevPosition_ = c->anchoredPosition();
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        havePrev_ = true;
    }
}

void ScrollRect::UpdateScrollbars(const Vector2& offset) {
    Vector2 n = normalizedPosition();
    for (int a = 0; a < 2; ++a) {
        Scrollbar* bar = a == 0 ? m_HorizontalScrollbar.get() : m_VerticalScrollbar.get();
        if (!bar) continue;
        // The handle shrinks while the content is pulled past an edge: view 100 and content 400
        // give 0.25, and an offset of 40 gives 60 / 400 = 0.15.
        float size = contentBounds_.size()[a] > 0
                         ? Mathf::Clamp01((viewBounds_.size()[a] - std::fabs(offset[a])) / contentBounds_.size()[a])
                         : 1.f;
        bar->SetSize(size);
        bar->SetValueWithoutNotify(n[a]);
    }
}

Vector2 ScrollRect::normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
void ScrollRect::SetNormalizedPosition(const Vector2& p) {
    SetNormalized(p.x, 0);
    SetNormalized(p.y, 1);
}

float ScrollRect::horizontalNormalizedPosition() {
    UpdateBounds();
    float hidden = contentBounds_.size().x - viewBounds_.size().x;
    // With nothing hidden there is no range to divide by, so the result is just 0 or 1.
    if (hidden <= 1e-4f) return viewBounds_.min.x > contentBounds_.min.x ? 1.f : 0.f;
    // With a view of 0..100 and content of -50..250, 200 units are hidden and the result is 50 /
    // 200 = 0.25.
    return (viewBounds_.min.x - contentBounds_.min.x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() {
    UpdateBounds();
    float hidden = contentBounds_.size().y - viewBounds_.size().y;
    if (hidden <= 1e-4f) return viewBounds_.min.y > contentBounds_.min.y ? 1.f : 0.f;
    return (viewBounds_.min.y - contentBounds_.min.y) / hidden;
}

// Inverse of the normalized getters. For view 0..100, 200 hidden units and v 0.25, the content's
// lower edge must sit at -50. It writes the position directly, so the horizontal and vertical
// flags don't block it, and v isn't clamped.
void ScrollRect::SetNormalized(float v, int axis) {
    RectTransform* c = m_Content.get();
    if (!c) return;
    UpdateBounds();
    float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    float targetMin = viewBounds_.min[axis] - v * hidden;
    Vector2 ap = c->anchoredPosition();
    float moved = ap[axis] + targetMin - contentBounds_.min[axis];
    // Tiny differences are ignored, so rounding noise doesn't kill the current velocity.
    if (std::fabs(moved - ap[axis]) > 0.01f) {
        ap[axis] = moved;
        c->SetAnchoredPosition(ap);
        velocity_[axis] = 0;
        UpdateBounds();
    }
}

}  // namespace vessa

VESSA_COMPONENT(vessa::ScrollRect, "vessa.ScrollRect",
                (horizontal, vertical, movementType, elasticity, inertia, decelerationRate, scrollSensitivity))
