/*
 * Keeps one scroll position and moves it by dragging, wheel, scrollbar, inertia, springing back
 * and timed scrolls. Input handlers set the position or the flags, and Step, run once per Update,
 * plays the automatic scroll or the remaining velocity and measures speed while the user is moving
 * the content. New positions go through UpdatePosition, which tells the listener and the
 * scrollbar. autoScrollState holds the running automatic movement; user input and SetPosition
 * cancel it by resetting it.
 */
#include "ui/scroll/Scroller.h"
#include "engine/core/ComponentRegistration.h"

#include <cfloat>
#include <cmath>

#include "engine/core/Time.h"

namespace BrindleUI {

using vessa::Mathf::Approximately;

// Built on first use and kept, so the returned reference stays valid.
const EasingFunction& Scroller::DefaultEasingFunction() {
    static const EasingFunction f = GetEasingFunction(EaseType::OutCubic);
    return f;
}

void Scroller::AutoScrollState::Reset() {
    Enable = false;
    Elastic = false;
    Duration = 0;
    StartTime = 0;
    EndPosition = 0;
    EasingFunction = DefaultEasingFunction();
    OnComplete = nullptr;
}

void Scroller::AutoScrollState::Complete() {
    // The callback is moved out before it is called, because it may reset this state itself, which
    // would otherwise destroy the function while it runs.
    auto done = std::move(OnComplete);
    OnComplete = nullptr;
    if (done) done();
    Reset();
}

float Scroller::ViewportHeight() const { return viewport ? viewport->rect().height : 0.f; }
float Scroller::ViewportWidth() const { return viewport ? viewport->rect().width : 0.f; }

float Scroller::Clamp(float p) const { return vessa::Mathf::Clamp(p, scrollRange.x, scrollRange.y); }

void Scroller::SetPosition(float value) {
    autoScrollState.Reset();
    velocity = 0;
    dragging = false;
    UpdatePosition(value, true);
}

void Scroller::Rebuild(const vessa::Vector2& range, int32_t count) {
    scrollRange = range;
    dataCount = count;
    if (scrollbar) {
        // The handle shows the viewport's share of the whole length: a range of 0 to 900 with a
        // viewport of 300 gives 300 / 1200 = 0.25.
        float denom = scrollRange.y + ViewportSize();
        scrollbar->SetSize(denom == 0 ? 0.f : vessa::Mathf::Clamp01(ViewportSize() / denom));
    }
}

void Scroller::ScrollTo(float position, float duration, std::function<void()> onComplete) {
    ScrollTo(position, duration, DefaultEasingFunction(), std::move(onComplete));
}

void Scroller::ScrollTo(float position, float duration, EaseType easing, std::function<void()> onComplete) {
    ScrollTo(position, duration, GetEasingFunction(easing), std::move(onComplete));
}

// The other overloads end up here. The completion reports the snap end with the position actually
// reached and then calls the caller's function; it holds a Ref, so a scroller that is gone by then
// is skipped.
void Scroller::ScrollTo(float position, float duration, const EasingFunction& easingFunction, std::function<void()> onComplete) {
    vessa::Ref<Scroller> self(this);
    auto completion = [self, onComplete = std::move(onComplete)]() {
        if (Scroller* s = self.get(); s && s->_onSnapEnd) s->_onSnapEnd(s->currentPosition);
        if (onComplete) onComplete();
    };
    // Without a duration there is nothing to animate: the position jumps, and both the start and
    // end callbacks run before this returns.
    if (duration <= 0) {
        SetPosition(Clamp(position));
        if (_onSnapStart) _onSnapStart(position);
        completion();
        return;
    }
    if (_onSnapStart) _onSnapStart(position);
    autoScrollState.Reset();
    autoScrollState.Enable = true;
    autoScrollState.Duration = duration;
    autoScrollState.EasingFunction = easingFunction ? easingFunction : DefaultEasingFunction();
    // Step reads the same unscaled clock, so the scroll keeps its pace when game time is slowed or
    // paused.
    autoScrollState.StartTime = vessa::Time::unscaledTime();
    // With the range 0 to 900 a target of 1000 ends at 900, unless movement is unrestricted.
    autoScrollState.EndPosition = movementType == MovementType::Unrestricted ? position : Clamp(position);
    autoScrollState.OnComplete = std::move(completion);
    velocity = 0;
    // Step interpolates from this fixed start, not from the moving current position. Dragging uses
    // the same field for its own start.
    scrollStartPosition = currentPosition;
}

// updateScrollbar is false when the change came from the scrollbar itself, so its value is not
// written back to it.
void Scroller::UpdatePosition(float position, bool updateScrollbar) {
    if (onValueChanged) {
        currentPosition = position;
        onValueChanged(position);
    }
    // Position 450 in a range of 0 to 900 shows as 0.5. The small floor prevents a division by
    // zero when the content has no room to scroll.
    if (scrollbar && updateScrollbar)
        scrollbar->SetValue(vessa::Mathf::Clamp01(position / std::max(scrollRange.y - scrollRange.x, 0.0001f)));
}

// The correction to add to a position to bring it back into range: with an upper end of 900,
// position 950 gives -50. Unrestricted movement needs none.
float Scroller::CalculateOffset(float position) const {
    if (movementType == MovementType::Unrestricted) return 0;
    if (position < scrollRange.x) return -position;
    if (position > scrollRange.y) return scrollRange.y - position;
    return 0;
}

// Grows ever more slowly with the overstretch and stays below viewSize, so the content resists
// more the further it is pulled. The sign follows the input, and viewSize must not be zero.
float Scroller::RubberDelta(float overStretching, float viewSize) {
    float sign = overStretching >= 0 ? 1.f : -1.f;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

float Scroller::CalculateMovementAmount(float sourcePosition, float destPosition) const {
    if (movementType != MovementType::Unrestricted) destPosition = Clamp(destPosition);
    return destPosition - sourcePosition;
}

// A zero amount counts as Right when horizontal and as Down when vertical.
MovementDirection Scroller::GetMovementDirection(int sourceIndex, int destIndex) const {
    float amount = CalculateMovementAmount(static_cast<float>(sourceIndex), static_cast<float>(destIndex));
    if (scrollDirection == ScrollDirection::Horizontal) return amount <= 0 ? MovementDirection::Right : MovementDirection::Left;
    return amount > 0 ? MovementDirection::Up : MovementDirection::Down;
}

// A press stops any motion at once. The hold flag lasts until a drag begins or the pointer is
// released.
void Scroller::OnPointerDown(vessa::PointerEventData& e) {
    if (!Accepts(e)) return;
    hold = true;
    velocity = 0;
    autoScrollState.Reset();
}

void Scroller::OnPointerUp(vessa::PointerEventData& e) {
    if (!Accepts(e)) return;
    // Snaps only after a press without a drag, since OnBeginDrag clears hold. The press may have
    // stopped the content between two snap positions, so it is settled here.
    if (hold && snap.Enable && _calculateSnapPositionFunc)
        ScrollTo(_calculateSnapPositionFunc(currentPosition).SnapPos, snap.Duration, GetEasingFunction(snap.Easing));
    hold = false;
}

void Scroller::OnBeginDrag(vessa::PointerEventData& e) {
    if (!Accepts(e)) return;
    hold = false;
    vessa::Vector2 local{0, 0};
    if (viewport)
        vessa::RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewport, e.position, e.pressEventCamera(), local);
    // OnDrag measures from this point and this scroll position, so the rounding of single events
    // does not add up.
    beginDragPointerPosition = local;
    scrollStartPosition = currentPosition;
    dragging = true;
    autoScrollState.Reset();
}

void Scroller::OnEndDrag(vessa::PointerEventData& e) {
    if (!Accepts(e)) return;
    // The velocity is left as it is, so Step can carry on with inertia.
    dragging = false;
}

void Scroller::OnDrag(vessa::PointerEventData& e) {
    if (!Accepts(e) || !dragging || !viewport) return;
    vessa::Vector2 local{0, 0};
    if (!vessa::RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewport, e.position, e.pressEventCamera(), local))
        return;
    vessa::Vector2 d = local - beginDragPointerPosition;
    // Dragging left or up raises the position.
    float pointerDelta = scrollDirection == ScrollDirection::Horizontal ? -d.x : d.y;
    float size = ViewportSize();
    float position = scrollStartPosition + (size != 0 ? pointerDelta / size * sensitivity * size : 0.f);
    // The offset first pulls the position to the edge, then the elastic type gives part of the
    // stretch back. With an upper end of 900, sensitivity 1 and a viewport of 200, position 1000
    // goes to 900 and then out to about 943.
    float offset = CalculateOffset(position);
    position += offset;
    if (movementType == MovementType::Elastic && offset != 0) position -= RubberDelta(offset, sensitivity * size);
    UpdatePosition(position, true);
}

