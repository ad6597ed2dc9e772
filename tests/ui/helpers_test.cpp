// The pointer relay, the callback holder, hierarchy indices, anchor presets and layout selectors.
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/testing/UIDriver.h"
#include "engine/core/Application.h"
#include "tests/ui/TestSupport.h"
#include "ui/helpers/ActionHandler.h"
#include "ui/helpers/Extension.h"
#include "ui/helpers/PointerHandleEvent.h"
#include "ui/helpers/RectTransformExtensions.h"
#include "ui/helpers/RectTransformLayoutSelector.h"

using namespace BrindleUI;

// Calls the relay's handlers directly, without an event system. Down and begin drag each open a
// flag; enter, drag and exit leave both open, so losing focus has two interruptions to report.
TEST(PointerHandleEvent, LostFocusReportsAnOpenPressThenAnOpenDrag) {
    vessa::testing::World world;
    auto& relay = world.Spawn("Relay").AddComponent<PointerHandleEvent>();
    vessa::PointerEventData e;
    std::vector<PointerInterruptType> reports;
    relay.OnInterrupt.Add([&](PointerInterruptType t) { reports.push_back(t); });
    relay.OnPointerDown(e);
    relay.OnBeginDrag(e);
    relay.OnPointerEnter(e);
    relay.OnDrag(e);
    relay.OnPointerExit(e);
    vessa::Application::SetFocus(true);  // focus coming back does nothing
    EXPECT_TRUE(reports.empty());
    vessa::Application::SetFocus(false);
    // The press is reported before the drag, and both flags are cleared with the reports, so the
    // same press is not reported again.
    EXPECT_EQ(reports, (std::vector<PointerInterruptType>{PointerInterruptType::InterruptDown, PointerInterruptType::InterruptDrag}));
    EXPECT_FALSE(relay.TriggerDown);
    EXPECT_FALSE(relay.TriggerDrag);
    vessa::Application::SetFocus(true);
    // Without an interrupt listener nothing is reported and the flags stay until up and end drag.
    relay.RemoveAllOnInterruptEvent();
    relay.OnPointerDown(e);
    relay.OnBeginDrag(e);
    // Disabling would normally report the open press, but with the listener list empty the flags
    // are left as they are.
    relay.SetEnabled(false);
    EXPECT_TRUE(relay.TriggerDown);
    EXPECT_TRUE(relay.TriggerDrag);
    relay.SetEnabled(true);
    relay.OnPointerUp(e);
    relay.OnEndDrag(e);
    EXPECT_FALSE(relay.TriggerDown);
    EXPECT_FALSE(relay.TriggerDrag);
    // Disabling the component cuts off an open press.
    relay.OnInterrupt.Add([&](PointerInterruptType t) { reports.push_back(t); });
    relay.OnPointerDown(e);
    relay.SetEnabled(false);
    EXPECT_EQ(reports.back(), PointerInterruptType::InterruptDown);
    // Two reports came from the focus loss and one from this disable. The disable without a
    // listener added none, and no drag was open this time.
    EXPECT_EQ(reports.size(), 3u);
}

