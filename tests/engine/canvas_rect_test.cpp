/*
 * Checks where the rect transforms of a canvas tree end up and when they are worked out again. The
 * layout tests share one 800 x 600 fixture, change its tree through setters and compare
 * rectangles, corners or stamps with numbers worked out by hand or with an original. The placement
 * test instead compares a canvas placed before a change with one made after it, so it needs no
 * expected numbers. Root canvases get their size and pose in Canvas::ForceUpdateCanvases, which
 * has to run before these are relied on, while changes below a canvas are read back straight away.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <tuple>

#include "engine/assets/Assets.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/testing/UIDriver.h"
#include "engine/testing/World.h"

using namespace vessa;
using vessa::testing::CreateCanvas;
using vessa::testing::CreateUIObject;

namespace {
// Compares x and y only and ignores z. The tolerance of 0.001 absorbs float rounding; what and row
// serve only the failure message.
void ExpectCorner(const Vector3& got, Vector2 want, const char* what, int row) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what << " of row " << row;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what << " of row " << row;
}

// An 800 x 600 overlay canvas with a 600 x 500 panel stretched over its middle, world rect
// (100, 50) to (700, 550).
struct PanelFixture {
    vessa::testing::World world;
    Canvas* canvas;
    Figment* panel;
    // The resolution is set before the forced update, which gives the overlay canvas its 800 x 600
    // size. The panel's negative size delta then shrinks the full stretch: 800 - 200 = 600 and 600
    // - 100 = 500, with half of each cut on either side, which gives the lower corner (100, 50).
    PanelFixture() {
        Screen::SetResolution(800, 600);
        canvas = &CreateCanvas();
        panel = &CreateUIObject("Panel", canvas->transform());
        auto& rt = RectTransform::Ensure(*panel);
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({1, 1});
        rt.SetSizeDelta({-200, -100});
        Canvas::ForceUpdateCanvases();
    }
};
}  // namespace

// Reads the corners right after the setters, with no canvas update in between, so each setter has
// to show in the next read by itself.
TEST(RectTransformLayout, AnchorPivotAndSizeGiveWorldCorners) {
    PanelFixture fx;
    // Expected corners are in world units, which on this unscaled overlay canvas are screen
    // pixels. Two opposite corners are enough, as no row turns its rectangle; the test puts the
    // other two together from them.
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        float scale;
        Vector2 bottomLeft, topRight;
    };
    // The half-width row, traced: anchors 0.25 to 0.75 span 300 of the panel's 600, and the size
    // delta makes that 310. With pivot x at 0 the reference is the left anchor at 100 + 150 = 250,
    // the offset moves it to 255, and the right edge falls at 255 + 310 = 565.
    const Case cases[] = {
        // centred point anchor
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, 1, {350, 275}, {450, 325}},
        // bottom-left anchor and pivot, offset
        {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, 1, {110, 70}, {210, 120}},
        // top-right anchor and pivot, offset inwards
        {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, 1, {590, 480}, {690, 530}},
        // stretched both ways, inset by the size delta
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, 1, {110, 70}, {690, 530}},
        // stretched along the top edge, pivot on the top
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, -10}, 1, {100, 460}, {700, 540}},
        // half-width stretch with a left pivot: the anchor reference follows the pivot
        {{0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0.5f}, {10, 100}, {5, 0}, 1, {255, 250}, {565, 350}},
        // scaled about its pivot
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, 2, {300, 250}, {500, 350}},
    };
    int row = 0;
    for (const Case& c : cases) {
        // Each row gets a new child, so the anchors, pivot and scale of one row cannot leak into
        // the next.
        auto& f = CreateUIObject("Row" + std::to_string(row), fx.panel->transform());
        auto& rt = RectTransform::Ensure(f);
        rt.SetAnchorMin(c.anchorMin);
        rt.SetAnchorMax(c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.anchoredPosition);
        rt.SetLocalScale(Vector3(c.scale));
        // The corners run clockwise from the bottom-left: bottom-left, top-left, top-right,
        // bottom-right.
        auto corners = rt.GetWorldCorners();
        ExpectCorner(corners[0], c.bottomLeft, "bottom-left", row);
        ExpectCorner(corners[1], {c.bottomLeft.x, c.topRight.y}, "top-left", row);
        ExpectCorner(corners[2], c.topRight, "top-right", row);
        ExpectCorner(corners[3], {c.topRight.x, c.bottomLeft.y}, "bottom-right", row);
        // The rectangle is local and leaves the scale out: the last row is 100 wide here and 200
        // wide in the world. Its origin is the pivot, so x is minus the pivot's share of the
        // width, -0.5 * 100 = -50.
        Rect r = rt.rect();
        EXPECT_NEAR(r.width * c.scale, c.topRight.x - c.bottomLeft.x, 1e-3f) << row;
        EXPECT_NEAR(r.x, -c.pivot.x * r.width, 1e-3f) << row;
        ++row;
    }
}

TEST(RectTransformLayout, ChildrenFollowWhenTheParentResizes) {
    PanelFixture fx;
    auto& child = CreateUIObject("Child", fx.panel->transform(), {100, 50});
    auto& rt = RectTransform::Ensure(child);
    rt.SetAnchorMin({1, 1});
    rt.SetAnchorMax({1, 1});
    rt.SetPivot({1, 1});
    RectTransform::Ensure(*fx.panel).SetSizeDelta({-400, -300});  // panel now 400 x 300, top-right (600, 450)
    // Only the parent has changed since the child was set up. The child's pivot is on its own
    // top-right corner and its anchor on the panel's, so the two corners have to coincide.
    ExpectCorner(rt.GetWorldCorners()[2], {600, 450}, "top-right", 0);
    // Moving through the plain transform updates the anchored position.
    rt.SetLocalPosition({-5, -5, 0});
    // Local position counts from the panel's pivot, its centre, while anchored position counts
    // from the anchor, here the corner 200 right of and 150 above that centre: -5 - 200 = -205 and
    // -5 - 150 = -155.
    EXPECT_EQ(rt.anchoredPosition(), Vector2(-205, -155));
}

// A rectangle is kept between reads; each change below, of the rect itself or of one above it,
// must reach the next read.
TEST(RectTransformLayout, EveryChangeAboveARectReachesItsRect) {
    // a, b and c are stretched inside one another under the panel, and d stands beside a as
    // another parent to move to. plain has an ordinary transform until a case upgrades it, and e
    // is stretched inside it.
    struct Scene {
        RectTransform *a, *b, *c, *d, *e;
        Figment* plain;
    };
    // which picks the transform to check and is asked only after make has run.
    struct Case {
        const char* change;
        std::function<void(Scene&)> make;
        std::function<RectTransform*(const Scene&)> which;
        Rect want;
    };
    auto bottom = [](const Scene& x) { return x.c; };
    auto middle = [](const Scene& x) { return x.b; };
    // Sizes follow the chain of insets: the panel's 600 x 500 less 100 each way makes a 500 x 400,
    // and less 50 makes b and c 450 x 350. Moving the top's lower anchor to 0.5 halves 600 to 300,
    // so a is 200 wide and c 150. The offsets case keeps only the upper inset of 25, hence 475 x
    // 375.
    const Case cases[] = {
        {"nothing", [](Scene&) {}, bottom, {0, 0, 450, 350}},
        {"the top's size", [](Scene& x) { x.a->SetSizeDelta({-200, -100}); }, bottom, {0, 0, 350, 350}},
        {"the top's anchors", [](Scene& x) { x.a->SetAnchorMin({0.5f, 0}); }, bottom, {0, 0, 150, 350}},
        {"the middle's offsets", [](Scene& x) { x.b->SetOffsetMin({0, 0}); }, bottom, {0, 0, 475, 375}},
        {"the middle placed along its parent's edge",
         [](Scene& x) { x.b->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 0, 100); }, bottom, {0, 0, 100, 350}},
        {"the middle sized along its anchors",
         [](Scene& x) { x.b->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 200); }, bottom, {0, 0, 450, 200}},
        {"the middle's pivot", [](Scene& x) { x.b->SetPivot({0, 0}); }, middle, {0, 0, 450, 350}},
        {"the bottom's own size", [](Scene& x) { x.c->SetSizeDelta({10, 0}); }, bottom, {0, 0, 460, 350}},
        {"the bottom under another parent", [](Scene& x) { x.c->SetParent(x.d, false); }, bottom, {0, 0, 200, 100}},
        {"the middle under another parent", [](Scene& x) { x.b->SetParent(x.d, false); }, bottom, {0, 0, 150, 50}},
        {"a plain parent made a rect transform", [](Scene& x) { RectTransform::Ensure(*x.plain); },
         [](const Scene& x) { return x.e; }, {-55, -55, 110, 110}},
    };
    // With anchors at both ends of the parent, the size delta is the plain difference from the
    // parent's size, so insets add up along the chain.
    auto stretch = [](Figment& f, Vector2 sizeDelta) -> RectTransform& {
        auto& rt = RectTransform::Ensure(f);
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({1, 1});
        rt.SetSizeDelta(sizeDelta);
        return rt;
    };
    // Each case builds its own tree, because a change is never taken back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        PanelFixture fx;
        Scene x{};
        x.a = &stretch(CreateUIObject("A", fx.panel->transform()), {-100, -100});
        x.b = &stretch(CreateUIObject("B", x.a->transform()), {-50, -50});
        x.c = &stretch(CreateUIObject("C", x.b->transform()), {0, 0});
        // With the pivot in its bottom-left corner, c's rectangle starts at (0, 0) whatever its
        // size, so the wanted values for c differ only in width and height.
        x.c->SetPivot({0, 0});
        x.d = &RectTransform::Ensure(CreateUIObject("D", fx.panel->transform(), {200, 100}));
        // Made with Figment::Create and not the UI helper, so that it starts without a rect
        // transform. e then has no parent rectangle to stretch over and is just its size delta, 10
        // x 10; once plain is upgraded, e adds that 10 to a parent 100 wide and measures 110.
        x.plain = Figment::Create("Plain");
        x.plain->transform().SetParent(&fx.panel->transform(), false);
        x.e = &stretch(CreateUIObject("E", x.plain->transform()), {10, 10});
        // These reads are part of the test: they make sure that a rectangle is already kept when
        // the change comes. Without them the later read would be the first one and could not show
        // a stale value.
        ASSERT_EQ(x.c->rect(), Rect(0, 0, 450, 350));
        ASSERT_EQ(x.b->rect(), Rect(-225, -175, 450, 350));
        ASSERT_EQ(x.e->rect(), Rect(-5, -5, 10, 10));
        c.make(x);
        EXPECT_EQ(c.which(x)->rect(), c.want);
    }
}

namespace {
// Notes its rectangle when it is enabled.
class RectProbe : public Behaviour {
public:
    // Stays all zero until OnEnable runs, so a probe that was never enabled fails the comparison
    // as well.
    Rect seen{};
    void OnEnable() override { seen = RectTransform::Ensure(figment()).rect(); }
};
}  // namespace

// Shown by a move from a hidden parent, an object reads its rectangle before the move has laid it
// out: it is already the rectangle in the new parent.
TEST(RectTransformLayout, ARectReadAsAMoveShowsItIsInTheNewParent) {
    PanelFixture fx;
    auto& hidden = CreateUIObject("Hidden", fx.panel->transform(), {300, 300});
    // Switched off before the item is put below it, so that adding the probe does not enable it
    // yet.
    hidden.SetActive(false);
    auto& shown = CreateUIObject("Shown", fx.panel->transform(), {200, 100});
    auto& item = CreateUIObject("Item", hidden.transform());
    auto& rt = RectTransform::Ensure(item);
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 1});
    rt.SetSizeDelta({0, 0});
    auto& probe = item.AddComponent<RectProbe>();
    // This read keeps the 300 x 300 rectangle of the hidden parent. If the move did not discard it
    // in time, the probe would see that one.
    ASSERT_EQ(rt.rect(), Rect(-150, -150, 300, 300));
    // The move makes the item active and so runs OnEnable. Stretched with no size delta, the item
    // takes the whole 200 x 100 of its new parent, centred on its pivot.
    rt.SetParent(&shown.transform(), false);
    EXPECT_EQ(probe.seen, Rect(-100, -50, 200, 100));
}

// A copy is read from a record of its fields, past the setters, parents before children: every
// rectangle of the copy is the original's, and so is every place.
TEST(RectTransformLayout, ACopyReadFromItsRecordIsLaidOutAsTheOriginal) {
    PanelFixture fx;
    // The levels mix offsets, partial anchors and a corner anchor, so an error in one level
    // carries into the next: inner is 300 - 20 = 280 wide and 200 / 2 + 10 = 110 high, and leaf
    // hangs on inner's top-right corner.
    auto& outer = CreateUIObject("Outer", fx.panel->transform(), {300, 200}, {40, 30});
    auto& inner = CreateUIObject("Inner", outer.transform());
    auto& rt = RectTransform::Ensure(inner);
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 0.5f});
    rt.SetSizeDelta({-20, 10});
    rt.SetAnchoredPosition({7, -3});
    auto& leaf = CreateUIObject("Leaf", inner.transform(), {50, 20}, {-11, 5});
    RectTransform::Ensure(leaf).SetAnchorMin({1, 1});
    RectTransform::Ensure(leaf).SetAnchorMax({1, 1});
    // The copy goes under the same parent as the original, so world corners can be compared
    // directly and not only local rectangles.
    Figment* copy = Instantiate(outer, &fx.panel->transform());
    ASSERT_NE(copy, nullptr);
    for (const char* path : {"Inner", "Inner/Leaf"}) {
        SCOPED_TRACE(path);
        // The downcasts rely on these objects having rect transforms, and Find's result is used as
        // it comes, so the paths must name objects built above.
        auto& want = static_cast<RectTransform&>(*outer.transform().Find(path));
        auto& got = static_cast<RectTransform&>(*copy->transform().Find(path));
        EXPECT_EQ(got.rect(), want.rect());
        EXPECT_EQ(got.anchoredPosition(), want.anchoredPosition());
        // Compared without a tolerance: the copy holds the same field values, so the same
        // arithmetic has to give the same floats.
        EXPECT_EQ(got.GetWorldCorners(), want.GetWorldCorners());
    }
}

// A root canvas is placed again only when something its placement reads has changed. After each
// change below it must stand where a canvas made afresh in the changed world stands.
TEST(CanvasPlacement, EveryChangeItReadsReachesTheNextUpdate) {
    // The rig carries the camera and the holder carries the canvases, so a case can move either
    // from above. other is a second camera, set apart and with a field of view of its own, so
    // switching to it changes the pose.
    struct Scene {
        Figment* rig;
        Camera* camera;
        Camera* other;
        Figment* holder;
    };
    // prepare brings a canvas into the state the change needs, such as a scaler mode in which the
    // changed field is read; make is the change itself.
    struct Case {
        const char* change;
        std::function<void(Scene&, Canvas&)> prepare;  // before the first placement
        std::function<void(Scene&, Canvas&)> make;
        bool undone = false;  // the placement undoes the change (else the change moves the canvas)
    };
    auto none = [](Scene&, Canvas&) {};
    // Looked up on every call and not kept, because some cases destroy the scaler or add another.
    auto scaler = [](Canvas& c) { return c.figment().GetComponent<CanvasScaler>(); };
    // Each change sets an absolute value or works on the canvas it is given, so it can be applied
    // twice in one world, once per canvas. Cases marked true disturb what the placement itself
    // settles, such as the canvas's pose, size or anchors, and expect it to be put back.
    const Case cases[] = {
        {"the screen resized", none, [](Scene&, Canvas&) { Screen::SetResolution(1000, 500); }},
        {"the screen's dots per inch",
         [&](Scene&, Canvas& c) { scaler(c)->uiScaleMode = CanvasScaler::ScaleMode::ConstantPhysicalSize; },
         [](Scene&, Canvas&) { Screen::SetDpi(192); }},
        {"the scaler's mode",
         none, [&](Scene&, Canvas& c) { scaler(c)->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize; }},
        {"the scaler's own factor",
         [&](Scene&, Canvas& c) { scaler(c)->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize; },
         [&](Scene&, Canvas& c) { scaler(c)->scaleFactor = 3; }},
        {"the scaler's sprite dots per inch",
         [&](Scene&, Canvas& c) { scaler(c)->uiScaleMode = CanvasScaler::ScaleMode::ConstantPhysicalSize; },
         [&](Scene&, Canvas& c) { scaler(c)->defaultSpriteDPI = 48; }},
        {"the scaler's reference resolution", none, [&](Scene&, Canvas& c) { scaler(c)->referenceResolution = {200, 200}; }},
        {"the scaler's match", none, [&](Scene&, Canvas& c) { scaler(c)->matchWidthOrHeight = 1; }},
        {"the scaler's match mode", none, [&](Scene&, Canvas& c) { scaler(c)->screenMatchMode = CanvasScaler::ScreenMatchMode::Shrink; }},
        {"the scaler enabled", [&](Scene&, Canvas& c) { scaler(c)->SetEnabled(false); },
         [&](Scene&, Canvas& c) { scaler(c)->SetEnabled(true); }},
        {"a scaler added", [&](Scene&, Canvas& c) { Object::DestroyImmediate(scaler(c)); },
         [](Scene&, Canvas& c) {
             // The canvas was first placed without a scaler. The new one brings a fixed factor of
             // 2, which has to replace the scale of that first placement.
             auto& added = c.figment().AddComponent<CanvasScaler>();
             added.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
             added.scaleFactor = 2;
         }},
        {"a scale factor set by hand", [&](Scene&, Canvas& c) { Object::DestroyImmediate(scaler(c)); },
         [](Scene&, Canvas& c) { c.SetScaleFactor(0.25f); }},
        {"the render mode", none, [](Scene&, Canvas& c) { c.SetRenderMode(RenderMode::ScreenSpaceOverlay); }},
        {"the plane distance", none, [](Scene&, Canvas& c) { c.SetPlaneDistance(40); }},
        {"the camera's field of view", none, [](Scene& x, Canvas&) { x.camera->fieldOfView = 30; }},
        {"the camera moved", none, [](Scene& x, Canvas&) { x.camera->transform().SetPosition({5, -3, -20}); }},
        {"the camera turned", none, [](Scene& x, Canvas&) { x.camera->transform().SetEulerAngles({0, 20, 10}); }},
        {"the camera's rig moved", none, [](Scene& x, Canvas&) { x.rig->transform().SetPosition({50, 0, 0}); }},
        {"another camera", none, [](Scene& x, Canvas& c) { c.SetWorldCamera(x.other); }},
        {"no camera", none, [](Scene&, Canvas& c) { c.SetWorldCamera(nullptr); }},
        {"the canvas's holder moved", none, [](Scene& x, Canvas&) { x.holder->transform().SetPosition({0, 7, 3}); }, true},
        {"the canvas resized by hand", none, [](Scene&, Canvas& c) { c.rectTransform().SetSizeDelta({10, 10}); }, true},
        {"the canvas turned by hand", none,
         [](Scene&, Canvas& c) { c.rectTransform().SetLocalEulerAngles({0, 0, 30}); }, true},
        {"the canvas moved by hand", none, [](Scene&, Canvas& c) { c.rectTransform().SetAnchoredPosition({3, 4}); }, true},
        {"the canvas's lower anchor set by hand", none, [](Scene&, Canvas& c) { c.rectTransform().SetAnchorMin({-1, 0}); }, true},
        {"the canvas's upper anchor set by hand", none, [](Scene&, Canvas& c) { c.rectTransform().SetAnchorMax({1, 1}); }, true},
        {"the canvas's pivot set by hand", none, [](Scene&, Canvas& c) { c.rectTransform().SetPivot({0, 1}); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        vessa::testing::World world;
        // Two cases change the screen's size or density, so both are set again at the start of
        // each round.
        Screen::SetResolution(800, 600);
        Screen::SetDpi(96);
        Scene x{};
        x.rig = &world.Spawn("Rig");
        Figment& camObject = world.Spawn("UICamera");
        camObject.transform().SetParent(&x.rig->transform(), false);
        // Ten units back along z, so that the plane distance of 10 used below puts the canvas at z
        // = 0.
        camObject.transform().SetPosition({0, 0, -10});
        x.camera = &camObject.AddComponent<Camera>();
        Figment& otherObject = world.Spawn("OtherCamera");
        otherObject.transform().SetPosition({100, 0, -10});
        x.other = &otherObject.AddComponent<Camera>();
        x.other->fieldOfView = 90;
        x.holder = &world.Spawn("Holder");
        // Builds a canvas in the world as it stands at the time of the call: the kept one before
        // the change, the fresh one after it. prepare comes last so that it can override the
        // settings made here, and still before an update places the canvas.
        auto make = [&](const char* name) -> Canvas& {
            Canvas& canvas = CreateCanvas(name);
            canvas.transform().SetParent(&x.holder->transform(), false);
            canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
            canvas.SetWorldCamera(x.camera);
            canvas.SetPlaneDistance(10);
            auto& cs = canvas.figment().AddComponent<CanvasScaler>();
            cs.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
            cs.referenceResolution = {400, 400};
            cs.matchWidthOrHeight = 0.5f;
            c.prepare(x, canvas);
            return canvas;
        };
        // make_tuple copies the values, so a result taken before the change does not follow the
        // canvas. It covers what a placement settles: scale factor, size, pose in the world,
        // anchors and pivot.
        auto placed = [](Canvas& canvas) {
            RectTransform& rt = canvas.rectTransform();
            return std::make_tuple(canvas.scaleFactor(), rt.rect(), rt.GetWorldCorners(), rt.anchorMin(), rt.anchorMax(), rt.pivot());
        };
        Canvas& kept = make("Kept");
        // The first update places the canvas. The second finds nothing changed, so the change
        // below has to wake a canvas already at rest.
        Canvas::ForceUpdateCanvases();
        Canvas::ForceUpdateCanvases();
        // Nothing reads the kept canvas's pose between its placement and the change (a read
        // would leave it cached for the pose version to follow).
        std::optional<decltype(placed(kept))> before;
        // Left empty for changes that the placement undoes: there the canvas ends where it stood,
        // and its pose has to stay unread.
        if (!c.undone) before = placed(kept);
        c.make(x, kept);
        Canvas& fresh = make("Fresh");
        // The fresh canvas needs the change too, since many cases alter the canvas or its scaler
        // and not the world. With no earlier placement to fall back on, it shows the result the
        // kept canvas must reach.
        c.make(x, fresh);
        Canvas::ForceUpdateCanvases();
        EXPECT_EQ(placed(kept), placed(fresh));
        // Without this check a change that affects nothing would pass, as the two canvases would
        // agree anyway.
        if (before) {
            EXPECT_NE(placed(fresh), *before) << "the change moves the canvas";
        }
    }
}

// The second argument of SetParent chooses what is kept: with false the anchored position, with
// true the position in the world.
TEST(RectTransformLayout, ReparentingKeepsLayoutOrWorldPosition) {
    PanelFixture fx;
    auto& item = CreateUIObject("Item", fx.canvas->transform(), {50, 50}, {30, 40});
    auto& rt = RectTransform::Ensure(item);
    rt.SetParent(&fx.panel->transform(), false);
    EXPECT_EQ(rt.anchoredPosition(), Vector2(30, 40));  // authored layout kept
    Vector3 world = rt.position();
    // A round trip, so that both moves have to keep the place. Canvas and panel share the centre
    // (400, 300), so the item stays at (430, 340) throughout.
    rt.SetParent(&fx.canvas->transform(), true);
    rt.SetParent(&fx.panel->transform(), true);
    EXPECT_NEAR(rt.position().x, world.x, 1e-3f);
    EXPECT_NEAR(rt.position().y, world.y, 1e-3f);
}

TEST(RectTransformLayout, ScreenPointToLocalPointOverlayAndCamera) {
    PanelFixture fx;
    auto& f = CreateUIObject("Target", fx.panel->transform(), {100, 50}, {10, 20});
    auto& rt = RectTransform::Ensure(f);
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({0, 0});
    rt.SetPivot({0, 0});
    Vector2 local;
    // The target's lower corner, which is also its pivot, is at (100 + 10, 50 + 20) = (110, 70),
    // so the point (160, 95) is (50, 25) from it. The null camera goes with the overlay canvas,
    // where screen pixels are world units.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {160, 95}, nullptr, local));
    EXPECT_NEAR(local.x, 50, 1e-3f);
    EXPECT_NEAR(local.y, 25, 1e-3f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {160, 95}, nullptr));
    // The right edge is at 110 + 100 = 210, so x = 220 lies 10 pixels outside while y is still
    // within.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {220, 95}, nullptr));

    // A camera canvas 10 units ahead of a 60-degree camera: 2 * 10 * tan 30 / 600 units per pixel.
    auto& camFig = fx.world.Spawn("UICamera");
    auto& cam = camFig.AddComponent<Camera>();
    camFig.transform().SetPosition({0, 0, -10});
    Canvas& cc = CreateCanvas("CameraCanvas");
    cc.SetRenderMode(RenderMode::ScreenSpaceCamera);
    cc.SetWorldCamera(&cam);
    cc.SetPlaneDistance(10);
    auto& w = CreateUIObject("World", cc.transform(), {100, 50}, {100, 0});
    // The new canvas has to be placed with its camera and plane distance before its corners are
    // read.
    Canvas::ForceUpdateCanvases();
    auto& wrt = RectTransform::Ensure(w);
    // About 0.01925 units per pixel. The object is 100 x 50 with its centre 100 pixels right of
    // the canvas's centre, so its lower corner is (50, -25) pixels from there.
    const float unit = 2.f * 10.f * std::tan(30.f * Mathf::Deg2Rad) / 600.f;
    ExpectCorner(wrt.GetWorldCorners()[0], {50 * unit, -25 * unit}, "bottom-left", 0);
    // The object's pivot shows at pixel (500, 300), 100 right of the screen's centre, so (520,
    // 310) is (20, 10) from it. The result is in canvas pixels, not world units; the tolerance is
    // wider because the point goes through the camera's projection.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(wrt, {520, 310}, &cam, local));
    EXPECT_NEAR(local.x, 20, 1e-2f);
    EXPECT_NEAR(local.y, 10, 1e-2f);
}

// Starts with anchors stretched along the bottom edge, so SetNativeSize has to bring them
// together. Left apart, a size delta of 64 would give a width of 600 + 64 = 664.
TEST(RectTransformLayout, NativeSizeFromSprite) {
    PanelFixture fx;
    auto& f = CreateUIObject("Icon", fx.panel->transform());
    auto& rt = RectTransform::Ensure(f);
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 0});
    auto& img = f.AddComponent<Image>();
    img.SetSprite(Sprite::Create("coin", 64, 32));
    img.SetNativeSize();
    EXPECT_EQ(rt.sizeDelta(), Vector2(64, 32));
    EXPECT_EQ(rt.anchorMax(), rt.anchorMin());
    EXPECT_EQ(rt.rect().size(), Vector2(64, 32));
}

TEST(CanvasScaler, ReferenceResolutionToScaleFactor) {
    struct Case {
        CanvasScaler::ScreenMatchMode mode;
        float match;
        Vector2 screen;
        float factor;
    };
    // A 1080 x 960 screen has a width ratio of 1 and a height ratio of 0.5 to the reference. Match
    // 0.5 blends them on a logarithmic scale, sqrt(1 * 0.5) = 0.7071, where a plain mean would
    // give 0.75. Expand takes the smaller ratio and Shrink the larger.
    const Case cases[] = {
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, {540, 960}, 0.5f},
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, {1080, 960}, 0.70710678f},
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.f, {1080, 960}, 1.f},
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1.f, {1080, 960}, 0.5f},
        {CanvasScaler::ScreenMatchMode::Expand, 0.f, {1080, 960}, 0.5f},
        {CanvasScaler::ScreenMatchMode::Shrink, 0.f, {1080, 960}, 1.f},
    };
    vessa::testing::World world;
    auto& s = world.Spawn("Scaler").AddComponent<CanvasScaler>();
    s.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    s.referenceResolution = {1080, 1920};
    for (const Case& c : cases) {
        // One scaler serves all rows, so mode and match are both set anew for each.
        s.screenMatchMode = c.mode;
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.ComputeScaleFactor(c.screen.x, c.screen.y), c.factor, 1e-5f) << c.screen.x << "x" << c.screen.y;
    }
    // On a canvas: the root rect is the screen divided by the factor.
    Screen::SetResolution(540, 960);
    Canvas& canvas = CreateCanvas();
    // The match is left at its default: at 540 x 960 both ratios are 0.5, so it cannot alter the
    // factor.
    auto& cs = canvas.figment().AddComponent<CanvasScaler>();
    cs.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    cs.referenceResolution = {1080, 1920};
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
    // 540 / 0.5 = 1080 and 960 / 0.5 = 1920: the layout inside sees the reference size, while the
    // corner below, scaled by 0.5, still falls on the screen's own corner.
    EXPECT_EQ(canvas.rectTransform().rect().size(), Vector2(1080, 1920));
    auto corners = canvas.rectTransform().GetWorldCorners();
    ExpectCorner(corners[2], {540, 960}, "top-right", 0);
}

// Checks which subtree stamps a change renews, and that it takes one stamp however many transforms
// it reaches. A stamp speaks for a transform and what lies below it, so a change deep in the tree
// also renews the ancestors up to the canvas.
TEST(RectTransformLayout, OneChangeGivesOneStampToWhatItMoves) {
    PanelFixture fx;
    Figment& a = CreateUIObject("A", fx.panel->transform());
    Figment& b = CreateUIObject("B", a.transform());
    Figment& c = CreateUIObject("C", b.transform());
    // Ordered from the root down; an index into chain is also the index into moved, before and
    // after.
    RectTransform* chain[] = {&fx.canvas->rectTransform(), &RectTransform::Ensure(*fx.panel), &RectTransform::Ensure(a),
                              &RectTransform::Ensure(b), &RectTransform::Ensure(c)};
    struct Case {
        const char* what;
        std::function<void()> change;
        bool moved[5];  // canvas, panel, A, B, C
    };
    // The rows share one tree and must run in this order: the last repeats the size that the first
    // gave A, and so must renew nothing. Moving A leaves B and C unstamped, as their layout inside
    // A stays the same, while resizing A stamps them too.
    const Case cases[] = {
        {"size of A", [&] { chain[2]->SetSizeDelta({40, 30}); }, {true, true, true, true, true}},
        {"anchored position of A", [&] { chain[2]->SetAnchoredPosition({5, 7}); }, {true, true, true, false, false}},
        {"pivot of B", [&] { chain[3]->SetPivot({0, 1}); }, {true, true, true, true, true}},
        {"local position of C", [&] { chain[4]->SetLocalPosition({3, 4, 0}); }, {true, true, true, true, true}},
        {"anchors of the panel", [&] { chain[1]->SetAnchorMax({0.9f, 0.9f}); }, {true, true, true, true, true}},
        {"the same size again", [&] { chain[2]->SetSizeDelta({40, 30}); }, {false, false, false, false, false}},
    };
    // A move of a probe beside the panel takes one stamp from the counter all stamps come from:
    // the probes before and after a change tell how many that change took.
    auto& probe = RectTransform::Ensure(CreateUIObject("Probe", fx.canvas->transform()));
    // Grows with every use so that the probe really moves each time; a repeated value might take
    // no stamp and upset the count.
    float step = 0;
    auto probeStamp = [&] {
        probe.SetLocalPosition({++step, 0, 0});
        return probe.subtreeStamp();
    };
    for (const Case& k : cases) {
        // The probe sits under the canvas, so moving it can renew the canvas's stamp. It is
        // therefore moved before the first readings and after the last ones, never between them.
        const uint64_t first = probeStamp();
        uint64_t before[5], after[5];
        for (int i = 0; i < 5; ++i) before[i] = chain[i]->subtreeStamp();
        k.change();
        for (int i = 0; i < 5; ++i) after[i] = chain[i]->subtreeStamp();
        // The second probe move takes a stamp of its own, which the 1 removes: probes of 10 and 12
        // mean that the change took one stamp, 11.
        const uint64_t taken = probeStamp() - first - 1;
        // The canvas is above every transform changed here, so its flag tells whether the row
        // changes anything at all.
        EXPECT_EQ(taken, k.moved[0] ? 1u : 0u) << k.what << ": stamps taken";
        std::optional<uint64_t> stamp;
        for (int i = 0; i < 5; ++i) {
            const uint64_t now = after[i];
            EXPECT_EQ(now != before[i], k.moved[i]) << k.what << ", transform " << i;
            // Transforms that did not move still hold older stamps and are left out. The first
            // renewed stamp sets the value that the others must share.
            if (now == before[i]) continue;
            if (!stamp) stamp = now;
            EXPECT_EQ(now, *stamp) << k.what << ": one stamp for the whole change, transform " << i;
        }
    }
}