void Scroller::OnScroll(vessa::PointerEventData& e) {
    if (!draggable) return;
    vessa::Vector2 delta2 = e.scrollDelta;
    delta2.y = -delta2.y;
    float delta;
    // The larger of the two wheel axes counts, so a wheel with one axis scrolls either direction:
    // a scrollDelta of (1, 3) gives 3.
    if (scrollDirection == ScrollDirection::Vertical)
        delta = std::fabs(delta2.x) > std::fabs(delta2.y) ? delta2.x : -delta2.y;
    else
        delta = std::fabs(delta2.y) > std::fabs(delta2.x) ? -delta2.y : delta2.x;
    if (e.IsScrolling()) scrolling = true;
    float size = ViewportSize();
    float position = currentPosition + (size != 0 ? delta / size * sensitivity * size : 0.f);
    // Only the clamped type is held at the edge here; an elastic position may go past it and is
    // brought back by Step.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position);
    // A running automatic scroll would overwrite the wheel's position in the next Step.
    if (autoScrollState.Enable) autoScrollState.Reset();
    UpdatePosition(position, true);
}

void Scroller::Start() {
    // The stored listener keeps a second Start from subscribing again.
    if (scrollbar && !scrollbarListener_) {
        vessa::Ref<Scroller> self(this);
        scrollbarListener_ = scrollbar->onValueChanged.AddListener([self](float v) {
            if (Scroller* s = self.get()) s->UpdatePosition(v * (s->scrollRange.y - s->scrollRange.x), false);
        });
    }
}

