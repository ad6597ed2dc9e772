// Touch input: begin, move and release events with the pixels moved since the last event, only
// for touches that did not begin over the UI and only while the race state is not None.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/racing/RacingTestSupport.h"
#include "engine/input/Input.h"
#include "game/racing/input/InputHandler.h"

using namespace General_Framework::InputModule;
using namespace General_Framework::InputModule::Events;
using vessa::Input;
using vessa::TouchPhase;

namespace {

// Holds copied values and not the TouchInfo pointer, because records are reused and change after
// the event; in the pool test below a removed record reads Canceled.
struct Seen {
    std::string kind;  // "begin", "move", "release"
    int finger;
    TouchPhase phase;
    float dx;  // MovePixelsLast().x at the event
};

// Fixture with one InputHandler and listeners that append to seen in the order the events are
// raised, so a test can check order as well as content. level and input point at components owned
// by world.
struct Touches {
    vessa::testing::World world;
    LevelManager* level = nullptr;
    InputHandler* input = nullptr;
    std::vector<Seen> seen;

    // The race state is set before the handler exists, so its first frame already sees it.
    // WaitStart is enough for touches to be read.
    explicit Touches(LevelManager::LevelState state = LevelManager::LevelState::WaitStart) {
        level = &racingtest::SpawnLevelManager(world);
        level->SwitchLevelState(state);
        vessa::Figment& f = world.Spawn("InputHandler");
        auto& begin = f.AddComponent<InputTouchBeginEvent>();
        auto& move = f.AddComponent<InputTouchMoveEvent>();
        auto& release = f.AddComponent<InputTouchReleaseEvent>();
        f.AddComponent<InputAxisMoveEvent>();
        input = &f.AddComponent<InputHandler>();
        // Captures this, and each listener below keeps a copy of note, so a Touches object has to
        // stay at its address while world can still raise events.
        auto note = [this](const char* kind, TouchInfo* t) {
            seen.push_back({kind, t->touchId, t->currentPhase, t->MovePixelsLast().x});
        };
        begin.OnInputTouchBegin.Add([=](auto&, const InputTouchBeginEventArgs& a) { note("begin", a.touchInfo); });
        move.OnInputTouchMove.Add([=](auto&, const InputTouchMoveEventArgs& a) { note("move", a.touchInfo); });
        release.OnInputTouchRelease.Add([=](auto&, const InputTouchReleaseEventArgs& a) { note("release", a.touchInfo); });
    }
    // Input is shared by all tests through static calls. A finger left down, as in the held-still
    // test, would otherwise still be pressed when the next test starts.
    ~Touches() { Input::Reset(); }
    size_t Count(const std::string& kind, int finger) const {
        size_t n = 0;
        // Each record that matches both kind and finger adds 1, since the bool converts to a
        // number.
        for (const Seen& s : seen) n += s.kind == kind && s.finger == finger;
        return n;
    }
};

}  // namespace

TEST(TouchInput, DragAcrossTheTrackRaisesBeginMoveRelease) {
    Touches t;
    Input::PressFinger(3, {100, 500});
    t.world.Step();
    Input::MoveFinger(3, {130, 500});
    t.world.Step();
    Input::ReleaseFinger(3);
    // The second frame has no touch left. The count of three below therefore also shows that
    // nothing is raised after the release.
    t.world.Step(2);
    // ASSERT and not EXPECT, because the indexing below would read past the end of a shorter list.
    ASSERT_EQ(t.seen.size(), 3u);
    EXPECT_EQ(t.seen[0].kind, "begin");
    EXPECT_EQ(t.seen[1].kind, "move");
    EXPECT_FLOAT_EQ(t.seen[1].dx, 30.f);
    EXPECT_EQ(t.seen[1].phase, TouchPhase::Moved);
    EXPECT_EQ(t.seen[2].kind, "release");
    EXPECT_EQ(t.input->dragList.FindWithId(3), nullptr);
    EXPECT_EQ(t.input->dragList.numTouches, 0);
}

TEST(TouchInput, AFingerHeldStillReportsStationaryWithoutMovement) {
    Touches t;
    Input::PressFinger(1, {200, 300});
    t.world.Step(4);
    // Four frames give one begin and three moves: holding still is reported through the move
    // event, told apart by its phase.
    ASSERT_EQ(t.seen.size(), 4u);
    for (size_t i = 1; i < t.seen.size(); ++i) {
        EXPECT_EQ(t.seen[i].kind, "move");
        EXPECT_EQ(t.seen[i].phase, TouchPhase::Stationary);
        EXPECT_EQ(t.seen[i].dx, 0.f);
    }
}

TEST(TouchInput, ATouchThatBeginsOverTheUIIsNotGameInput) {
    Touches t;
    // The hook goes by finger number alone, so finger 2 counts as over the UI during the whole
    // drag, wherever it is.
    Input::SetPointerOverUIHook([](int finger) { return finger == 2; });
    Input::PressFinger(2, {10, 10});
    t.world.Step();
    Input::MoveFinger(2, {60, 10});
    t.world.Step();
    Input::ReleaseFinger(2);
    t.world.Step(2);
    EXPECT_TRUE(t.seen.empty());
    // The log line proves that the press reached the handler and was turned away, so the empty
    // list does not just mean that no input arrived.
    EXPECT_TRUE(t.world.logs().Contains("Touched on UI element!"));
}

