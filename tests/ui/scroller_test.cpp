// The scroller on a stepped clock: drag with rubber-band edges, the wheel, inertia, the elastic
// return, snapping, eased scroll-to and the scrollbar.
#include <cmath>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/testing/UIDriver.h"
#include "tests/ui/TestSupport.h"
#include "ui/scroll/Scroller.h"

using namespace BrindleUI;

namespace {
// A 100 x 500 viewport at the centre of an overlay canvas, its scroller over (0, 1000).
struct ScrollerWorld {
    // The order of these members matters: the canvas needs the world, the view needs the canvas,
    // and Make() adds the scroller to the view.
    vessa::testing::World world;
    vessa::Canvas& canvas = vessa::testing::CreateCanvas();
    vessa::Figment& view = vessa::testing::CreateUIObject("Viewport", canvas.transform(), {100, 500});
    Scroller& scroller = Make();
    std::vector<float> changes;
    int snapStarts = 0, snapEnds = 0;
    float lastSnapStart = NAN, lastSnapEnd = NAN;

    Scroller& Make() {
        auto& s = view.AddComponent<Scroller>();
        s.viewport = &vessa::RectTransform::Ensure(view);
        // The listener does more than record: a scroller without one drops its positions, as the
        // last test of this group shows.
        s.OnValueChanged([this](float p) { changes.push_back(p); });
        s.SetSnapFunc([this](float p) { ++snapStarts, lastSnapStart = p; }, [this](float p) { ++snapEnds, lastSnapEnd = p; });
        s.Rebuild({0, 1000}, 10);
        vessa::Canvas::ForceUpdateCanvases();
        return s;
    }
    vessa::Vector2 Centre() const { return {vessa::Screen::width() * 0.5f, vessa::Screen::height() * 0.5f}; }
    vessa::PointerEventData Event(vessa::Vector2 offset = {0, 0}) const {
        vessa::PointerEventData e;
        e.position = Centre() + offset;
        return e;
    }
    // Press, begin a drag and move by `delta` in `steps` frames; the pointer stays down.
    void DragBy(vessa::Vector2 delta, int steps = 1) {
        auto e = Event();
        scroller.OnPointerDown(e);
        scroller.OnBeginDrag(e);
        for (int i = 1; i <= steps; ++i) {
            // Each event carries the whole offset so far and not an increment: a delta of 200 in 4
            // steps gives 50, 100, 150 and 200.
            auto m = Event(delta * (static_cast<float>(i) / static_cast<float>(steps)));
            scroller.OnDrag(m);
            // One frame passes per move, so the scroller can derive a velocity from the drag.
            world.Step();
        }
    }
    void Release() {
        auto e = Event();
        scroller.OnEndDrag(e);
        scroller.OnPointerUp(e);
    }
    void UseNearestHundredSnap() {
        scroller.SetSnapEnabled(true);
        // Snaps to the nearest multiple of 100 and uses that multiple as both indices: 140 gives
        // round(1.4) = 1, so position 100 and index 1. It does not limit the target to the scroll
        // range; the scroller has to do that.
        scroller.SetCalculateSnapPositionFunc([](float p) {
            float target = std::round(p / 100.f) * 100.f;
            return SnapResult(target, static_cast<int>(target / 100), static_cast<int>(target / 100));
        });
    }
};
}  // namespace

TEST(Scroller, DragPastTheStartStretchesLikeARubberBand) {
    struct Case {
        float pull;
        // Both values fit d * (1 - 1 / (x * 0.55 / d + 1)) with the viewport length d = 500: a
        // pull of 100 gives 500 * (1 - 1 / 1.11) = 49.55. Five times the pull moves the content
        // less than four times as far.
        float shown;
    } cases[] = {{100, -49.55f}, {500, -177.42f}};
    for (auto& c : cases) {
        ScrollerWorld w;
        // A negative y drags downwards, which pulls the content back past its start, so the
        // position becomes negative.
        w.DragBy({0, -c.pull});
        EXPECT_NEAR(w.scroller.Position(), c.shown, 0.01f) << c.pull;
    }
    ScrollerWorld w;
    w.DragBy({0, 240});  // the content follows the finger: up moves forward
    EXPECT_NEAR(w.scroller.Position(), 240.f, 1e-3f);
}

