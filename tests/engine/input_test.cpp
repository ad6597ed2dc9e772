/*
 * Feeds fingers, mouse, buttons and axes into Input and checks what a frame sees. Events are
 * queued by calls such as PressFinger and take effect at the next world Step, so each check
 * follows a step. A press and a release fed in the same frame are spread over two frames, so that
 * short taps are not lost. The state is global and is reset with the world.
 */
#include <gtest/gtest.h>

#include "engine/core/Figment.h"
#include "engine/input/Input.h"
#include "engine/core/Screen.h"
#include "engine/testing/World.h"

using namespace vessa;

namespace {
struct Seen {
    int count;
    TouchPhase phase;
    Vector2 position, delta;
};
// GetTouch throws when there are no touches, so that case is answered with a count of 0 and a
// filler phase. Canceled therefore means a real touch only when the count is not 0.
Seen Look() {
    if (Input::touchCount() == 0) return {0, TouchPhase::Canceled, {}, {}};
    Touch t = Input::GetTouch(0);
    return {Input::touchCount(), t.phase, t.position, t.deltaPosition};
}
}  // namespace

TEST(Input, FingerPhasesAdvanceOncePerFrame) {
    vessa::testing::World world;
    Input::PressFinger(3, {100, 200});
    EXPECT_EQ(Input::touchCount(), 0);  // nothing until the frame's input phase
    world.Step();
    Seen s = Look();
    EXPECT_EQ(s.count, 1);
    EXPECT_EQ(s.phase, TouchPhase::Began);
    EXPECT_EQ(s.position, Vector2(100, 200));
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);

    Input::MoveFinger(3, {105, 200});
    Input::MoveFinger(3, {110, 190});  // moves within a frame add up
    world.Step();
    s = Look();
    EXPECT_EQ(s.phase, TouchPhase::Moved);
    // Measured from the last frame's (100, 200) to (110, 190); the stop at (105, 200) leaves no
    // trace of its own.
    EXPECT_EQ(s.delta, Vector2(10, -10));
    world.Step();
    s = Look();
    EXPECT_EQ(s.phase, TouchPhase::Stationary);
    EXPECT_EQ(s.delta, Vector2(0, 0));
    Input::ReleaseFinger(3);
    world.Step();
    s = Look();
    // The ended touch stays for this one frame at its last position and is gone in the next.
    EXPECT_EQ(s.phase, TouchPhase::Ended);
    EXPECT_EQ(s.position, Vector2(110, 190));
    world.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST(Input, TapWithinOneFrameShowsOnTwoFramesAndFingersKeepPressOrder) {
    vessa::testing::World world;
    Input::PressFinger(1, {10, 10});
    // The second argument makes the release a cancel, so the touch finishes as Canceled instead of
    // Ended.
    Input::ReleaseFinger(1, true);
    world.Step();
    EXPECT_EQ(Look().phase, TouchPhase::Began);
    world.Step();
    EXPECT_EQ(Look().phase, TouchPhase::Canceled);
    world.Step();
    EXPECT_EQ(Input::touchCount(), 0);

    // The higher id goes first, so an order by id would fail the checks below.
    Input::PressFinger(7, {1, 1});
    world.Step();
    Input::PressFinger(2, {2, 2});
    world.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);  // pressed first
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    Input::ReleaseFinger(7);
    // The first step shows finger 7 as ended, the second removes it and finger 2 moves up to index
    // 0.
    world.Step(2);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST(Input, MouseIsSeenAsATouchOnlyWithoutRealTouches) {
    vessa::testing::World world;
    Input::PressMouse(0, {50, 60});
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(50, 60, 0));
    Seen s = Look();
    ASSERT_EQ(s.count, 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, Input::kMouseFingerId);
    EXPECT_EQ(s.phase, TouchPhase::Began);
    Input::MoveMouse({80, 60});
    world.Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    s = Look();
    EXPECT_EQ(s.phase, TouchPhase::Moved);
    EXPECT_EQ(s.delta, Vector2(30, 0));
    // The axis is the pixel movement in this frame: 80 - 50 = 30.
    EXPECT_EQ(Input::GetAxis("Mouse X"), 30.f);

    // A real finger hides the mouse's touch while it is down.
    Input::PressFinger(5, {1, 1});
    world.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
    Input::ReleaseFinger(5);
    // Two steps, because the finger's Ended frame still hides the mouse.
    world.Step(2);
    EXPECT_EQ(Look().phase, TouchPhase::Stationary);  // the held mouse again

    Input::ReleaseMouse(0);
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Look().phase, TouchPhase::Ended);
    world.Step();
    EXPECT_EQ(Input::touchCount(), 0);

    // Turns off just the touch made from the mouse; its button is still reported.
    Input::SetMouseAsTouch(false);
    Input::PressMouse(0, {1, 1});
    world.Step();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(Input, ButtonsAxesScreenAndPointerOverUI) {
    vessa::testing::World world;
    Input::SetButton("Vertical", true);
    world.Step();
    EXPECT_TRUE(Input::GetButtonDown("Vertical"));
    EXPECT_TRUE(Input::GetButton("Vertical"));
    world.Step();
    EXPECT_FALSE(Input::GetButtonDown("Vertical"));
    EXPECT_TRUE(Input::GetButton("Vertical"));
    Input::SetButton("Vertical", false);
    world.Step();
    EXPECT_TRUE(Input::GetButtonUp("Vertical"));
    EXPECT_FALSE(Input::GetButton("Vertical"));
    // Unknown names throw on reading and on writing, so a misspelt button does not pass for one
    // that is never pressed.
    EXPECT_THROW(Input::GetButton("Warp"), std::invalid_argument);
    EXPECT_THROW(Input::SetButton("Warp", true), std::invalid_argument);
    // After frames without a change, a press and a release fed together still show on two frames.
    world.Step(3);
    Input::SetButton("Jump", true);
    Input::SetButton("Jump", false);
    world.Step();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    world.Step();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    world.Step();
    EXPECT_FALSE(Input::GetButtonUp("Jump"));

    Input::SetAxis("Horizontal", -0.5f);
    // Like the buttons, an axis keeps its old value until the next step.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    world.Step();
    EXPECT_EQ(Input::GetAxis("Horizontal"), -0.5f);

    EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
    Screen::SetSize(720, 1280);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);

    EXPECT_FALSE(Input::IsPointerOverUI(0));
    // The hook gets the finger id and its answer is returned as it is; before one is set, the
    // answer is false.
    Input::SetPointerOverUIHook([](int finger) { return finger == 4; });
    EXPECT_TRUE(Input::IsPointerOverUI(4));
    EXPECT_FALSE(Input::IsPointerOverUI(0));
}

// The inner world dirties the touches, the hook and the screen size, then goes out of scope; the
// second world must start with none of it.
TEST(Input, ResetDropsEverything) {
    {
        vessa::testing::World world;
        Input::PressFinger(1, {1, 1});
        Input::SetPointerOverUIHook([](int) { return true; });
        Screen::SetSize(10, 10);
        world.Step();
    }
    vessa::testing::World world;
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::IsPointerOverUI(0));
    EXPECT_EQ(Screen::height(), Screen::kDefaultHeight);
    // One more step would bring out any event still waiting in the queue.
    world.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}
