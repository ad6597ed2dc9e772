/*
 * Declares the component that owns a scroll view's position, along with two templates that search
 * cell positions for the one nearest a target. A view gives it the allowed range and the cell
 * count through Rebuild, then asks for movement with ScrollTo, SetPosition or JumpToScrollPosition
 * and reads the result from Position. Pointer, drag and wheel events arrive through the handler
 * interfaces, while Update drives Step once per frame. Snapping is split between the two sides:
 * the view supplies a function that turns a scroll position into a SnapResult, so the scroller
 * needs no knowledge of cells.
 */
#pragma once
// The scroll engine under every recycling scroll view: one scroll position inside a range, moved
// by dragging (rubber-band edges), the wheel, inertia, the elastic return, snapping and eased
// scroll-to requests. Every change is reported to one value-changed listener.
#include <cmath>
#include <functional>
#include <utility>

#include "engine/canvas/EventData.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Scrollbar.h"
#include "engine/core/RefJson.h"
#include "ui/scroll/EaseType.h"

namespace BrindleUI {

enum class ScrollDirection : int32_t { Vertical = 0, Horizontal = 1 };
enum class MovementType : int32_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };
enum class MovementDirection : int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };

// SnapIndex is a render index, which keeps counting across the pages of an endless view, and
// DataIndex is the cell in the data: with 10 cells, render index 23 is data index 3. Indices of -1
// mean that no cell was found. Test those rather than SnapPos, because 0 is also a valid position.
struct SnapResult {
    float SnapPos = 0;
    int32_t SnapIndex = -1;
    int32_t DataIndex = -1;
    SnapResult() = default;
    SnapResult(float snapPos, int32_t snapIndex, int32_t dataIndex) : SnapPos(snapPos), SnapIndex(snapIndex), DataIndex(dataIndex) {}
};

// The render index in [from, to] whose content position (`positionOf(index)`) lies nearest
// `target`, the first of equals, with that position.
template <class PositionOf> std::pair<int, float> NearestCell(int from, int to, float target, PositionOf positionOf) {
    // The first index is taken without a check, so positionOf(from) must be valid; when `to` is
    // below `from` the result is still `from`.
    int best = from;
    float bestPos = positionOf(from);
    // A linear scan that does not need positions to increase with the index, and calls positionOf
    // once per index.
    for (int r = from + 1; r <= to; ++r) {
        float pos = positionOf(r);
        if (std::fabs(pos - target) < std::fabs(bestPos - target)) {
            best = r;
            bestPos = pos;
        }
    }
    return {best, bestPos};
}

// Endless views repeat their `count` cells every page of `pageSize`: the scroll position that
// brings the copy of cell `index` nearest the snap point `target` (seen from scroll position
// `current`) onto it.
template <class PositionOf>
float NearestLoopScrollPosition(float current, float target, float pageSize, int index, int count, PositionOf positionOf) {
    // The cast rounds toward zero, so a target of -50 with pages of 300 gives page 0 although it
    // lies in page -1. The search two pages to either side absorbs that.
    int page = pageSize > 0 ? static_cast<int>(target / pageSize) : 0;
    // Adding k * count to the index moves the same cell by k pages. Example: pages of 300, 6
    // cells, index 2 centred at 130, current 650 and target 700 give page 2; the copies lie at
    // 130, 430, 730, 1030 and 1330, 730 is nearest, and the result is 650 + 730 - 700 = 680.
    auto copies = NearestCell(page - 2, page + 2, target, [&](int k) { return positionOf(index + k * count); });
    return current + copies.second - target;
}