TEST(Scroller, ReleasedPastTheEdgeSpringsBackWithinTheSmoothingTime) {
    ScrollerWorld w;
    // With inertia off, what moves the content after the release is the elastic return alone.
    w.scroller.SetInertia(false);
    w.DragBy({0, -100});
    w.Release();
    float previous = w.scroller.Position();
    // The frame limit turns a return that stalls into a failed check below instead of an endless
    // loop.
    for (int i = 0; i < 60 && w.scroller.Position() != 0.f; ++i) {
        w.world.Step();
        EXPECT_GE(w.scroller.Position(), previous);  // never overshoots back past
        previous = w.scroller.Position();
    }
    // Compared exactly: the return has to land on the edge, not merely come close, and then switch
    // itself off.
    EXPECT_EQ(w.scroller.Position(), 0.f);
    EXPECT_EQ(w.scroller.velocity, 0.f);
    EXPECT_FALSE(w.scroller.autoScrollState.Enable);
    // A smaller range leaves the position where it was; the scroller then springs back.
    w.scroller.JumpToScrollPosition(900);
    w.scroller.Rebuild({0, 400}, 5);
    EXPECT_EQ(w.scroller.Position(), 900.f);
    w.world.Step(60);
    EXPECT_EQ(w.scroller.Position(), 400.f);
}

TEST(Scroller, AFlingCoastsAndDeceleratesPerFrame) {
    ScrollerWorld w;
    w.DragBy({0, 200}, 4);
    float v0 = w.scroller.velocity;
    // The raw speed would be 50 * 60 = 3000 units a second, but smoothing makes the measured value
    // lag behind, so the test asks only for a lower bound.
    ASSERT_GT(v0, 1000.f);  // 50 units a frame at 60 frames a second, smoothed
    w.Release();
    float p0 = w.scroller.Position();
    w.world.Step();
    float dt = 1.f / 60.f;
    // The velocity keeps 0.03 of itself per second, which is a factor of about 0.943 for a frame
    // of 1/60 s. The position check below uses v1, so the velocity is reduced before the content
    // moves.
    float v1 = v0 * std::pow(0.03f, dt);
    EXPECT_NEAR(w.scroller.velocity, v1, 1e-2f);
    EXPECT_NEAR(w.scroller.Position(), p0 + v1 * dt, 1e-3f);
    w.world.Step(600);
    // Ten seconds of decay alone would leave a tiny remainder, so an exact zero means that the
    // scroller ends the motion itself.
    EXPECT_EQ(w.scroller.velocity, 0.f);
    // A press stops the coasting at once.
    ScrollerWorld w2;
    w2.DragBy({0, 200}, 4);
    w2.Release();
    auto e = w2.Event();
    w2.scroller.OnPointerDown(e);
    float held = w2.scroller.Position();
    w2.world.Step(5);
    EXPECT_EQ(w2.scroller.Position(), held);
}

TEST(Scroller, ClampedNeverLeavesTheRange) {
    ScrollerWorld w;
    w.scroller.SetMovementType(MovementType::Clamped);
    w.DragBy({0, -300});
    EXPECT_EQ(w.scroller.Position(), 0.f);
    w.Release();
    auto wheel = w.Event();
    wheel.scrollDelta = {0, -50};  // back past the start
    w.scroller.OnScroll(wheel);
    EXPECT_EQ(w.scroller.Position(), 0.f);
    w.world.Step();
    w.scroller.JumpToScrollPosition(990);
    // One frame at this speed covers about 47 units, far more than the 10 left before the end. The
    // position has to stop at 1000 and the velocity has to be cleared, or the content would keep
    // pushing against the edge.
    w.scroller.velocity = 3000;
    w.world.Step();
    EXPECT_EQ(w.scroller.Position(), 1000.f);
    EXPECT_EQ(w.scroller.velocity, 0.f);
}

TEST(Scroller, UnrestrictedGoesAnywhereExceptAnInstantScrollTo) {
    ScrollerWorld w;
    w.scroller.SetMovementType(MovementType::Unrestricted);
    w.DragBy({0, -300});
    EXPECT_EQ(w.scroller.Position(), -300.f);
    w.Release();
    // Without this the velocity from the drag would carry the content on after the release, and
    // the position would not stay at -300.
    w.scroller.SetInertia(false);
    w.world.Step(30);
    EXPECT_EQ(w.scroller.Position(), -300.f);
    w.scroller.ScrollTo(-50, 0.2f);
    w.world.Step(30);
    EXPECT_EQ(w.scroller.Position(), -50.f);
    // A duration of 0 takes another path than the eased call above: the target is limited to the
    // range, so -50 becomes 0 even though the movement is unrestricted.
    w.scroller.ScrollTo(-50, 0);
    EXPECT_EQ(w.scroller.Position(), 0.f);
}

