#include <gtest/gtest.h>

#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/testing/UIDriver.h"
#include "engine/testing/World.h"

using namespace vessa;
using vessa::testing::CreateCanvas;
using vessa::testing::CreateUIObject;

namespace {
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

TEST(RectTransformLayout, AnchorPivotAndSizeGiveWorldCorners) {
    PanelFixture fx;
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        float scale;
        Vector2 bottomLeft, topRight;
    };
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
        auto& f = CreateUIObject("Row" + std::to_string(row), fx.panel->transform());
        auto& rt = RectTransform::Ensure(f);
        rt.SetAnchorMin(c.anchorMin);
        rt.SetAnchorMax(c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.anchoredPosition);
        rt.SetLocalScale(Vector3(c.scale));
        auto corners = rt.GetWorldCorners();
        ExpectCorner(corners[0], c.bottomLeft, "bottom-left", row);
        ExpectCorner(corners[1], {c.bottomLeft.x, c.topRight.y}, "top-left", row);
        ExpectCorner(corners[2], c.topRight, "top-right", row);
        ExpectCorner(corners[3], {c.topRight.x, c.bottomLeft.y}, "bottom-right", row);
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
    ExpectCorner(rt.GetWorldCorners()[2], {600, 450}, "top-right", 0);
    // Moving through the plain transform updates the anchored position.
    rt.SetLocalPosition({-5, -5, 0});
    EXPECT_EQ(rt.anchoredPosition(), Vector2(-205, -155));
}

TEST(RectTransformLayout, ReparentingKeepsLayoutOrWorldPosition) {
    PanelFixture fx;
    auto& item = CreateUIObject("Item", fx.canvas->transform(), {50, 50}, {30, 40});
    auto& rt = RectTransform::Ensure(item);
    rt.SetParent(&fx.panel->transform(), false);
    EXPECT_EQ(rt.anchoredPosition(), Vector2(30, 40));  // authored layout kept
    Vector3 world = rt.position();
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
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {160, 95}, nullptr, local));
    EXPECT_NEAR(local.x, 50, 1e-3f);
    EXPECT_NEAR(local.y, 25, 1e-3f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {160, 95}, nullptr));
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
    Canvas::ForceUpdateCanvases();
    auto& wrt = RectTransform::Ensure(w);
    const float unit = 2.f * 10.f * std::tan(30.f * Mathf::Deg2Rad) / 600.f;
    ExpectCorner(wrt.GetWorldCorners()[0], {50 * unit, -25 * unit}, "bottom-left", 0);
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(wrt, {520, 310}, &cam, local));
    EXPECT_NEAR(local.x, 20, 1e-2f);
    EXPECT_NEAR(local.y, 10, 1e-2f);
}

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
        s.screenMatchMode = c.mode;
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.ComputeScaleFactor(c.screen.x, c.screen.y), c.factor, 1e-5f) << c.screen.x << "x" << c.screen.y;
    }
    // On a canvas: the root rect is the screen divided by the factor.
    Screen::SetResolution(540, 960);
    Canvas& canvas = CreateCanvas();
    auto& cs = canvas.figment().AddComponent<CanvasScaler>();
    cs.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    cs.referenceResolution = {1080, 1920};
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
    EXPECT_EQ(canvas.rectTransform().rect().size(), Vector2(1080, 1920));
    auto corners = canvas.rectTransform().GetWorldCorners();
    ExpectCorner(corners[2], {540, 960}, "top-right", 0);
}