class Scroller : public vessa::Behaviour,
                 public vessa::IPointerUpHandler,
                 public vessa::IPointerDownHandler,
                 public vessa::IBeginDragHandler,
                 public vessa::IEndDragHandler,
                 public vessa::IDragHandler,
                 public vessa::IScrollHandler {
public:
    class Snap {
    public:
        bool Enable = false;
        float VelocityThreshold = 10;
        float Duration = 0.3f;
        EaseType Easing = EaseType::OutBounce;
    };

    class AutoScrollState {
    public:
        bool Enable = false;
        bool Elastic = false;
        float Duration = 0;
        BrindleUI::EasingFunction EasingFunction;
        float StartTime = 0;
        float EndPosition = 0;
        std::function<void()> OnComplete;
        // Construction goes through the same Reset as a finished movement, so a field added here
        // needs its idle value set in Reset as well.
        AutoScrollState() { Reset(); }
        void Reset();
        // Runs OnComplete, then resets (a movement started from the callback is cleared too).
        void Complete();
    };

    static const EasingFunction& DefaultEasingFunction();

    // authored
    vessa::Ref<vessa::RectTransform> viewport;
    ScrollDirection scrollDirection = ScrollDirection::Vertical;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    float sensitivity = 1;
    bool inertia = true;
    float decelerationRate = 0.03f;
    Snap snap;
    bool draggable = true;
    vessa::Ref<vessa::Scrollbar> scrollbar;
    // run-time state
    AutoScrollState autoScrollState;
    std::function<void(float)> onValueChanged;
    std::function<void(int)> onSelectionChanged;
    std::function<SnapResult(float)> _calculateSnapPositionFunc;
    std::function<void(float)> _onSnapStart;
    std::function<void(float)> _onSnapEnd;
    vessa::Vector2 beginDragPointerPosition{0, 0};
    float scrollStartPosition = 0;
    float prevPosition = 0;
    float currentPosition = 0;
    // Not a point: x is the lowest scroll position and y the highest. UIGridView supplies 0 to
    // content length minus viewport size, and UIGridViewLoop supplies layout::kLowest to
    // layout::kHighest.
    vessa::Vector2 scrollRange{0, 0};
    int32_t dataCount = 0;
    bool hold = false;
    bool scrolling = false;
    bool dragging = false;
    float velocity = 0;

    // The viewport's extent along the scroll axis, which the views use for alignment and
    // visibility.
    float ViewportSize() const { return scrollDirection == ScrollDirection::Horizontal ? ViewportWidth() : ViewportHeight(); }
    float ViewportHeight() const;
    float ViewportWidth() const;
    vessa::RectTransform* ViewPort() const { return viewport.get(); }
    ScrollDirection GetScrollDirection() const { return scrollDirection; }
    MovementType GetMovementType() const { return movementType; }
    void SetMovementType(MovementType t) { movementType = t; }
    float Elasticity() const { return elasticity; }
    void SetElasticity(float e) { elasticity = e; }
    float ScrollSensitivity() const { return sensitivity; }
    void SetScrollSensitivity(float s) { sensitivity = s; }
    bool Inertia() const { return inertia; }
    void SetInertia(bool on) { inertia = on; }
    float DecelerationRate() const { return decelerationRate; }
    void SetDecelerationRate(float r) { decelerationRate = r; }
    bool Draggable() const { return draggable; }
    void SetDraggable(bool on) { draggable = on; }
    bool SnapEnabled() const { return snap.Enable; }
    // Changes the switch alone; threshold, duration and easing keep their values and are set
    // through `snap`.
    void SetSnapEnabled(bool on) { snap.Enable = on; }
    vessa::Scrollbar* Scrollbar() const { return scrollbar.get(); }
    float Position() const { return currentPosition; }
    // Cancels any movement and moves there at once (not clamped).
    void SetPosition(float value);
    float scrollPositionMin() const { return scrollRange.x; }
    float scrollPositionMax() const { return scrollRange.y; }
    float scrollLength() const { return scrollRange.y - scrollRange.x; }

    // There is one slot, so a second call replaces the earlier listener instead of adding to it.
    void OnValueChanged(std::function<void(float)> callback) { onValueChanged = std::move(callback); }
    void SetCalculateSnapPositionFunc(std::function<SnapResult(float)> func) { _calculateSnapPositionFunc = std::move(func); }
    // Both callbacks are replaced together; passing an empty function for one of them clears it.
    void SetSnapFunc(std::function<void(float)> onSnapStart, std::function<void(float)> onSnapEnd) {
        _onSnapStart = std::move(onSnapStart);
        _onSnapEnd = std::move(onSnapEnd);
    }
    void Rebuild(const vessa::Vector2& range, int32_t count);
    void ScrollTo(float position, float duration, std::function<void()> onComplete = {});
    void ScrollTo(float position, float duration, EaseType easing, std::function<void()> onComplete = {});
    void ScrollTo(float position, float duration, const EasingFunction& easingFunction, std::function<void()> onComplete = {});
    // Same as SetPosition, so the caller must clamp first when the range matters, as
    // UIGridView::JumpTo does.
    void JumpToScrollPosition(float pos) { SetPosition(pos); }
    void UpdatePosition(float position, bool updateScrollbar = true);
    float CalculateOffset(float position) const;
    static float RubberDelta(float overStretching, float viewSize);
    float CalculateMovementAmount(float sourcePosition, float destPosition) const;
    MovementDirection GetMovementDirection(int sourceIndex, int destIndex) const;
    // Reports the index and stores nothing, so repeating an index notifies again. The test is
    // needed because calling an empty std::function throws.
    void UpdateSelection(int index) {
        if (onSelectionChanged) onSelectionChanged(index);
    }

    void OnPointerUp(vessa::PointerEventData& e) override;
    void OnPointerDown(vessa::PointerEventData& e) override;
    void OnBeginDrag(vessa::PointerEventData& e) override;
    void OnEndDrag(vessa::PointerEventData& e) override;
    void OnDrag(vessa::PointerEventData& e) override;
    void OnScroll(vessa::PointerEventData& e) override;

    void Start() override;
    void Update() override;
    // One step of the per-frame work with `dt` unscaled seconds (Update passes the frame's).
    void Step(float dt);

private:
    float Clamp(float p) const;
    // Reads `draggable` at the time of each call, so switching it off during a gesture also turns
    // down the later events that are checked here.
    bool Accepts(const vessa::PointerEventData& e) const {
        return draggable && e.button == vessa::PointerEventData::InputButton::Left;
    }
    int scrollbarListener_ = 0;
};

}  // namespace BrindleUI

// The enumerators are listed again by hand, so a new one has to be added to its list here too.
VESSA_ENUM(BrindleUI::ScrollDirection, "BrindleUI.ScrollDirection", (Vertical, Horizontal))
VESSA_ENUM(BrindleUI::MovementType, "BrindleUI.MovementType", (Unrestricted, Elastic, Clamped))
VESSA_ENUM(BrindleUI::MovementDirection, "BrindleUI.MovementDirection", (Left, Right, Up, Down))
