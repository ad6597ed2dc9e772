#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasDrawList.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/canvas/Mask.h"
#include "engine/canvas/testing/UIDriver.h"
#include "engine/input/Input.h"
#include "engine/testing/World.h"

using namespace vessa;
using vessa::testing::CreateCanvas;
using vessa::testing::CreateUIObject;
using vessa::testing::UIDriver;
using vessa::testing::UIDriverError;

namespace {
struct Screenful {
    vessa::testing::World world;
    EventSystem* es;
    UIDriver ui;
    Screenful() {
        Screen::SetResolution(800, 600);
        es = &vessa::testing::CreateEventSystem();
    }
    // A button with an image at the given place; counts its clicks.
    Button& MakeButton(const std::string& name, Transform& parent, Vector2 size, Vector2 pos, int* clicks) {
        auto& f = CreateUIObject(name, parent, size, pos);
        f.AddComponent<Image>();
        auto& b = f.AddComponent<Button>();
        b.onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    // Holds finger 3 at `at` until it meets `first`, makes `change`, and checks what the finger
    // held still meets two frames later (`hit`: a name, or null for nothing); lets go after.
    void HoldThroughChange(Vector2 at, const Figment* first, const std::function<void()>& change, const char* hit) {
        Input::PressFinger(3, at);
        world.Step(2);
        const PointerEventData* d = es->GetPointerData(3);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->pointerCurrentRaycast.figment.get(), first);
        change();
        world.Step(2);
        Figment* now = es->GetPointerData(3)->pointerCurrentRaycast.figment.get();
        EXPECT_EQ(now ? now->name() : std::string("nothing"), hit ? std::string(hit) : std::string("nothing"));
        Input::ReleaseFinger(3);
        world.Step();
    }
};
}  // namespace

