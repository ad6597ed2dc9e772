// The graphic widgets' meshes: gradient vertex colours, the three-colour fan, the slanted
// progress bar, and the hit area that draws nothing.
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/testing/UIDriver.h"
#include "tests/ui/TestSupport.h"
#include "ui/widgets/RhombusProgress.h"
#include "ui/widgets/UIGradient.h"
#include "ui/widgets/UIGradientThreeColor.h"
#include "ui/widgets/UIGradientUtils.h"

using namespace BrindleUI;
using vessa::Color32;

namespace {
// Expected values for exact comparison: the gradient and fan tests compare whole Color32 values,
// alpha included, so one unit of rounding in a channel fails them.
const Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// Scene for a single widget test. Members initialise in declaration order, so the world already
// exists when the canvas is created; swapping the two would build the canvas first.
struct WidgetWorld {
    vessa::testing::World world;
    vessa::Canvas& canvas = vessa::testing::CreateCanvas();
    // Makes a "Widget" object under the canvas and returns the requested graphic on it. The
    // default 200 by 100 size puts the corners at ±100 and ±50, and the position checks below rely
    // on those numbers.
    template <class G> G& Graphic(vessa::Vector2 size = {200, 100}) {
        auto& f = vessa::testing::CreateUIObject("Widget", canvas.transform(), size);
        return f.AddComponent<G>();
    }
};
// Vertex colours of a simple quad: bottom-left, top-left, top-right, bottom-right.
std::vector<Color32> Colours(vessa::Graphic& g) {
    // The colours are copied out, so the result stays valid after the next mesh rebuild.
    std::vector<Color32> out;
    for (auto& v : g.GetModifiedMesh().vertices()) out.push_back(v.color);
    return out;
}
}  // namespace

TEST(UIGradient, TintsBottomWithTheSecondColourAndTopWithTheFirst) {
    WidgetWorld w;
    auto& image = w.Graphic<vessa::Image>();
    auto& gradient = image.figment().AddComponent<UIGradient>();
    EXPECT_EQ(Colours(image), (std::vector<Color32>{kWhite, kWhite, kWhite, kWhite}));  // both white: unchanged
    gradient.m_color1 = {1, 0, 0, 1};
    gradient.m_color2 = {0, 0, 1, 1};
    // The gradient's fields are assigned directly, so the test marks the vertices dirty itself
    // before it reads the mesh again.
    image.SetVerticesDirty();
    EXPECT_EQ(Colours(image), (std::vector<Color32>{kBlue, kRed, kRed, kBlue}));
    gradient.m_angle = 90;  // left gets the second colour, right the first
    image.SetVerticesDirty();
    EXPECT_EQ(Colours(image), (std::vector<Color32>{kBlue, kBlue, kRed, kRed}));
    gradient.m_angle = 45;  // in normalised coordinates: the other diagonal is t = 0.5
    image.SetVerticesDirty();
    auto c = Colours(image);
    EXPECT_EQ(c[0], kBlue);
    EXPECT_EQ(c[2], kRed);
    // The two corners off the gradient's diagonal sit at t = 0.5, where half of 255 is 127.5,
    // rounded up to 128 in both red and blue.
    EXPECT_EQ(c[1], (Color32{128, 0, 128, 255}));
    EXPECT_EQ(c[3], (Color32{128, 0, 128, 255}));
    // The vertex's own colour is multiplied in.
    image.SetColor({0.5f, 0.5f, 0.5f, 1});
    gradient.m_angle = 0;
    image.SetVerticesDirty();
    // Top-left at angle 0 takes the first colour, red. Multiplied by the image's half grey this
    // gives 0.5 × 255 = 128 in red and 0 elsewhere. With the gradient disabled, the same corner
    // shows the plain grey.
    EXPECT_EQ(Colours(image)[1], (Color32{128, 0, 0, 255}));
    gradient.SetEnabled(false);
    image.SetVerticesDirty();
    EXPECT_EQ(Colours(image)[1], (Color32{128, 128, 128, 255}));
}