void Scroller::Update() { Step(vessa::Time::unscaledDeltaTime()); }

void Scroller::Step(float dt) {
    // The speed measurement below divides by dt, so a step without time is skipped.
    if (dt <= 0) return;
    float offset = CalculateOffset(currentPosition);
    if (autoScrollState.Enable) {
        float position;
        if (autoScrollState.Elastic) {
            // The spring heads for the nearest valid position and keeps its speed in velocity
            // between steps. Once it is almost still, the position is clamped and the movement
            // ends.
            position = vessa::Mathf::SmoothDamp(currentPosition, currentPosition + offset, velocity, elasticity, dt);
            if (std::fabs(velocity) < 0.01f) {
                position = Clamp(position);
                velocity = 0;
                autoScrollState.Complete();
            }
        } else {
            float now = vessa::Time::unscaledTime();
            // Progress comes from the clock and not from summed steps: 0.2 s into a 0.5 s scroll,
            // t is 0.4, and a linear curve from 100 to 300 stands at 180.
            float t = vessa::Mathf::Clamp01((now - autoScrollState.StartTime) / std::max(autoScrollState.Duration, FLT_MIN));
            position = scrollStartPosition + (autoScrollState.EndPosition - scrollStartPosition) * autoScrollState.EasingFunction(t);
            if (Approximately(t, 1.f)) autoScrollState.Complete();
        }
        UpdatePosition(position, true);
    } else if (!(dragging || scrolling) && (!Approximately(offset, 0.f) || !Approximately(velocity, 0.f))) {
        float position = currentPosition;
        if (movementType == MovementType::Elastic && !Approximately(offset, 0.f)) {
            autoScrollState.Reset();
            autoScrollState.Enable = true;
            autoScrollState.Elastic = true;
            // ScrollTo resets the state set just above, so with snapping on, a timed scroll takes
            // the place of the spring.
            if (snap.Enable && _calculateSnapPositionFunc)
                ScrollTo(_calculateSnapPositionFunc(currentPosition).SnapPos, snap.Duration, GetEasingFunction(snap.Easing));
        } else if (inertia) {
            // Raising the rate to dt makes the slowdown independent of the frame rate: a rate of
            // 0.5 halves the speed each second, however many steps that takes. Decay alone would
            // never reach zero, hence the cut-off below.
            velocity *= std::pow(decelerationRate, dt);
            if (std::fabs(velocity) < 0.001f) velocity = 0;
            position += velocity * dt;
            // Once the glide is slow enough, the snap takes over. ScrollTo clears the velocity, so
            // the position worked out above is not applied.
            if (snap.Enable && std::fabs(velocity) < snap.VelocityThreshold && _calculateSnapPositionFunc)
                ScrollTo(_calculateSnapPositionFunc(currentPosition).SnapPos, snap.Duration, GetEasingFunction(snap.Easing));
        } else {
            velocity = 0;
        }
        if (!Approximately(velocity, 0.f)) {
            // Clamped content stops dead at an end instead of pushing against it.
            if (movementType == MovementType::Clamped) {
                position += CalculateOffset(position);
                if (Approximately(position, scrollRange.x) || Approximately(position, scrollRange.y)) velocity = 0;
            }
            UpdatePosition(position, true);
        }
    }
    if (!autoScrollState.Enable && (dragging || scrolling) && inertia) {
        // Speed is measured only while the user moves the content, and blended in to smooth out
        // jerky events: at dt 0.02 a fifth of the difference is taken, so 0 moves to 20 when 100
        // is measured.
        float newVelocity = (currentPosition - prevPosition) / dt;
        velocity = vessa::Mathf::Lerp(velocity, newVelocity, dt * 10);
    }
    // Stored after the measurement above, which needs the position of the previous step.
    prevPosition = currentPosition;
    // A wheel event counts for one step only, as there is no event for its end.
    scrolling = false;
}

}  // namespace BrindleUI

VESSA_FIELDS(BrindleUI::Scroller::Snap, (Enable, VelocityThreshold, Duration, Easing))
VESSA_COMPONENT(BrindleUI::Scroller, "BrindleUI.Scroller",
                (viewport, scrollDirection, movementType, elasticity, sensitivity, inertia, decelerationRate, snap,
                 draggable, scrollbar))