TEST(TouchInput, TwoFingersHaveTheirOwnRecordsAndAThirdIsIgnored) {
    Touches t;
    // All three fingers land in one frame and are taken in this order, so 1 and 2 use up the
    // records and 3 gets none.
    Input::PressFinger(1, {100, 100});
    Input::PressFinger(2, {300, 100});
    Input::PressFinger(3, {500, 100});
    t.world.Step();
    Input::MoveFinger(1, {110, 100});
    Input::MoveFinger(2, {280, 100});
    Input::MoveFinger(3, {600, 100});
    t.world.Step();
    Input::ReleaseFinger(1);
    Input::ReleaseFinger(2);
    Input::ReleaseFinger(3);
    t.world.Step(2);
    for (int finger : {1, 2}) {
        EXPECT_EQ(t.Count("begin", finger), 1u) << finger;
        EXPECT_EQ(t.Count("move", finger), 1u) << finger;
        EXPECT_EQ(t.Count("release", finger), 1u) << finger;
    }
    // The counts are unsigned, so the sum is 0 only when each of them is 0.
    EXPECT_EQ(t.Count("begin", 3) + t.Count("move", 3) + t.Count("release", 3), 0u);
    std::vector<float> moves;
    for (const Seen& s : t.seen)
        if (s.kind == "move") moves.push_back(s.dx);
    // Finger 1 moves 110 - 100 = 10 and finger 2 moves 280 - 300 = -20. A shared last position
    // would mix these numbers.
    EXPECT_EQ(moves, (std::vector<float>{10.f, -20.f}));
}

TEST(TouchInput, ASecondFingerOverTheUIStopsTheFirstFingersEvents) {
    Touches t;
    Input::SetPointerOverUIHook([](int finger) { return finger == 9; });
    Input::PressFinger(1, {100, 100});
    t.world.Step();
    Input::MoveFinger(1, {120, 100});
    t.world.Step();
    // Shows that finger 1 works before the button is pressed, so the later silence comes from
    // finger 9.
    ASSERT_EQ(t.Count("move", 1), 1u);
    Input::PressFinger(9, {20, 20});  // a button
    Input::MoveFinger(1, {140, 100});
    t.world.Step();
    Input::MoveFinger(1, {160, 100});
    t.world.Step();
    Input::ReleaseFinger(1);
    t.world.Step(2);
    // Touches are handled in the platform's order: finger 1's move of the button's frame comes
    // before the button's begin; from then on the shared flag keeps finger 1 silent.
    EXPECT_EQ(t.Count("move", 1), 2u);
    // A listener that saw finger 1 begin gets no release for it here, so a begin is not a promise
    // of a release.
    EXPECT_EQ(t.Count("release", 1), 0u);
}

TEST(TouchInput, AFrameWithoutTouchesFreesTheRecordsSilently) {
    Touches t;
    Input::PressFinger(1, {100, 100});
    t.world.Step();
    Input::Reset();  // the platform reports no touch at all
    t.world.Step();
    // No Ended phase was reported for finger 1; the empty touch list alone frees its record.
    EXPECT_EQ(t.input->dragList.numTouches, 0);
    EXPECT_EQ(t.input->dragList.FindWithId(1), nullptr);
    EXPECT_EQ(t.Count("release", 1), 0u);
}

TEST(TouchInput, NothingIsReadWhileTheRaceStateIsNone) {
    Touches t(LevelManager::LevelState::None);
    Input::PressFinger(1, {100, 100});
    t.world.Step();
    Input::MoveFinger(1, {150, 100});
    t.world.Step();
    // The state changes mid-touch: the finger was never recorded, so its moves find nothing.
    t.level->SwitchLevelState(LevelManager::LevelState::Gaming);
    // Finger 1 is still down and the state now allows input, but a record is made at the begin,
    // which passed while the state was None.
    Input::MoveFinger(1, {200, 100});
    t.world.Step();
    Input::ReleaseFinger(1);
    t.world.Step(2);
    EXPECT_TRUE(t.seen.empty());
}

TEST(TouchInfoRecord, MovementMeasuresAndPool) {
    // The start place serves as both the first and the last position, and the start time as both
    // times.
    TouchInfo info(nullptr, 4, 1.5f, {10, 20, 0});
    EXPECT_EQ(info.timeBegan, 1.5f);
    EXPECT_EQ(info.timeLast, 1.5f);
    // Only the current position changes, giving an offset of (3, 4): length 5 in total and 3 along
    // x.
    info.currentPos = {13, 24, 0};
    EXPECT_FLOAT_EQ(info.MovePixelsTotoal(), 5.f);
    EXPECT_FLOAT_EQ(info.MovePixelsTotoalOriginX(), 3.f);
    EXPECT_EQ(info.MovePixelsLast(), vessa::Vector2(3, 4));
    EXPECT_FALSE(info.CallClickHandler(TouchPhase::Ended));

    ObjectDragList pool(2);
    EXPECT_NE(pool.SetNewTouch(nullptr, 7, {1, 1, 0}, {0, 0, 0}, 0), nullptr);
    EXPECT_NE(pool.SetNewTouch(nullptr, 8, {2, 2, 0}, {0, 0, 0}, 0), nullptr);
    // A full pool answers with null and leaves the count at 2.
    EXPECT_EQ(pool.SetNewTouch(nullptr, 9, {3, 3, 0}, {0, 0, 0}, 0), nullptr);
    EXPECT_EQ(pool.numTouches, 2);
    EXPECT_TRUE(pool.RemoveTouch(7));
    // Removing the same finger twice must not lower the count twice.
    EXPECT_FALSE(pool.RemoveTouch(7));
    EXPECT_EQ(pool.numTouches, 1);
    // The freed slot stays at its index, marked Canceled, so numTouches and not the list's size
    // tells how many fingers are down.
    EXPECT_EQ(pool.dragList[0].currentPhase, TouchPhase::Canceled);
}