TEST(Scroller, WheelTakesTheLargerAxis) {
    // The first and last rows have the larger value on the axis the scroller does not scroll
    // along, and that value still moves it. The start at 100 keeps both edges out of the way.
    struct Case {
        ScrollDirection dir;
        vessa::Vector2 delta;
        float moved;
    } cases[] = {
        {ScrollDirection::Vertical, {5, 1}, 5},
        {ScrollDirection::Vertical, {0, 3}, 3},
        {ScrollDirection::Horizontal, {4, 1}, 4},
        {ScrollDirection::Horizontal, {1, 6}, 6},
    };
    for (auto& c : cases) {
        ScrollerWorld w;
        w.scroller.scrollDirection = c.dir;
        w.scroller.JumpToScrollPosition(100);
        auto e = w.Event();
        e.scrollDelta = c.delta;
        w.scroller.OnScroll(e);
        EXPECT_FLOAT_EQ(w.scroller.Position(), 100 + c.moved);
    }
}

TEST(Scroller, PressWithoutDragSnapsOverTheSnapDuration) {
    ScrollerWorld w;
    w.UseNearestHundredSnap();
    w.scroller.JumpToScrollPosition(140);
    auto e = w.Event();
    w.scroller.OnPointerDown(e);
    w.scroller.OnPointerUp(e);
    // The start callback fires at the release with the target: 140 snaps to 100. The end callback
    // comes when the movement arrives.
    EXPECT_EQ(w.snapStarts, 1);
    EXPECT_EQ(w.lastSnapStart, 100.f);
    EXPECT_TRUE(w.scroller.autoScrollState.Enable);
    w.world.Step(17);
    EXPECT_NE(w.scroller.Position(), 100.f);  // 0.3 s is 18 frames
    w.world.Step(1);
    EXPECT_FLOAT_EQ(w.scroller.Position(), 100.f);
    EXPECT_EQ(w.snapEnds, 1);
    // Without snapping a press and release changes nothing.
    w.scroller.SetSnapEnabled(false);
    w.scroller.JumpToScrollPosition(140);
    w.scroller.OnPointerDown(e);
    w.scroller.OnPointerUp(e);
    w.world.Step(30);
    EXPECT_EQ(w.scroller.Position(), 140.f);
}

TEST(Scroller, SlowCoastingSnapsAndTheElasticReturnBecomesASnap) {
    ScrollerWorld w;
    w.UseNearestHundredSnap();
    w.scroller.JumpToScrollPosition(420);
    // At this speed the content could coast less than 10 units further, so 400 stays the nearest
    // hundred.
    w.scroller.velocity = 30;
    w.world.Step(120);
    EXPECT_FLOAT_EQ(w.scroller.Position(), 400.f);
    EXPECT_GE(w.snapEnds, 1);
    // The snap function turns -60 into round(-0.6) * 100 = -100, which lies outside the range.
    // Ending at 0 shows that the scroller limits the target.
    w.scroller.JumpToScrollPosition(-60);
    w.world.Step(60);
    EXPECT_NEAR(w.scroller.Position(), 0.f, 1e-6f);  // snapped, limited to the range
    // With inertia off, coasting never snaps.
    w.scroller.SetInertia(false);
    w.scroller.JumpToScrollPosition(430);
    w.scroller.velocity = 5;
    w.world.Step(60);
    EXPECT_EQ(w.scroller.Position(), 430.f);
}