TEST(PointerHandleEvent, ListenerListsAddRemoveAndEmpty) {
    vessa::testing::World world;
    auto& relay = world.Spawn("Relay").AddComponent<PointerHandleEvent>();
    std::vector<std::string> calls;
    auto first = relay.OnDown.Add([&](vessa::PointerEventData&) { calls.push_back("first"); });
    relay.OnDown.Add([&](vessa::PointerEventData&) { calls.push_back("second"); });
    // Add returns a handle that can itself be added again, so one callback may hold several places
    // in the list and runs once for each.
    relay.OnDown.Add(first);  // the same callback twice
    vessa::PointerEventData e;
    relay.OnPointerDown(e);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));
    calls.clear();
    // The list is first, second, first. Removing the latest match leaves first, second; removing
    // the earliest would have left second, first.
    relay.OnDown.Remove(first);  // the most recent registration goes
    relay.OnPointerDown(e);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    relay.OnDown.Remove(PointerHandleEvent::OnPointerDownHandle::Handle{});  // not registered: nothing
    relay.OnDragEvent.Add([](vessa::PointerEventData&) {});
    relay.OnInterrupt.Add([](PointerInterruptType) {});
    relay.RemoveAllOnInterruptEvent();
    EXPECT_TRUE(relay.OnInterrupt.Empty());
    // Clearing the interrupt listeners leaves the other lists alone.
    EXPECT_EQ(relay.OnDragEvent.Count(), 1u);
    relay.TriggerDrag = true;
    relay.RemoveAllEvent();
    EXPECT_TRUE(relay.OnDown.Empty());
    EXPECT_TRUE(relay.OnDragEvent.Empty());
    // RemoveAllEvent empties the listener lists but not the press state. TriggerDrag was set by
    // hand above, and TriggerDown is still open from the OnPointerDown calls, which had no
    // matching up.
    EXPECT_TRUE(relay.TriggerDrag);
    EXPECT_TRUE(relay.TriggerDown);
}

