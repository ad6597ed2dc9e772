/*
 * Plays taps and a drag on a small canvas and counts the GameStart messages that follow.
 * StartCounter subscribes through its proxy, and its running total is compared after each gesture.
 * The expected numbers therefore depend on the order of the gestures.
 */
#include <gtest/gtest.h>

#include "engine/canvas/Image.h"
#include "engine/canvas/testing/UIDriver.h"
#include "engine/testing/World.h"
#include "framework/event/EventKit.h"
#include "game/racing/input/UserInput.h"
#include "game/services/GameMessage.h"

namespace {
// Counts GameMessage.GameStart.
struct StartCounter : BrindleEvent::IEventOperation {
    int starts = 0;
    BrindleEvent::EventOperation op;
    BrindleEvent::EventOperation eventOperation() const override { return op; }
    void SetEventOperation(BrindleEvent::EventOperation o) override { op = o; }
    std::vector<BrindleEvent::ProxyPtr> eventProxies() override {
        return {BrindleEvent::Proxy<Harrowdale::GameMessage::GameStart>([this](const auto&) { ++starts; })};
    }
};
}  // namespace

// A finger on the start area starts the race once per press; a press on a button lying over the
// area, or beside it, does not.
TEST(UserInput, APressOnTheStartAreaStartsTheRace) {
    vessa::testing::World world;
    vessa::testing::CreateEventSystem();
    auto& canvas = vessa::testing::CreateCanvas();
    auto& area = vessa::testing::CreateUIObject("StartArea", canvas.transform(), {600, 600});
    area.AddComponent<vessa::Image>();
    area.AddComponent<Harrowdale::UserInput>();
    auto& button = vessa::testing::CreateUIObject("BtnSetting", canvas.transform(), {100, 100}, {250, 250});
    button.AddComponent<vessa::Image>();
    StartCounter counter;
    BrindleEvent::EventOperation copy;
    // Registered before the first frame and the first tap, so no start can be missed.
    copy.Register(counter);
    world.Step();

    vessa::testing::UIDriver driver;
    driver.Tap("StartArea");
    EXPECT_EQ(counter.starts, 1);
    driver.DragFrom(driver.CenterOf("StartArea"), {120, 0});
    EXPECT_EQ(counter.starts, 2) << "a drag from the area is one press";
    driver.Tap("BtnSetting");
    EXPECT_EQ(counter.starts, 2);
    // 500 along y from the centre lies beyond the area's half height of 300.
    driver.TapAt(driver.CenterOf("StartArea") + vessa::Vector2(0, 500));
    EXPECT_EQ(counter.starts, 2);
    // Ends the subscription while counter still exists, because the proxy's lambda holds a pointer
    // to it.
    counter.op.Release();
}