TEST(UIGradient, TrueAngleRunsPastTheCornersBeforeClamping) {
    vessa::Rect rect{-100, -50, 200, 100};
    float d = 0.70710678f;
    auto normalised = UIGradientUtils::LocalPositionMatrix(rect, UIGradientUtils::RotationDir(45));
    // The y of the transformed point is the gradient's t. In normalised coordinates a corner lies
    // (0.5, 0.5) from the centre, which projects onto the 45 degree direction as 0.7071, so t runs
    // from 0.5 - 0.7071 = -0.2071 to 1.2071. The matrix doesn't clamp.
    EXPECT_NEAR((normalised * vessa::Vector2(-100, -50)).y, -0.2071f, 1e-3f);
    EXPECT_NEAR((normalised * vessa::Vector2(100, 50)).y, 1.2071f, 1e-3f);
    EXPECT_NEAR((normalised * vessa::Vector2(100, -50)).y, 0.5f, 1e-5f);
    auto dir = UIGradientUtils::CompensateAspectRatio(rect, {d, d});
    auto trueAngle = UIGradientUtils::LocalPositionMatrix(rect, dir);
    // The expected value fits 45 degrees with x scaled by the 100/200 aspect and normalised again,
    // about (0.447, 0.894): 0.5 + 0.5 × 1.342 = 1.171.
    EXPECT_NEAR((trueAngle * vessa::Vector2(100, 50)).y, 1.17f, 5e-3f);
    // Equal bounds give 0 instead of a division by zero, and a value past the end is not clamped:
    // 3 in the range 0 to 2 gives 1.5.
    EXPECT_EQ(UIGradientUtils::InverseLerp(2, 2, 5), 0.f);
    EXPECT_EQ(UIGradientUtils::InverseLerp(0, 2, 3), 1.5f);
}

TEST(UIGradientThreeColor, FanOfBorderPointsColouredTopMiddleBottom) {
    WidgetWorld w;
    auto& image = w.Graphic<vessa::Image>();
    auto& fan = image.figment().AddComponent<UIGradientThreeColor>();
    const auto& mesh = image.GetModifiedMesh();
    ASSERT_EQ(mesh.currentVertCount(), 7);  // four corners, the side middles, the centre
    // One triangle for each of the six border points, three indices apiece.
    EXPECT_EQ(mesh.currentIndexCount(), 18);
    auto& v = mesh.vertices();
    EXPECT_EQ(v[1].color, kRed);    // top corners
    EXPECT_EQ(v[2].color, kRed);
    EXPECT_EQ(v[0].color, kBlue);   // bottom corners
    EXPECT_EQ(v[3].color, kBlue);
    EXPECT_EQ(v[4].color, kGreen);  // right and left middles
    EXPECT_EQ(v[5].color, kGreen);
    EXPECT_EQ(v[4].position, vessa::Vector3(100, 0, 0));
    EXPECT_EQ(v[6].position, vessa::Vector3(0, 0, 0));
    EXPECT_EQ(v[6].color, kGreen);
    EXPECT_EQ(v[2].uv0, vessa::Vector4(1, 1, 0, 0));
    // Each triangle starts at vertex 6, the centre, which follows the border points in the vertex
    // list.
    for (int i = 0; i < mesh.currentIndexCount(); i += 3) EXPECT_EQ(mesh.indices()[static_cast<size_t>(i)], 6);

    fan.angle = 45;
    image.SetVerticesDirty();
    const auto& diagonal = image.GetModifiedMesh();
    EXPECT_EQ(diagonal.currentVertCount(), 7);  // start and end are corners; no cut lines
    EXPECT_EQ(diagonal.vertices()[1].color, kRed);   // (-1, 1)
    EXPECT_EQ(diagonal.vertices()[3].color, kBlue);  // (1, -1)

    fan.angle = 30;
    image.SetVerticesDirty();
    const auto& slanted = image.GetModifiedMesh();
    EXPECT_EQ(slanted.currentVertCount(), 9);  // eight border points and the centre
    EXPECT_EQ(slanted.currentIndexCount(), 24);
    // A line through (1, 1) with slope tan 30° meets x = -1 at 1 - 2 × 0.5774 = -0.1547. Times the
    // half height of 50 that is about -7.74; the opposite cut mirrors it through the centre.
    EXPECT_NEAR(slanted.vertices()[6].position.y, -0.1547f * 50, 1e-2f);  // (-1, -0.1547) on the left side
    EXPECT_EQ(slanted.vertices()[6].position.x, -100.f);
    EXPECT_NEAR(slanted.vertices()[7].position.y, 0.1547f * 50, 1e-2f);
}