TEST(PointerHandleEvent, RelaysARealDrag) {
    vessa::testing::World world;
    auto& canvas = vessa::testing::CreateCanvas();
    // The raycaster, the event system and the pad's Image give the driver a real input path, so
    // the relay is reached by dispatched events and not by direct calls as in the tests above.
    canvas.figment().AddComponent<vessa::GraphicRaycaster>();
    vessa::testing::CreateEventSystem();
    auto& pad = vessa::testing::CreateUIObject("Pad", canvas.transform(), {400, 400});
    pad.AddComponent<vessa::Image>();
    auto& relay = pad.AddComponent<PointerHandleEvent>();
    int begins = 0, drags = 0, ends = 0, downs = 0;
    relay.OnDown.Add([&](vessa::PointerEventData&) { ++downs; });
    relay.OnBeginDragEvent.Add([&](vessa::PointerEventData&) { ++begins; });
    relay.OnDragEvent.Add([&](vessa::PointerEventData&) { ++drags; });
    relay.OnEndDragEvent.Add([&](vessa::PointerEventData&) { ++ends; });
    vessa::testing::UIDriver driver;
    driver.Drag("Pad", {120, 0}, 4);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(begins, 1);
    // A drag may send several move events, so only a minimum is checked, while down, begin and end
    // must each come exactly once.
    EXPECT_GE(drags, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(relay.TriggerDown);
    EXPECT_FALSE(relay.TriggerDrag);
}

TEST(ActionHandler, AutoReleaseCallsOnce) {
    int calls = 0;
    BrindleUI::ActionHandler<> once([&] { ++calls; }, true);
    once.Invoke();
    once.Invoke();
    EXPECT_EQ(calls, 1);
    // With auto release the callback is dropped once it has run, which is why the second Invoke
    // does nothing.
    EXPECT_FALSE(once.Handler);
    BrindleUI::ActionHandler<int> kept([&](int v) { calls += v; }, false);
    kept.Invoke(10);
    kept.Invoke(10);
    // The one call counted above plus 10 twice: the handler without auto release stays in place.
    EXPECT_EQ(calls, 21);
    kept.Clear();
    kept.Invoke(10);
    EXPECT_EQ(calls, 21);
}

TEST(Extension, HierarchyIndicesPathsAndComponentPlaces) {
    // Indices compare level by level from the root. A parent sorts before its own child, and the
    // first differing level decides whatever the lengths: {0, 2, 0} precedes {0, 3} because 2 is
    // less than 3, and {2} follows {1, 9}.
    EXPECT_LT(HierarchyIndex({0, 2}).CompareTo({0, 2, 0}), 0);
    EXPECT_LT(HierarchyIndex({0, 2, 0}).CompareTo({0, 3}), 0);
    EXPECT_EQ(HierarchyIndex({1, 4}).CompareTo({1, 4}), 0);
    EXPECT_GT(HierarchyIndex({2}).CompareTo({1, 9}), 0);
    vessa::testing::World world;
    world.Spawn("First");
    auto& x = world.Spawn("X");
    auto& y = world.Spawn("Y");
    auto& z = world.Spawn("Z");
    // Takes child place 0 under X, so that Y, attached next, gets index 1 and not the
    // default-looking 0.
    world.Spawn("Sibling").transform().SetParent(&x.transform());
    y.transform().SetParent(&x.transform());
    z.transform().SetParent(&y.transform());
    world.Spawn("a").transform().SetParent(&y.transform());
    EXPECT_EQ(Extension::GetHierarchyPath(z), "X/Y/Z");
    EXPECT_EQ(Extension::GetHierarchyPath(x), "X");
    // Listed from the root down. X's own index is read at run time so that the test does not
    // depend on which other roots the world holds.
    EXPECT_EQ(Extension::GetHierarchySiblingIndices(y), (HierarchyIndex{x.transform().GetSiblingIndex(), 1}));
    // The string runs the other way, deepest level first, with each index padded to four digits.
    // If X has index 1 the result is "00010001"; with 12 it would be "00010012". The padding here
    // covers indices up to 99.
    EXPECT_EQ(Extension::GetHierarchyIndexString(y), "0001" + std::string(x.transform().GetSiblingIndex() < 10 ? "000" : "00") +
                                                         std::to_string(x.transform().GetSiblingIndex()));
    auto& relay = y.AddComponent<PointerHandleEvent>();
    EXPECT_EQ(Extension::GetComponentIndex(relay), 1);  // after the transform
}

TEST(RectTransformExtensions, AnchorAndPivotPresetsRoundTrip) {
    vessa::testing::World world;
    auto& canvas = vessa::testing::CreateCanvas();
    auto& rect = vessa::RectTransform::Ensure(vessa::testing::CreateUIObject("R", canvas.transform()));
    for (int i = 0; i <= 16; ++i) {
        // Value 9 names no preset, so it cannot round-trip; the loop further down covers it.
        if (i == 9) continue;
        RectTransformExtensions::SetAnchor(rect, static_cast<AnchorPresets>(i), 3, -4);
        EXPECT_EQ(RectTransformExtensions::GetAnchorPresets(rect), static_cast<AnchorPresets>(i)) << i;
        EXPECT_EQ(rect.anchoredPosition(), vessa::Vector2(3, -4));
    }
    RectTransformExtensions::SetAnchor(rect, AnchorPresets::TopLeft);
    // Values that match no preset leave the anchors where TopLeft put them, at (0, 1), yet the
    // offset is still applied as the position.
    for (int value : {9, 17}) {
        RectTransformExtensions::SetAnchor(rect, static_cast<AnchorPresets>(value), 7, 8);
        EXPECT_EQ(rect.anchorMin(), vessa::Vector2(0, 1));
        EXPECT_EQ(rect.anchoredPosition(), vessa::Vector2(7, 8));
    }
    rect.SetAnchorMin({0.2f, 0.2f});
    rect.SetAnchorMax({0.8f, 0.8f});
    // Anchors that fit no preset are also reported as MiddleCenter, so that answer alone does not
    // prove that the rect is centred.
    EXPECT_EQ(RectTransformExtensions::GetAnchorPresets(rect), AnchorPresets::MiddleCenter);
    for (int i = 0; i <= 8; ++i) {
        RectTransformExtensions::SetPivot(rect, static_cast<PivotPresets>(i));
        EXPECT_EQ(RectTransformExtensions::GetPivotPresets(rect), static_cast<PivotPresets>(i));
    }
    rect.SetPivot({0.3f, 0.7f});
    // Pivots fall back in the same way, and a preset value outside the range leaves the pivot
    // untouched.
    EXPECT_EQ(RectTransformExtensions::GetPivotPresets(rect), PivotPresets::MiddleCenter);
    RectTransformExtensions::SetPivot(rect, static_cast<PivotPresets>(12));
    EXPECT_EQ(rect.pivot(), vessa::Vector2(0.3f, 0.7f));
}

TEST(RectTransformLayoutSelector, AppliesLayoutsThroughItsMask) {
    vessa::testing::World world;
    auto& canvas = vessa::testing::CreateCanvas();
    auto& f = vessa::testing::CreateUIObject("Panel", canvas.transform(), {100, 50});
    auto& selector = f.AddComponent<RectTransformLayoutSelector>();
    // No Root is assigned yet. AddLayout must throw before it stores anything, and applying a
    // layout fails too; Reset then supplies the Root that the rest of the test uses.
    try {
        selector.AddLayout();
        ADD_FAILURE();
    } catch (const UIException& e) {
        EXPECT_STREQ(e.what(), "缺少 Root");
    }
    EXPECT_TRUE(selector.Layouts.empty());
    EXPECT_THROW(selector.SetLayout(RectTransformLayoutSelector::LayoutData{}), UIException);
    selector.Reset();
    selector.AddLayout();
    ASSERT_EQ(selector.Layouts.size(), 1u);
    EXPECT_EQ(selector.Layouts[0].Name, "UnKnown");
    RectTransformLayoutSelector::LayoutData wide;
    wide.Name = "Wide";
    wide.SizeDelta = {400, 80};
    wide.AnchorMin = {0, 0};
    wide.AnchorMax = {1, 0};
    wide.LocalScale = {2, 2, 2};
    selector.Layouts.push_back(wide);
    using P = RectTransformLayoutSelector::PropertyType;
    selector.Nothing();
    selector.SetMask(P::AnchorMin, true);
    selector.SetMask(P::AnchorMax, true);
    // Starting from an empty mask, the two anchor bits add up to 12, that is 4 + 8. More than one
    // bit but not all of them reads as "Mixed...".
    EXPECT_EQ(selector.CullingMask, 12);
    EXPECT_EQ(selector.GetCullMaskString(), "Mixed...");
    selector.SetLayout("Wide");
    auto& rect = *selector.Root;
    EXPECT_EQ(rect.anchorMax(), vessa::Vector2(1, 0));
    // Wide asks for 400 by 80 and a scale of 2, but only the anchors are in the mask, so size and
    // scale keep their earlier values.
    EXPECT_EQ(rect.sizeDelta(), vessa::Vector2(100, 50));
    EXPECT_EQ(rect.localScale(), vessa::Vector3(1, 1, 1));
    selector.Everything();
    // Index 1 is Wide, since AddLayout put "UnKnown" at 0. With the full mask its size now goes
    // through.
    selector.SetLayout(1);
    EXPECT_EQ(rect.sizeDelta(), vessa::Vector2(400, 80));
    EXPECT_THROW(selector.SetLayout(2), std::out_of_range);
    try {
        // Layout names are case-sensitive, and the message repeats the name that was asked for.
        selector.SetLayout("wide");
        ADD_FAILURE();
    } catch (const UIException& e) {
        EXPECT_STREQ(e.what(), "找不到布局：wide");
    }
    // Copies the rect's current values into the stored layout, the opposite direction to
    // SetLayout, and keeps the layout's name.
    selector.UpdateLayout(0);
    EXPECT_EQ(selector.Layouts[0].SizeDelta, vessa::Vector2(400, 80));
    EXPECT_EQ(selector.Layouts[0].Name, "UnKnown");
    selector.UpdateLayout(2);  // past the end: nothing
    // Only an index past the end is ignored by UpdateLayout; a negative one throws, and
    // RemoveLayout throws for an index past the end as well.
    EXPECT_THROW(selector.UpdateLayout(-1), std::out_of_range);
    EXPECT_THROW(selector.RemoveLayout(5), std::out_of_range);
    // Later layouts move down, so Wide is now at index 0 and any index held from before is stale.
    selector.RemoveLayout(0);
    EXPECT_EQ(selector.Layouts[0].Name, "Wide");
    struct Case {
        int mask;
        const char* text;
    } cases[] = {{16, "Pivot"}, {127, "Everything"}, {0, "Nothing"}, {-1, "Everything"}, {3, "Mixed..."}};
    for (auto& c : cases) {
        selector.CullingMask = c.mask;
        EXPECT_EQ(selector.GetCullMaskString(), c.text);
    }
}