TEST(Scroller, EasedScrollToFollowsItsCurveAndCanBeReplaced) {
    ScrollerWorld w;
    bool firstDone = false, secondDone = false;
    // Half a second is 30 frames, so a linear curve is halfway, at 150, after 15 of them.
    w.scroller.ScrollTo(300, 0.5f, EaseType::Linear, [&] { firstDone = true; });
    w.world.Step(15);
    EXPECT_NEAR(w.scroller.Position(), 150.f, 0.5f);
    w.scroller.ScrollTo(600, 0.25f, EaseType::OutCubic, [&] { secondDone = true; });
    w.world.Step(15);
    EXPECT_FLOAT_EQ(w.scroller.Position(), 600.f);
    // A replaced scroll-to never calls its completion callback, so code that waits for it must not
    // rely on it arriving.
    EXPECT_FALSE(firstDone);
    EXPECT_TRUE(secondDone);
    // Out-back overshoots the target on its way.
    float highest = 0;
    w.scroller.ScrollTo(900, 0.5f, EaseType::OutBack);
    // One frame more than the 30 the movement lasts, so the final position is settled when it is
    // checked.
    for (int i = 0; i < 31; ++i) {
        w.world.Step();
        highest = std::max(highest, w.scroller.Position());
    }
    EXPECT_GT(highest, 900.f);
    EXPECT_FLOAT_EQ(w.scroller.Position(), 900.f);
}

TEST(Scroller, InstantScrollToReportsStartAsGivenAndEndLimited) {
    ScrollerWorld w;
    // The start callback receives the target as the caller gave it, 1500, while the end callback
    // and the position get the limited value of 1000.
    w.scroller.ScrollTo(1500, 0);
    EXPECT_EQ(w.lastSnapStart, 1500.f);
    EXPECT_EQ(w.lastSnapEnd, 1000.f);
    EXPECT_EQ(w.scroller.Position(), 1000.f);
}

TEST(Scroller, OtherButtonsAndUndraggableScrollersIgnorePointers) {
    ScrollerWorld w;
    auto right = w.Event();
    right.button = vessa::PointerEventData::InputButton::Right;
    w.scroller.OnPointerDown(right);
    EXPECT_FALSE(w.scroller.hold);
    w.scroller.OnBeginDrag(right);
    EXPECT_FALSE(w.scroller.dragging);
    w.scroller.SetDraggable(false);
    w.DragBy({0, 200});
    EXPECT_EQ(w.scroller.Position(), 0.f);
    auto wheel = w.Event();
    wheel.scrollDelta = {0, -40};
    w.scroller.OnScroll(wheel);
    EXPECT_EQ(w.scroller.Position(), 0.f);
    // Switching dragging off blocks the drag and the wheel but not a scroll requested by code.
    w.scroller.ScrollTo(250, 0);
    EXPECT_EQ(w.scroller.Position(), 250.f);
}

TEST(Scroller, ScrollbarFollowsThePositionAndMovesIt) {
    ScrollerWorld w;
    auto& barObject = vessa::testing::CreateUIObject("Bar", w.canvas.transform(), {20, 100});
    auto& bar = barObject.AddComponent<vessa::Scrollbar>();
    // The viewport shrinks to 100 so the handle size is easy to follow: viewport over content is
    // 100 / (100 + 200) = 1/3.
    vessa::RectTransform::Ensure(w.view).SetSizeDelta({100, 100});
    w.scroller.scrollbar = &bar;
    w.scroller.Rebuild({0, 200}, 3);
    EXPECT_NEAR(bar.size(), 1.f / 3.f, 1e-5f);
    w.world.Step();  // the scroller starts listening to the bar
    w.scroller.UpdatePosition(50);
    // The bar shows the share of the range: 50 / 200 = 0.25. In the other direction 0.5 * 200
    // gives 100, which needs the frame stepped above.
    EXPECT_FLOAT_EQ(bar.value(), 0.25f);
    bar.SetValue(0.5f);
    EXPECT_FLOAT_EQ(w.scroller.Position(), 100.f);
}

TEST(Scroller, WithoutAListenerPositionsAreDropped) {
    vessa::testing::World world;
    auto& canvas = vessa::testing::CreateCanvas();
    auto& view = vessa::testing::CreateUIObject("V", canvas.transform(), {100, 100});
    auto& s = view.AddComponent<Scroller>();
    s.viewport = &vessa::RectTransform::Ensure(view);
    // No value listener is registered here, so the position stays 0 although the range is not what
    // limits it.
    s.UpdatePosition(40);
    EXPECT_EQ(s.Position(), 0.f);
    // The same number as in the drag test, taken straight from the function; the sign of the pull
    // is kept.
    EXPECT_NEAR(Scroller::RubberDelta(-100, 500), -49.55f, 0.01f);
}
