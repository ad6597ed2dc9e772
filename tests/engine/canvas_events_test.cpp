#include <gtest/gtest.h>

#include "engine/canvas/Button.h"
#include "engine/canvas/LayoutGroup.h"
#include "engine/canvas/Mask.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/testing/UIDriver.h"
#include "engine/testing/World.h"

using namespace vessa;
using vessa::testing::CreateCanvas;
using vessa::testing::CreateUIObject;
using vessa::testing::UIDriver;

namespace {
// Records the events that reach its figment.
class Probe : public Behaviour,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IPointerEnterHandler,
              public IPointerExitHandler {
public:
    std::vector<std::string>* log = nullptr;
    void Note(const char* what) { log->push_back(figment().name() + ":" + what); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
};

// A vertical scroll view (200 x 300 viewport at the screen centre) over a grid of 3 x 6 buttons of
// 60 x 100, the content sized by a fitter, each button counting its clicks.
struct ScrollGrid {
    vessa::testing::World world;
    UIDriver ui;
    ScrollRect* scroll;
    RectTransform* content;
    std::vector<int> clicks = std::vector<int>(18, 0);
    ScrollGrid() {
        Screen::SetResolution(800, 600);
        vessa::testing::CreateEventSystem();
        Canvas& c = CreateCanvas();
        auto& view = CreateUIObject("ShopList", c.transform(), {200, 300});
        view.AddComponent<Image>();
        view.AddComponent<RectMask2D>();
        scroll = &view.AddComponent<ScrollRect>();
        scroll->horizontal = false;
        auto& contentFig = CreateUIObject("Content", view.transform(), {0, 0});
        content = &RectTransform::Ensure(contentFig);
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        auto& grid = contentFig.AddComponent<GridLayoutGroup>();
        grid.cellSize = {60, 100};
        grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid.constraintCount = 3;
        contentFig.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        scroll->SetContent(content);
        for (int i = 0; i < 18; ++i) {
            auto& b = CreateUIObject("Card" + std::to_string(i), content->transform());
            b.AddComponent<Image>();
            int* counter = &clicks[static_cast<size_t>(i)];
            b.AddComponent<Button>().onClick.AddListener([counter] { ++*counter; });
        }
        world.Step();
    }
};
}  // namespace

TEST(CanvasEvents, TapClicksTheButtonDragScrollsTheGrid) {
    ScrollGrid g;
    EXPECT_FLOAT_EQ(g.content->rect().height, 600.f) << "six rows of 100";
    g.ui.Tap("Card4");
    EXPECT_EQ(g.clicks[4], 1);
    EXPECT_EQ(g.content->anchoredPosition().y, 0.f);
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), &g.ui.Find("Card4")) << "the pressed button is selected";

    // A drag that starts on a button moves the grid and clicks nothing.
    g.ui.DragFrom(g.ui.AimAt("Card1"), {0, 150}, 10, false);
    // The drag begins at the first move past the threshold (15 px) and follows the finger from there.
    EXPECT_NEAR(g.content->anchoredPosition().y, 135.f, 1e-3f);
    EXPECT_TRUE(g.scroll->dragging());
    g.ui.Release();
    EXPECT_EQ(g.clicks[1], 0);
    EXPECT_FALSE(g.scroll->dragging());
    // A small wobble under the drag threshold is still a tap.
    g.scroll->StopMovement();
    float y = g.content->anchoredPosition().y;
    g.ui.DragFrom(g.ui.AimAt("Card7"), {0, 4}, 2);
    EXPECT_EQ(g.clicks[7], 1);
    EXPECT_NEAR(g.content->anchoredPosition().y, y, 1e-3f);
}

TEST(CanvasEvents, InertiaAfterReleaseAndElasticEdges) {
    ScrollGrid g;
    // A fast flick: content keeps moving after the release, slowing down.
    g.ui.DragFrom({400, 300}, {0, 120}, 4);
    float released = g.content->anchoredPosition().y;
    EXPECT_GT(g.scroll->velocity().y, 100.f);
    g.world.Step(5);
    float later = g.content->anchoredPosition().y;
    EXPECT_GT(later, released);
    g.world.Step(600);
    EXPECT_EQ(g.scroll->velocity(), Vector2(0, 0));
    EXPECT_LE(g.content->anchoredPosition().y, 300.f + 0.5f) << "settles inside the 300 of hidden content";

    // Dragged past the top edge it follows with resistance, then springs back.
    g.scroll->StopMovement();
    g.content->SetAnchoredPosition({0, 0});
    g.ui.DragFrom({400, 300}, {0, -200}, 5, false);
    float stretched = g.content->anchoredPosition().y;
    EXPECT_LT(stretched, 0.f);
    EXPECT_GT(stretched, -200.f);
    g.ui.Release();
    g.world.Step(120);
    EXPECT_NEAR(g.content->anchoredPosition().y, 0.f, 0.5f);

    // Clamped: never past the edge.
    g.scroll->movementType = ScrollRect::MovementType::Clamped;
    g.ui.DragFrom({400, 300}, {0, -200}, 5);
    EXPECT_NEAR(g.content->anchoredPosition().y, 0.f, 1e-3f);
    EXPECT_NEAR(g.scroll->verticalNormalizedPosition(), 1.f, 1e-3f) << "at the top";
}

TEST(CanvasEvents, ScrollWheelGoesToTheNearestScrollHandler) {
    ScrollGrid g;
    g.ui.Scroll("Card0", {0, -30});
    EXPECT_NEAR(g.content->anchoredPosition().y, 30.f, 1e-3f);
}

TEST(CanvasEvents, EnterExitDownUpClickReachTheNearestHandlers) {
    vessa::testing::World world;
    Screen::SetResolution(800, 600);
    vessa::testing::CreateEventSystem();
    Canvas& c = CreateCanvas();
    std::vector<std::string> log;
    auto& outer = CreateUIObject("Outer", c.transform(), {300, 300});
    outer.AddComponent<Probe>().log = &log;
    auto& inner = CreateUIObject("Inner", outer.transform(), {100, 100});
    inner.AddComponent<Image>();  // the hit; its parent handles the events
    auto& other = CreateUIObject("Other", c.transform(), {50, 50}, {300, 0});
    other.AddComponent<Image>();
    other.AddComponent<Probe>().log = &log;
    UIDriver ui;
    ui.Tap("Inner");
    std::vector<std::string> want{"Outer:enter", "Outer:down", "Outer:up", "Outer:click", "Outer:exit"};
    EXPECT_EQ(log, want);
    // Pressed on one object and released over another: up to the pressed one, no click.
    log.clear();
    ui.DragFrom(ui.AimAt("Inner"), ui.CenterOf("Other") - ui.CenterOf("Inner"), 3);
    want = {"Outer:enter", "Outer:down", "Outer:exit", "Other:enter", "Outer:up", "Other:exit"};
    EXPECT_EQ(log, want);
}