TEST(UIGradientThreeColor, LeavesAnEmptyMeshEmpty) {
    WidgetWorld w;
    // UIRayCast produces no vertices, so the fan has no quad to replace and must add no points of
    // its own.
    auto& hit = w.Graphic<UIRayCast>();
    hit.figment().AddComponent<UIGradientThreeColor>();
    EXPECT_EQ(hit.GetModifiedMesh().currentVertCount(), 0);
}

TEST(RhombusProgress, SlantsTheBarAndCutsItByProgress) {
    WidgetWorld w;
    auto& bar = w.Graphic<RhombusProgress>({300, 100});
    const auto& plain = bar.GetModifiedMesh();  // no sprite: the plain image quad
    EXPECT_EQ(plain.vertices()[2].position, vessa::Vector3(150, 50, 0));
    bar.SetSprite(vessa::Sprite::Create("bar", 300, 100));
    bar.SetProgress(0.5f);
    const auto& mesh = bar.GetModifiedMesh();
    ASSERT_EQ(mesh.currentVertCount(), 4);
    EXPECT_EQ(mesh.indices(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
    auto& v = mesh.vertices();
    // The top edge is shifted by 100 × tan 30° = 57.735. Progress scales what is left of the
    // width: (300 - 57.735) × 0.5 = 121.13 for the bottom right corner, and adding the shift gives
    // 178.87 for the top right.
    EXPECT_NEAR(v[1].position.x, -150 + 57.735f, 1e-2f);
    EXPECT_NEAR(v[2].position.x, -150 + 178.87f, 1e-2f);
    EXPECT_NEAR(v[3].position.x, -150 + 121.13f, 1e-2f);
    EXPECT_EQ(v[0].position, vessa::Vector3(-150, -50, 0));
    EXPECT_NEAR(v[2].uv0.x, 178.87f / 300, 1e-3f);  // the texture is cut, not squeezed
    struct Case {
        float angle, progress, topRight, bottomRight;
    } cases[] = {{0, 0.25f, -75, -75}, {-30, 1, 150, 150}, {0, 2, 150, 150}, {0, -1, -150, -150}};
    // The cases cover the limits: a negative angle gives an upright edge, progress above 1 counts
    // as full, and progress below 0 collapses the bar onto its left edge at -150.
    for (auto& c : cases) {
        bar.SetAngle(c.angle);
        bar.SetProgress(c.progress);
        auto& q = bar.GetModifiedMesh().vertices();
        EXPECT_NEAR(q[2].position.x, c.topRight, 1e-3f) << c.angle << " " << c.progress;
        EXPECT_NEAR(q[3].position.x, c.bottomRight, 1e-3f);
    }
    // Builds the mesh first so that a dirty flag seen afterwards could only come from the repeated
    // SetProgress. The last case already left progress at -1.
    bar.GetModifiedMesh();
    bar.SetProgress(-1);  // the same value asks for no rebuild
    EXPECT_FALSE(bar.verticesDirty());
}

TEST(UIRayCast, DrawsNothingYetTakesThePress) {
    WidgetWorld w;
    w.canvas.figment().AddComponent<vessa::GraphicRaycaster>();
    vessa::testing::CreateEventSystem();
    auto& hit = w.Graphic<UIRayCast>();
    // The driver's tap below addresses the object by this name, so the two strings must match.
    hit.figment().SetName("BtnSelect");
    auto& button = hit.figment().AddComponent<vessa::Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    vessa::testing::UIDriver driver;
    driver.Tap("BtnSelect");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hit.GetModifiedMesh().currentVertCount(), 0);
}