TEST(CanvasRaycast, HiddenCanvasGroupTakesNoInput) {
    Screenful s;
    Canvas& c = CreateCanvas();
    auto& panel = CreateUIObject("Panel", c.transform(), {400, 400});
    auto& group = panel.AddComponent<CanvasGroup>();
    int clicks = 0;
    s.MakeButton("BtnOk", panel.transform(), {100, 100}, {0, 0}, &clicks);
    s.ui.Tap("BtnOk");
    EXPECT_EQ(clicks, 1);

    // Hidden the way panels hide: transparent and closed to input.
    group.SetAlpha(0);
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(s.ui.HitAt({400, 300}), nullptr);
    EXPECT_THROW(s.ui.Tap("BtnOk"), UIDriverError);
    s.ui.TapAt({400, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(s.es->IsPointerOverUI({400, 300}));
    // Nothing of it is drawn either.
    Canvas::ForceUpdateCanvases();
    std::vector<CanvasDrawList> lists;
    CanvasDrawing::Build(lists);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_TRUE(lists[0].commands.empty());

    // Open to raycasts again but not interactable: the press lands, the click does not.
    group.SetBlocksRaycasts(true);
    group.SetInteractable(false);
    s.ui.Tap("BtnOk");
    EXPECT_EQ(clicks, 1) << "not interactable through the group";
    group.SetInteractable(true);
    s.ui.Tap("BtnOk");
    EXPECT_EQ(clicks, 2);
}

TEST(CanvasRaycast, TopCanvasWinsThenLaterSiblings) {
    Screenful s;
    Canvas& low = CreateCanvas("Low", 10);
    Canvas& high = CreateCanvas("High", 20);
    int lowClicks = 0, highClicks = 0, frontClicks = 0;
    s.MakeButton("BtnLow", low.transform(), {200, 200}, {0, 0}, &lowClicks);
    s.MakeButton("BtnHigh", high.transform(), {100, 100}, {0, 0}, &highClicks);
    EXPECT_EQ(s.ui.HitAt({400, 300}), &s.ui.Find("BtnHigh"));
    s.ui.Tap("BtnHigh");
    EXPECT_THROW(s.ui.Tap("BtnLow"), UIDriverError) << "its centre is covered by the higher canvas";
    s.ui.TapAt({480, 300});  // outside the high button, inside the low one
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 1);

    // Raising the low canvas's order puts it on top, as authored.
    low.SetSortingOrder(30);
    s.ui.Tap("BtnLow");
    EXPECT_EQ(lowClicks, 2);
    EXPECT_EQ(Canvas::DrawOrder().back(), &low);

    // Within one canvas the later sibling is drawn over and hit first.
    s.MakeButton("BtnFront", low.transform(), {50, 50}, {0, 0}, &frontClicks);
    s.ui.Tap("BtnFront");
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(lowClicks, 2);
}

TEST(CanvasRaycast, RaycastOnlyGraphicIsAHitArea) {
    Screenful s;
    Canvas& c = CreateCanvas();
    auto& f = CreateUIObject("BtnSelect", c.transform(), {120, 60});
    auto& area = CreateUIObject("BtnSelectUIRayCast", f.transform(), {200, 200});
    area.AddComponent<EmptyGraphic>();
    int clicks = 0;
    auto& b = f.AddComponent<Button>();
    b.SetTargetGraphic(area.GetComponent<Graphic>());
    b.onClick.AddListener([&] { ++clicks; });
    s.ui.TapAt({400 + 90, 300});  // inside the invisible 200 x 200 area only
    EXPECT_EQ(clicks, 1);
    // It draws nothing.
    std::vector<CanvasDrawList> lists;
    CanvasDrawing::Build(lists);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_TRUE(lists[0].vertices.empty());
    // Not a raycast target: the press goes through to nothing.
    area.GetComponent<Graphic>()->SetRaycastTarget(false);
    s.ui.TapAt({490, 300});
    EXPECT_EQ(clicks, 1);
}

TEST(CanvasRaycast, DisabledButtonTakesNoClickButStillBlocks) {
    Screenful s;
    Canvas& c = CreateCanvas();
    int backClicks = 0, clicks = 0;
    s.MakeButton("Back", c.transform(), {300, 300}, {0, 0}, &backClicks);
    Button& b = s.MakeButton("BtnBuy", c.transform(), {100, 100}, {0, 0}, &clicks);
    b.SetInteractable(false);
    s.ui.Tap("BtnBuy");
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(backClicks, 0) << "a disabled button still covers what lies behind it";
    EXPECT_EQ(b.currentSelectionState(), Selectable::SelectionState::Disabled);
    // Disabled component or inactive object: not hit at all.
    b.SetInteractable(true);
    b.SetEnabled(false);
    s.ui.TapAt({400, 300});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(backClicks, 0) << "its image still takes the hit";
    b.figment().SetActive(false);
    s.ui.TapAt({400, 300});
    EXPECT_EQ(backClicks, 1);
}

TEST(CanvasRaycast, MaskClipsHitsAndDrawing) {
    Screenful s;
    Canvas& c = CreateCanvas();
    auto& view = CreateUIObject("Viewport", c.transform(), {100, 100});
    view.AddComponent<RectMask2D>();
    int clicks = 0;
    s.MakeButton("Wide", view.transform(), {300, 50}, {0, 0}, &clicks);
    s.ui.TapAt({400 + 120, 300});  // on the button, outside the mask
    EXPECT_EQ(clicks, 0);
    s.ui.TapAt({400 + 20, 300});
    EXPECT_EQ(clicks, 1);
    std::vector<CanvasDrawList> lists;
    CanvasDrawing::Build(lists);
    ASSERT_EQ(lists[0].commands.size(), 1u);
    ASSERT_TRUE(lists[0].commands[0].clip.has_value());
    EXPECT_EQ(*lists[0].commands[0].clip, Rect(350, 250, 100, 100));
    // Moved wholly outside the mask it is not drawn.
    RectTransform::Ensure(s.ui.Find("Wide")).SetAnchoredPosition({0, 400});
    CanvasDrawing::Build(lists);
    EXPECT_TRUE(lists[0].commands.empty());
}

TEST(CanvasRaycast, PointerOverUiForTouches) {
    Screenful s;
    Canvas& c = CreateCanvas();
    auto& f = CreateUIObject("Hud", c.transform(), {100, 100}, {-300, 200});
    f.AddComponent<Image>();
    PointerInput::Set(3, {100, 500}, true);
    EXPECT_TRUE(s.es->IsPointerOverGameObject(3));
    PointerInput::Set(4, {400, 300}, true);
    EXPECT_FALSE(s.es->IsPointerOverGameObject(4));
    EXPECT_FALSE(s.es->IsPointerOverGameObject(7)) << "unknown finger";
}

TEST(CanvasRaycast, CameraCanvasUnderOverlayAndDestroyInClick) {
    Screenful s;
    auto& camFig = s.world.Spawn("UICamera");
    auto& cam = camFig.AddComponent<Camera>();
    camFig.transform().SetPosition({0, 0, -10});
    Canvas& world = CreateCanvas("CameraCanvas", 100);
    world.SetRenderMode(RenderMode::ScreenSpaceCamera);
    world.SetWorldCamera(&cam);
    world.SetPlaneDistance(10);
    int camClicks = 0, overlayClicks = 0;
    s.MakeButton("BtnCam", world.transform(), {100, 100}, {0, 0}, &camClicks);
    s.ui.Tap("BtnCam");
    EXPECT_EQ(camClicks, 1);
    EXPECT_EQ(s.ui.HitAt({400, 300})->GetComponent<Graphic>()->canvas(), &world);
    // An overlay canvas draws over camera canvases whatever their order.
    Canvas& overlay = CreateCanvas("Overlay", 0);
    Button& ob = s.MakeButton("BtnOverlay", overlay.transform(), {100, 100}, {0, 0}, &overlayClicks);
    s.ui.Tap("BtnOverlay");
    EXPECT_EQ(overlayClicks, 1);
    EXPECT_EQ(camClicks, 1);
    // A click handler that destroys its own button at once leaves the event system sound.
    ob.onClick.AddListener([&ob] { Object::DestroyImmediate(&ob.figment()); });
    s.ui.TapAt({400, 300});
    EXPECT_EQ(overlayClicks, 2);
    s.ui.Tap("BtnCam");
    EXPECT_EQ(camClicks, 2);
    // Components made by registered name are UI objects too.
    auto& named = CreateUIObject("Named", overlay.transform(), {50, 50}, {300, 200});
    ASSERT_NE(named.AddComponent("vessa.Image"), nullptr);
    ASSERT_NE(named.AddComponent("vessa.Button"), nullptr);
    s.ui.Tap("Named");
    EXPECT_EQ(s.es->currentSelectedGameObject(), &named);
}

TEST(CanvasRaycast, InputTouchesPressWidgetsAndAnswerPointerOverUi) {
    Screenful s;
    Canvas& c = CreateCanvas();
    int clicks = 0;
    s.MakeButton("BtnStart", c.transform(), {100, 100}, {0, 0}, &clicks);
    Input::PressFinger(1, {400, 300});
    Input::PressFinger(2, {50, 50});
    s.world.Step();
    EXPECT_TRUE(Input::IsPointerOverUI(1)) << "answered in the frame the finger came down";
    EXPECT_FALSE(Input::IsPointerOverUI(2));
    Input::ReleaseFinger(1);
    Input::ReleaseFinger(2);
    s.world.Step(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(PointerInput::pointers().size(), 0u) << "lifted fingers leave the pointer list";
}

// The event system keeps the raycasters it asks: one on an object that was inactive when it was
// made answers once the object is shown, and a destroyed one is never asked again.
TEST(CanvasRaycast, RaycastersFollowTheirObjectsLife) {
    Screenful s;
    Figment& holder = s.world.Spawn("Holder");
    holder.SetActive(false);
    Figment* f = Figment::Create("LateCanvas");
    f->transform().SetParent(&holder.transform(), false);
    f->AddComponent<Canvas>();
    f->AddComponent<GraphicRaycaster>();
    int clicks = 0;
    s.MakeButton("BtnLate", f->transform(), {100, 100}, {0, 0}, &clicks);
    EXPECT_EQ(s.ui.HitAt({400, 300}), nullptr) << "its object is inactive";
    holder.SetActive(true);
    s.ui.Tap("BtnLate");
    EXPECT_EQ(clicks, 1);

    Object::DestroyImmediate(f);
    EXPECT_EQ(s.ui.HitAt({400, 300}), nullptr);
    EXPECT_FALSE(s.es->IsPointerOverUI({400, 300}));
    // A canvas made afterwards is found (and nothing left behind is asked).
    Canvas& next = CreateCanvas("Next");
    s.MakeButton("BtnNext", next.transform(), {100, 100}, {0, 0}, &clicks);
    s.ui.Tap("BtnNext");
    EXPECT_EQ(clicks, 2);
}

// A finger held still keeps hitting what it hit while nothing under it changes; each change
// below must reach the next frame's hit.
TEST(CanvasRaycast, AFingerHeldStillSeesEveryChangeUnderIt) {
    struct Scene {
        Canvas* low;
        Canvas* high;
        Figment* button;
        Figment* cover;  // a hit area on the higher canvas, hidden at first
        CanvasGroup* group;
        Figment* holder;  // a plain object above the lower canvas
    };
    struct Case {
        const char* change;
        std::function<void(Scene&)> make;
        const char* hit;  // name of the object hit after the change, or null
    };
    auto rect = [](Figment* f) -> RectTransform& { return static_cast<RectTransform&>(f->transform()); };
    const Case cases[] = {
        {"nothing", [](Scene&) {}, "BtnHeld"},
        {"the button moved away", [&](Scene& x) { rect(x.button).SetAnchoredPosition({300, 0}); }, nullptr},
        {"the button shrunk", [&](Scene& x) { rect(x.button).SetSizeDelta({4, 4}); }, nullptr},
        {"the button no longer a target", [](Scene& x) { x.button->GetComponent<Image>()->SetRaycastTarget(false); }, nullptr},
        {"its group closed to rays", [](Scene& x) { x.group->SetBlocksRaycasts(false); }, nullptr},
        {"its image disabled", [](Scene& x) { x.button->GetComponent<Image>()->SetEnabled(false); }, nullptr},
        {"a cover shown above", [](Scene& x) { x.cover->SetActive(true); }, "Cover"},
        {"the plain object above its canvas moved", [](Scene& x) { x.holder->transform().SetPosition({300, 0, 0}); }, nullptr},
        {"the button destroyed", [](Scene& x) { Object::Destroy(x.button); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Screenful s;
        Scene x{};
        x.holder = &s.world.Spawn("Holder");
        Figment* low = Figment::Create("Low");
        low->transform().SetParent(&x.holder->transform(), false);
        x.low = &low->AddComponent<Canvas>();
        x.low->SetRenderMode(RenderMode::WorldSpace);
        RectTransform::Ensure(*low).SetSizeDelta({800, 600});
        low->transform().SetPosition({400, 300, 0});
        low->AddComponent<GraphicRaycaster>();
        x.high = &CreateCanvas("High", 10);
        auto& panel = CreateUIObject("Panel", low->transform(), {400, 400});
        x.group = &panel.AddComponent<CanvasGroup>();
        x.button = &CreateUIObject("BtnHeld", panel.transform(), {100, 100});
        x.button->AddComponent<Image>();
        x.cover = &CreateUIObject("Cover", x.high->transform(), {200, 200});
        x.cover->AddComponent<EmptyGraphic>();
        x.cover->SetActive(false);
        // Inside the button, off its centre.
        ASSERT_NO_FATAL_FAILURE(s.HoldThroughChange({430, 300}, x.button, [&] { c.make(x); }, c.hit));
    }
}

// The same through a camera canvas: the finger's ray, where it meets each graphic's plane, the
// graphics' rectangles and the canvas's placement are kept while nothing they read changes.
TEST(CanvasRaycast, AFingerHeldOnACameraCanvasSeesEveryChangeUnderIt) {
    struct Scene {
        Figment* rig;
        Camera* camera;
        Canvas* canvas;
        RectTransform* slot;
        RectTransform* button;
    };
    struct Case {
        const char* change;
        std::function<void(Scene&)> make;
        const char* hit;  // name of the object hit after the change, or null
    };
    const Case cases[] = {
        {"nothing", [](Scene&) {}, "BtnHeld"},
        {"the camera moved: the canvas follows", [](Scene& x) { x.camera->transform().SetPosition({3, 2, -12}); }, "BtnHeld"},
        {"the camera's rig turned: the canvas follows", [](Scene& x) { x.rig->transform().SetEulerAngles({10, 30, 0}); }, "BtnHeld"},
        {"the camera's field of view: the canvas follows", [](Scene& x) { x.camera->fieldOfView = 30; }, "BtnHeld"},
        {"the camera's near plane past the canvas", [](Scene& x) { x.camera->nearClipPlane = 20; }, nullptr},
        {"the finger slid off the button", [](Scene&) { Input::MoveFinger(3, {560, 300}); }, nullptr},
        {"the scaler's reference resolution", [](Scene& x) {
             x.canvas->figment().GetComponent<CanvasScaler>()->referenceResolution = {1600, 1200};
         }, nullptr},
        {"the slot shrunk around the button", [](Scene& x) { x.slot->SetSizeDelta({20, 20}); }, nullptr},
        {"the button's pivot in its corner", [](Scene& x) { x.button->SetPivot({1, 1}); }, "BtnHeld"},
        {"the button's hit area padded", [](Scene& x) {
             x.button->figment().GetComponent<Image>()->SetRaycastPadding({50, 0, 0, 0});
         }, nullptr},
    };
    // backdrop: a canvas on the same camera whose raycaster asks first, with a target away from
    // the finger (the ray it works out serves the second raycaster while nothing moved).
    for (bool backdrop : {false, true})
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.change) + (backdrop ? " (behind another canvas of the camera)" : ""));
        Screenful s;
        Scene x{};
        x.rig = &s.world.Spawn("Rig");
        Figment& camObject = s.world.Spawn("UICamera");
        camObject.transform().SetParent(&x.rig->transform(), false);
        camObject.transform().SetPosition({0, 0, -10});
        x.camera = &camObject.AddComponent<Camera>();
        if (backdrop) {
            Canvas& back = CreateCanvas("Backdrop", -1);
            back.SetRenderMode(RenderMode::ScreenSpaceCamera);
            back.SetWorldCamera(x.camera);
            back.SetPlaneDistance(10);
            CreateUIObject("BackTarget", back.transform(), {100, 100}, {-250, 0}).AddComponent<Image>();
        }
        x.canvas = &CreateCanvas("CameraCanvas");
        x.canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        x.canvas->SetWorldCamera(x.camera);
        x.canvas->SetPlaneDistance(10);
        auto& scaler = x.canvas->figment().AddComponent<CanvasScaler>();
        scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = {800, 600};
        // A 100 x 100 slot right of the centre (screen x 600 to 700), the button stretched over it.
        x.slot = &RectTransform::Ensure(CreateUIObject("Slot", x.canvas->transform(), {100, 100}, {250, 0}));
        x.button = &RectTransform::Ensure(CreateUIObject("BtnHeld", x.slot->transform()));
        x.button->SetAnchorMin({0, 0});
        x.button->SetAnchorMax({1, 1});
        x.button->SetSizeDelta({0, 0});
        x.button->figment().AddComponent<Image>();
        x.button->figment().AddComponent<Button>();
        // Inside the button, off its centre.
        ASSERT_NO_FATAL_FAILURE(s.HoldThroughChange({620, 300}, &x.button->figment(), [&] { c.make(x); }, c.hit));
    }
}

// A held finger's hit keeps the verdict of the groups and masks above it, and each canvas its
// hits, while nothing they read changes; each change below must reach the next frame's hit.
TEST(CanvasRaycast, AFingerHeldStillSeesEveryChangeOfTheGroupsAndMasksAboveIt) {
    struct Scene {
        Figment* rig;  // a rect object above the canvas
        Figment* panel;
        Figment* button;
        Figment* holder;        // between the canvas and the panel
        Figment* closedPlain;   // under a group closed to rays
        Figment* cover;         // drawn over the button, no target at first
        Figment* away;          // a plain object holding another button off the finger
        std::function<void()> step;  // one frame
    };
    struct Case {
        const char* change;
        std::function<void(Scene&)> make;
        const char* hit;  // name of the object hit after the change, or null
        bool ignoredGroup = false;  // a group closed to rays above the panel's, which ignores it
        bool plain = false;         // the holder, the object above it and the closed group's child plain objects
        bool masked = false;        // a mask on the panel
        bool away = false;          // the other button and its plain holder made
    };
    const Case cases[] = {
        {"nothing", [](Scene&) {}, "BtnHeld"},
        {"its group closed to rays", [](Scene& x) { x.panel->GetComponent<CanvasGroup>()->SetBlocksRaycasts(false); }, nullptr},
        {"a group closed to rays made on it",
         [](Scene& x) { x.button->AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }, nullptr},
        {"its group ignoring a closed group above no longer",
         [](Scene& x) { x.panel->GetComponent<CanvasGroup>()->SetIgnoreParentGroups(false); }, nullptr, true},
        {"the mask above it shrunk, leaving the finger out", [](Scene& x) { RectTransform::Ensure(*x.panel).SetSizeDelta({10, 10}); },
         nullptr, false, false, true},
        {"the plain object holding it moved under a closed group",
         [](Scene& x) { x.holder->transform().SetParent(&x.closedPlain->transform(), false); }, nullptr, false, true},
        {"the plain object holding it moved", [](Scene& x) { x.holder->transform().SetPosition({700, 0, 0}); }, nullptr, false, true},
        {"the rect object above the canvas moved", [](Scene& x) { x.rig->transform().SetPosition({700, 0, 0}); }, nullptr},
        {"the rect object above the canvas moved a frame after the button moved a little",
         [](Scene& x) {
             RectTransform::Ensure(*x.button).SetAnchoredPosition({1, 0});
             x.step();
             x.rig->transform().SetPosition({700, 0, 0});
         },
         nullptr},
        {"a plain object brought another button under the finger",
         [](Scene& x) { x.away->transform().SetLocalPosition({0, 0, 0}); }, "BtnAway", false, false, false, true},
        {"a cover over it made a target", [](Scene& x) { x.cover->GetComponent<EmptyGraphic>()->SetRaycastTarget(true); }, "Cover"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Screenful s;
        Scene x{};
        x.step = [&] { s.world.Step(); };
        x.rig = Figment::Create("Rig");
        RectTransform::Ensure(*x.rig);
        Figment* world = Figment::Create("World");
        world->transform().SetParent(&x.rig->transform(), false);
        Canvas& canvas = world->AddComponent<Canvas>();
        canvas.SetRenderMode(RenderMode::WorldSpace);
        RectTransform::Ensure(*world).SetSizeDelta({800, 600});
        world->transform().SetPosition({400, 300, 0});
        world->AddComponent<GraphicRaycaster>();
        auto object = [&](const char* name, Transform& parent) -> Figment& {
            if (!c.plain) return CreateUIObject(name, parent, {0, 0});
            Figment& f = s.world.Spawn(name);
            f.transform().SetParent(&parent, false);
            return f;
        };
        Figment& top = object("Top", canvas.transform());
        x.holder = &object("Holder", top.transform());
        auto& outer = CreateUIObject("Outer", x.holder->transform(), {600, 600});
        if (c.ignoredGroup) outer.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
        x.panel = &CreateUIObject("Panel", outer.transform(), {400, 400});
        x.panel->AddComponent<CanvasGroup>().SetIgnoreParentGroups(c.ignoredGroup);
        if (c.masked) x.panel->AddComponent<RectMask2D>();
        x.button = &CreateUIObject("BtnHeld", x.panel->transform(), {100, 100});
        x.button->AddComponent<Image>();
        x.cover = &CreateUIObject("Cover", x.panel->transform(), {200, 200});
        x.cover->AddComponent<EmptyGraphic>().SetRaycastTarget(false);
        if (c.away) {
            x.away = &s.world.Spawn("Away");
            x.away->transform().SetParent(&x.panel->transform(), false);
            x.away->transform().SetLocalPosition({300, 0, 0});
            CreateUIObject("BtnAway", x.away->transform(), {100, 100}).AddComponent<Image>();
        }
        auto& closed = CreateUIObject("Closed", canvas.transform(), {10, 10});
        closed.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
        x.closedPlain = &object("ClosedPlain", closed.transform());
        // Inside the button, off its centre.
        ASSERT_NO_FATAL_FAILURE(s.HoldThroughChange({430, 300}, x.button, [&] { c.make(x); }, c.hit));
    }
}
