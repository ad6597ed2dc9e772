/*
 * Checks what the canvas code hands on to be drawn: parsed text and glyphs, image meshes, draw
 * lists, child placement, fades and root canvases. The tests start from a Screenful, an 800 x 600
 * screen with one canvas, so an object left at the centre sits at world (400, 300) and the
 * expected coordinates follow from that. Text and mesh tests read results straight after a setter,
 * while layout and clipping tests first call Canvas::ForceUpdateCanvases. Several later tests are
 * tables of changes: each case builds a new scene, lets updates or questions settle a kept result,
 * makes one change, and checks that the next result reflects it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/canvas/CanvasDrawList.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/LayoutGroup.h"
#include "engine/canvas/Mask.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/testing/UIDriver.h"
#include "engine/testing/World.h"

using namespace vessa;
using vessa::testing::CreateCanvas;
using vessa::testing::CreateUIObject;

namespace {
// Base scene of the tests. The world is a member, so it is constructed before the constructor body
// sets the resolution and creates the canvas, and each instance gives its test or case a world of
// its own.
struct Screenful {
    vessa::testing::World world;
    Canvas* canvas;
    Screenful() {
        Screen::SetResolution(800, 600);
        canvas = &CreateCanvas();
    }
};

// Sums the areas of the triangles in the index list, ignoring z. Winding does not matter because
// the cross product is taken as absolute, but triangles that overlap count twice, so the sum
// equals the covered area only for meshes without overlap.
float MeshArea(const VertexHelper& vh) {
    float area = 0;
    auto& v = vh.vertices();
    auto& idx = vh.indices();
    // Adding 2 to i rather than subtracting it from the unsigned size keeps an empty list from
    // wrapping round: with no indices the test is 2 < 0 and the loop never runs.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        Vector3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        // Half the cross product of two edges: corners (0,0), (0,100) and (100,100) give |0 * 100
        // - 100 * 100| * 0.5 = 5000.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Tints bottom vertices with one colour and top ones with another, as the gradients do.
class VerticalTint : public BaseMeshEffect {
public:
    Color top = Color::white(), bottom = Color::black();
    // Rewrites the vertices in place by reading each one out, recolouring it and storing it back
    // under the same index, so positions, indices and the vertex count stay as the graphic made
    // them.
    void ModifyMesh(VertexHelper& vh) override {
        Rect r = graphic()->rectTransform().rect();
        UIVertex v;
        for (int i = 0; i < vh.currentVertCount(); ++i) {
            vh.PopulateUIVertex(v, i);
            // Height within the graphic's rectangle, 0 at the bottom and 1 at the top. In a
            // rectangle from y -50 to 50 a vertex at 0 gives 0.5; the clamp holds vertices outside
            // the rectangle to the end colours.
            float t = Mathf::Clamp01((v.position.y - r.yMin()) / r.height);
            // The tint multiplies the colour already there instead of replacing it, so the
            // graphic's own alpha survives: alpha 128 under a tint of alpha 1 stays 128.
            v.color = Color32::From(v.color.ToColor() * Lerp(bottom, top, t));
            vh.SetUIVertex(v, i);
        }
    }
};
}  // namespace

// The raw string mixes valid tags with a lone "<" in "a<b", which must come through as text.
// text() keeps the tags, while GetParsedText and ParseRuns work on what remains once they are
// taken out.
TEST(CanvasGraphics, InklineKeepsRawTextAndParsesRichTags) {
    Screenful s;
    auto& f = CreateUIObject("TxtPrice", s.canvas->transform(), {400, 100});
    auto& t = f.AddComponent<Inkline>();
    t.SetFontSize(20);
    const std::string raw = "Cost <size=40>99</size> <color=#FF0000>gems</color> <b>now</b> a<b";
    t.SetText(raw);
    EXPECT_EQ(t.text(), raw);
    EXPECT_EQ(t.GetParsedText(), "Cost 99 gems now a<b");
    auto runs = t.ParseRuns();
    ASSERT_EQ(runs.size(), 7u);  // "Cost ", "99", " ", "gems", " ", "now", " a<b"
    EXPECT_EQ(runs[1].size, 40.f);
    EXPECT_EQ(runs[1].text, U"99");
    EXPECT_TRUE(runs[3].hasColor);
    EXPECT_EQ(runs[3].color, Color(1, 0, 0, 1));
    // The closing size tag returns the text to the component's own font size, so the last run is
    // back at 20, and the closing colour tag likewise leaves it with no colour of its own.
    EXPECT_EQ(runs[6].size, 20.f);
    EXPECT_FALSE(runs[6].hasColor);
    // Rich text off: tags are text.
    t.SetRichText(false);
    EXPECT_EQ(t.GetParsedText(), raw);
    // Malformed values stay text.
    t.SetRichText(true);
    t.SetText("<size=abc>x</size><color=#12>y");
    // The opening tags with unreadable values are kept as text, yet the closing size tag is still
    // removed although nothing was opened for it.
    EXPECT_EQ(t.GetParsedText(), "<size=abc>x<color=#12>y");
}

// Most widths here rest on one fact checked early on: at font size 20 a CJK ideograph advances 20
// units. The line breaks and the centred start further down are worked out from it.
TEST(CanvasGraphics, InklineLaysOutLatinExtendedAndCjk) {
    Screenful s;
    auto& f = CreateUIObject("Txt", s.canvas->transform(), {1000, 100});
    auto& t = f.AddComponent<Inkline>();
    t.SetFontSize(20);
    // This stops the test at once when no font face was found, since the glyph and width checks
    // below would then fail for a reason that has nothing to do with layout.
    ASSERT_GE(t.font()->faceCount(), 1) << "the DejaVu and WenQuanYi fonts are installed";
    for (char32_t c : {U'A', U'é', U'Ł', U'ß', U'中', U'文', U'あ'}) EXPECT_TRUE(t.font()->HasGlyph(c)) << static_cast<int>(c);
    t.SetText("iiii");
    float narrow = t.preferredWidth();
    t.SetText("中文中文");
    float cjk = t.preferredWidth();
    // Four ideographs of 20 units each make 80.
    EXPECT_NEAR(cjk, 80.f, 0.5f) << "a CJK ideograph advances one em";
    EXPECT_LT(narrow, cjk);
    // Size tags change the advance; colour tags the glyph colour.
    t.SetText("<size=40>中</size><color=#00FF00>文</color>");
    auto& g = t.glyphs();
    ASSERT_EQ(g.size(), 2u);
    // The distance between the two origins is the advance of the first glyph, which its tag sets
    // at size 40; the second glyph's own size plays no part in it.
    EXPECT_NEAR(g[1].origin.x - g[0].origin.x, 40.f, 0.5f);
    EXPECT_EQ(g[1].color, Color(0, 1, 0, 1));
    // Wrapping: at spaces for Latin, between any two ideographs for CJK.
    RectTransform::Ensure(f).SetSizeDelta({45, 100});
    // A width of 45 holds two ideographs (40) but not three (60), so four of them take two lines
    // even though there is no space to break at.
    t.SetText("中文中文");
    EXPECT_EQ(t.lineCount(), 2);
    t.SetText("ab cd");
    float w = t.preferredWidth();
    // One unit less than the whole text needs is enough to force a break. The only space is
    // between "ab" and "cd", and the check on the last glyph shows that the text after the break
    // is still laid out.
    RectTransform::Ensure(f).SetSizeDelta({w - 1, 100});
    EXPECT_EQ(t.lineCount(), 2);
    EXPECT_EQ(t.glyphs().back().codepoint, U'd');
    // Alignment: centred text is centred in the rectangle.
    RectTransform::Ensure(f).SetSizeDelta({400, 100});
    t.SetAlignment(TextAnchor::MiddleCenter);
    t.SetText("中文");
    // Two ideographs are 40 wide, so centred on the rectangle's middle, where x is 0, the first
    // one starts at -20.
    EXPECT_NEAR(t.glyphs().front().origin.x, -20.f, 0.5f);
    // Broken UTF-8 becomes replacement characters, never a crash.
    t.SetText(std::string("ok\xC3(\xFF", 5));
    // 0xC3 opens a two-byte sequence but "(" cannot continue it, so it becomes one replacement
    // character and the "(" is kept. 0xFF is not valid anywhere in UTF-8 and becomes the second
    // one.
    EXPECT_EQ(DecodeUtf8(t.GetParsedText()), (std::u32string{U'o', U'k', 0xFFFD, U'(', 0xFFFD}));
}

// The image is 200 x 100, so a full mesh covers 20000 square units and each filled case expects
// its share of that.
TEST(CanvasGraphics, ImageFillsAndSlices) {
    Screenful s;
    auto& f = CreateUIObject("Bar", s.canvas->transform(), {200, 100});
    auto& img = f.AddComponent<Image>();
    img.SetSprite(Sprite::Create("bar", 40, 40, {10, 10, 10, 10}));
    img.SetType(Image::Type::Filled);
    // The method, origin and amount to set, with the mesh area in square units they should leave.
    // The area alone is compared, so a case says how much is filled but not on which side.
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        float area;
    };
    // For the horizontal, vertical and full-circle fills the area is simply amount times 20000, as
    // in 0.25 * 20000 = 5000. In the quarter-circle case the half angle cuts off a triangle of 100
    // x 100 / 2 = 5000, which is not half of the rectangle.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, 5000},
        {Image::FillMethod::Vertical, 1, 0.5f, 10000},
        {Image::FillMethod::Radial360, 0, 0.25f, 5000},
        {Image::FillMethod::Radial360, 2, 0.5f, 10000},
        {Image::FillMethod::Radial360, 0, 1.f, 20000},
        {Image::FillMethod::Radial90, 0, 0.5f, 5000},  // 45 degrees from the corner meets the top at x 100
        {Image::FillMethod::Radial180, 0, 0.5f, 10000},
        {Image::FillMethod::Horizontal, 0, 0.f, 0},
    };
    // The cases share one image, so each must set the method, origin and amount together; a value
    // left out would carry over from the case before.
    for (const Case& c : cases) {
        img.SetFillMethod(c.method);
        img.SetFillOrigin(c.origin);
        img.SetFillAmount(c.amount);
        EXPECT_NEAR(MeshArea(img.GetModifiedMesh()), c.area, 1.f) << static_cast<int>(c.method) << " " << c.amount;
    }
    // Horizontal fill from the left keeps the left edge and cuts the texture, not squeezes it.
    img.SetFillMethod(Image::FillMethod::Horizontal);
    img.SetFillOrigin(0);
    img.SetFillAmount(0.5f);
    // Vertex 0 is the bottom-left corner and vertex 2 lies on the right edge. Half of the width
    // from -100 ends at x 0, and the texture coordinate stops at 0.5 with it, so the visible half
    // keeps its scale.
    auto& v = img.GetModifiedMesh().vertices();
    EXPECT_FLOAT_EQ(v[0].position.x, -100.f);
    EXPECT_FLOAT_EQ(v[2].position.x, 0.f);
    EXPECT_FLOAT_EQ(v[2].uv0.x, 0.5f);
    // Sliced: nine patches, borders kept at sprite size; without the centre, eight.
    img.SetType(Image::Type::Sliced);
    // Nine patches of four vertices each, none shared between neighbours, make 36.
    EXPECT_EQ(img.GetModifiedMesh().currentVertCount(), 36);
    // Vertex 2 is on the right edge of the first patch: the left edge at -100 plus the sprite's
    // border of 10.
    EXPECT_FLOAT_EQ(img.GetModifiedMesh().vertices()[2].position.x, -90.f);
    img.SetFillCenter(false);
    EXPECT_EQ(img.GetModifiedMesh().currentVertCount(), 32);
    // The centre left out is 200 - 2 * 10 by 100 - 2 * 10, or 180 x 80 = 14400, which leaves 5600
    // for the border. The fill amount is still 0.5 from above, so this also shows that it does not
    // affect a sliced image.
    EXPECT_NEAR(MeshArea(img.GetModifiedMesh()), 20000.f - 180.f * 80.f, 1.f);
}

// Follows an effect from the image's colour to the finished mesh. The image is white at half
// alpha, so the tint alone decides the red, green and blue, while the alpha of 128 can only come
// from the image.
TEST(CanvasGraphics, MeshEffectRecoloursVertices) {
    Screenful s;
    auto& f = CreateUIObject("ImgAttributeBg", s.canvas->transform(), {200, 100});
    auto& img = f.AddComponent<Image>();
    img.SetColor({1, 1, 1, 0.5f});
    auto& fx = f.AddComponent<VerticalTint>();
    fx.top = {1, 0, 0, 1};
    fx.bottom = {0, 0, 1, 1};
    auto& v = img.GetModifiedMesh().vertices();
    EXPECT_EQ(v[0].color, Color32(0, 0, 255, 128));  // bottom-left
    EXPECT_EQ(v[1].color, Color32(255, 0, 0, 128));  // top-left
    fx.SetEnabled(false);
    // Disabling the effect must give the top-left vertex its plain colour again, which fails if
    // the mesh with the tint is handed out a second time.
    EXPECT_EQ(img.GetModifiedMesh().vertices()[1].color, Color32(255, 255, 255, 128));
}

// Two canvases, one group and three kinds of graphic are turned into draw lists, one list for each
// canvas in sorting order. Panel has no graphic of its own and adds no command.
TEST(CanvasGraphics, DrawListsInCanvasOrderWithGroupAlpha) {
    Screenful s;
    Canvas& top = CreateCanvas("Top", 5);
    auto& panel = CreateUIObject("Panel", s.canvas->transform(), {300, 300});
    panel.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    auto& img = CreateUIObject("Img", panel.transform(), {100, 100});
    img.AddComponent<Image>().SetColor({1, 1, 1, 0.5f});
    auto& label = CreateUIObject("Label", top.transform(), {200, 50});
    auto& text = label.AddComponent<Inkline>();
    text.SetText("Hi 你好");
    text.SetFontSize(30);
    auto& raw = CreateUIObject("RawImgMotorAndDriver", s.canvas->transform(), {64, 32}, {200, 0});
    auto rt = std::make_shared<RenderTexture>(64, 32, 16);
    raw.AddComponent<RawImage>().SetTexture(rt);

    std::vector<CanvasDrawList> lists;
    // Build is called directly here, with no world step before it, so it has to bring the canvases
    // up to date by itself.
    CanvasDrawing::Build(lists);
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].canvas.get(), s.canvas);
    EXPECT_EQ(lists[1].canvas.get(), &top);
    // One command for the image and one for the raw image, in sibling order, which is why the
    // render texture is expected in command 1.
    ASSERT_EQ(lists[0].commands.size(), 2u);
    EXPECT_EQ(lists[0].vertices[0].color.a, 64) << "0.5 colour alpha times 0.5 group alpha";
    // The 100 x 100 image is centred at (400, 300), so its bottom-left corner is at (350, 250).
    EXPECT_EQ(lists[0].vertices[0].position, Vector3(350, 250, 0));
    EXPECT_EQ(lists[0].commands[1].texture, rt);
    EXPECT_TRUE(lists[0].commands[1].texture->isRenderTexture);
    const DrawCommand& glyphs = lists[1].commands.at(0);
    EXPECT_EQ(glyphs.kind, DrawCommand::Kind::Glyphs);
    // The text has five characters and the space produces no glyph, leaving H, i and two
    // ideographs; the first ideograph is therefore at offset 2 from firstGlyph.
    ASSERT_EQ(glyphs.glyphCount, 4u) << "spaces draw nothing";
    EXPECT_EQ(lists[1].glyphs[glyphs.firstGlyph + 2].codepoint, U'你');
    EXPECT_FLOAT_EQ(lists[1].glyphs[glyphs.firstGlyph].pixelSize, 30.f);
    // The frame's render step builds them too.
    s.world.Step();
    EXPECT_EQ(CanvasDrawing::lastFrame().size(), 2u);
}

// A canvas update keeps the last walk's result while nothing it reads has changed; each kind of
// change below must still reach the graphics at the next update.
TEST(CanvasGraphics, EveryKindOfChangeReachesTheNextUpdate) {
    // Pointers to the parts that the cases change or inspect. They own nothing and are valid only
    // while the case's Screenful lives; added stays null until the case that creates a graphic
    // sets it.
    struct Scene {
        Canvas* low;
        Canvas* high;
        CanvasGroup* group;
        Image *a, *b, *clipped, *onHigh, *added;
        MaskBase* mask;
    };
    // One change and its expected effect: make runs on a settled scene, one update follows, and
    // check then reads the result.
    struct Case {
        const char* change;
        std::function<void(Scene&)> make;
        std::function<void(const Scene&)> check;
    };
    // The checks read a depth of -1 as a graphic left out of drawing, and an empty clipRect as one
    // that no mask clips.
    const Case cases[] = {
        {"an object deactivated", [](Scene& x) { x.a->figment().SetActive(false); },
         [](const Scene& x) { EXPECT_EQ(x.a->depth(), -1); }},
        {"a parent deactivated and activated again",
         [](Scene& x) {
             x.group->figment().SetActive(false);
             // This update lets the walk see the panel as inactive. Without it the two calls would
             // cancel out before the walk looked, and nothing would be tested.
             Canvas::ForceUpdateCanvases();
             x.group->figment().SetActive(true);
         },
         [](const Scene& x) { EXPECT_GE(x.a->depth(), 0); }},
        {"a graphic disabled", [](Scene& x) { x.b->SetEnabled(false); },
         [](const Scene& x) { EXPECT_EQ(x.b->depth(), -1); }},
        {"siblings reordered", [](Scene& x) { x.b->transform().SetAsFirstSibling(); },
         [](const Scene& x) { EXPECT_LT(x.b->depth(), x.a->depth()); }},
        {"a group's alpha", [](Scene& x) { x.group->SetAlpha(0.25f); },
         [](const Scene& x) { EXPECT_FLOAT_EQ(x.a->inheritedAlpha(), 0.25f); }},
        {"a group disabled", [](Scene& x) { x.group->SetEnabled(false); },
         [](const Scene& x) { EXPECT_FLOAT_EQ(x.a->inheritedAlpha(), 1.f); }},
        {"a graphic added",
         [](Scene& x) { x.added = &CreateUIObject("New", x.low->transform(), {10, 10}).AddComponent<Image>(); },
         [](const Scene& x) { EXPECT_GE(x.added->depth(), 0); }},
        {"a graphic moved under the mask", [](Scene& x) { x.a->transform().SetParent(&x.mask->transform(), false); },
         [](const Scene& x) { EXPECT_TRUE(x.a->clipRect().has_value()); }},
        {"the mask moved",
         [](Scene& x) { static_cast<RectTransform&>(x.mask->transform()).SetAnchoredPosition({100, 0}); },
         [](const Scene& x) { EXPECT_FLOAT_EQ(x.clipped->clipRect()->x, 400.f - 50.f + 100.f); }},
        {"the mask disabled", [](Scene& x) { x.mask->SetEnabled(false); },
         [](const Scene& x) { EXPECT_FALSE(x.clipped->clipRect().has_value()); }},
        {"a canvas's sorting order", [](Scene& x) { x.high->SetSortingOrder(-1); },
         [](const Scene& x) { EXPECT_LT(x.high->renderOrder(), x.low->renderOrder()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // The world is rebuilt inside the loop so that a change made by one case cannot reach the
        // next.
        Screenful s;
        Scene x{};
        x.low = s.canvas;
        x.high = &CreateCanvas("High", 5);
        auto& panel = CreateUIObject("Panel", x.low->transform(), {300, 300});
        x.group = &panel.AddComponent<CanvasGroup>();
        x.a = &CreateUIObject("A", panel.transform(), {50, 50}).AddComponent<Image>();
        x.b = &CreateUIObject("B", panel.transform(), {50, 50}).AddComponent<Image>();
        auto& view = CreateUIObject("View", x.low->transform(), {100, 100});
        x.mask = &view.AddComponent<RectMask2D>();
        x.clipped = &CreateUIObject("Clipped", view.transform(), {50, 50}).AddComponent<Image>();
        x.onHigh = &CreateUIObject("OnHigh", x.high->transform(), {50, 50}).AddComponent<Image>();
        Canvas::ForceUpdateCanvases();
        Canvas::ForceUpdateCanvases();  // kept: nothing changed
        // These assertions pin the state before the change, so that a check cannot pass merely
        // because the scene already looked that way. B follows A as a sibling and so has the
        // greater depth; the 100-wide mask centred at 400 starts at 350.
        ASSERT_GE(x.a->depth(), 0);
        ASSERT_LT(x.a->depth(), x.b->depth());
        ASSERT_FLOAT_EQ(x.clipped->clipRect()->x, 350.f);
        ASSERT_LT(x.low->renderOrder(), x.high->renderOrder());
        c.make(x);
        Canvas::ForceUpdateCanvases();
        c.check(x);
    }
}

// First a row with fixed child widths and stretched heights, then a column whose own height is
// fitted to its children. The row's own size is given; the column starts at height 0.
TEST(CanvasGraphics, LayoutGroupsPlaceChildren) {
    Screenful s;
    auto& row = CreateUIObject("GemCardList", s.canvas->transform(), {400, 100});
    auto& h = row.AddComponent<HorizontalLayoutGroup>();
    h.padding = {10, 10, 5, 5};
    h.spacing = 20;
    h.childForceExpandWidth = false;
    h.childControlWidth = false;
    h.childForceExpandHeight = true;
    for (int i = 0; i < 3; ++i) CreateUIObject("Card" + std::to_string(i), row.transform(), {80, 10});
    Canvas::ForceUpdateCanvases();
    auto corners = static_cast<RectTransform*>(row.transform().GetChild(1))->GetWorldCorners();
    // Row spans x 200..600; cards at 210, 310, 410, heights stretched to 90.
    EXPECT_NEAR(corners[0].x, 310.f, 1e-3f);
    // The cards are created 10 high but fill the row's 100 less 5 of padding above and below.
    // Corner 0 is the bottom left and corner 2 the top right.
    EXPECT_NEAR(corners[2].y - corners[0].y, 90.f, 1e-3f);
    // Axis 0 is the horizontal one. The sum is 300, less than the row's 400, so the preferred size
    // is what the contents need and not what the row has.
    EXPECT_NEAR(h.preferredSize(0), 10 + 80 * 3 + 20 * 2 + 10, 1e-3f);

    auto& column = CreateUIObject("Content", s.canvas->transform(), {200, 0});
    auto& v = column.AddComponent<VerticalLayoutGroup>();
    v.spacing = 4;
    v.childForceExpandHeight = false;
    column.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // The preferred height of each section comes from its LayoutElement: three of 50 and two gaps
    // of 4 make the 158 expected below.
    for (int i = 0; i < 3; ++i) CreateUIObject("Section" + std::to_string(i), column.transform()).AddComponent<LayoutElement>().preferredHeight = 50;
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(RectTransform::Ensure(column).rect().height, 158.f);
    auto c2 = static_cast<RectTransform*>(column.transform().GetChild(2))->GetWorldCorners();
    // The content grows evenly about its centre at y 300, so its bottom is 158 / 2 = 79 lower, at
    // 221.
    EXPECT_NEAR(c2[0].y, 300 - 79.f, 1e-3f) << "the last section's bottom meets the content's bottom";
}

// One update lays out under every root canvas: groups deep below a root, below a nested canvas,
// and on the root's own object; a group on a hidden object waits.
TEST(CanvasGraphics, LayoutsUnderEveryRootCanvasRunInOneUpdate) {
    Screenful s;
    Canvas& other = CreateCanvas("Other", 1);
    // Makes a row with two 50-wide items 10 apart. Once it has been laid out the second starts at
    // 50 + 10 = 60; until then it stays where it was created.
    auto row = [](Transform& parent, const std::string& name) -> Figment& {
        auto& f = CreateUIObject(name, parent, {300, 100});
        auto& h = f.AddComponent<HorizontalLayoutGroup>();
        h.childControlWidth = false;
        h.childForceExpandWidth = false;
        h.spacing = 10;
        CreateUIObject(name + "A", f.transform(), {50, 50});
        CreateUIObject(name + "B", f.transform(), {50, 50});
        return f;
    };
    auto second = [](Figment& f) -> RectTransform& { return static_cast<RectTransform&>(*f.transform().GetChild(1)); };
    auto& deep = row(CreateUIObject("Panel", s.canvas->transform(), {400, 400}).transform(), "Deep");
    auto& nestedObject = CreateUIObject("Nested", other.transform(), {400, 400});
    // This canvas lies under Other and is therefore no root, so a row below it is reached only if
    // the layout carries on down through nested canvases.
    nestedObject.AddComponent<Canvas>();
    auto& nested = row(nestedObject.transform(), "InNested");
    auto& hidden = row(other.transform(), "Hidden");
    // Hidden before the first update, so the row has never been laid out and its items are still
    // at their starting positions when checked.
    hidden.SetActive(false);
    // The group sits on the root's own object, with Nested and the hidden row as direct children.
    auto& fitted = other.figment().AddComponent<VerticalLayoutGroup>();
    fitted.childControlHeight = false;
    fitted.childForceExpandHeight = false;
    Canvas::ForceUpdateCanvases();
    // The second of two 50-unit items 10 apart from the left edge: its left at 60 from the row's.
    for (Figment* f : {&deep, &nested}) {
        SCOPED_TRACE(f->name());
        // Both left edges are in world units, so their difference does not depend on where the row
        // or its parents ended up.
        EXPECT_FLOAT_EQ(second(*f).GetWorldCorners()[0].x - RectTransform::Ensure(*f).GetWorldCorners()[0].x, 60.f);
    }
    EXPECT_EQ(second(hidden).anchoredPosition(), Vector2(0, 0)) << "not laid out while hidden";
    // The column on the root's own object stacks its children from the top.
    EXPECT_FLOAT_EQ(RectTransform::Ensure(nestedObject).GetWorldCorners()[1].y, 600.f);
}

// The layout keeps which groups lie under which root canvas between updates. After each change
// below, a group runs exactly when it lies live under a live root canvas.
TEST(CanvasGraphics, EveryChangeOfWhereGroupsLieReachesTheNextUpdate) {
    struct Scene {
        Canvas* live;
        Canvas* off;  // a canvas whose component is disabled: no root
        Figment* row;
        Figment* plain;   // a plain object under the live canvas
        Figment* holder;  // a plain object at the top, apart from every canvas
    };
    // prepare sets the state that the first update finds, make changes it afterwards, and laidOut
    // says whether the group should still run after that.
    struct Case {
        const char* change;
        std::function<void(Scene&)> prepare;  // before the first update
        std::function<void(Scene&)> make;
        bool laidOut;
    };
    auto none = [](Scene&) {};
    // Looks the component up at every use instead of keeping a pointer, because some cases destroy
    // the group.
    auto group = [](Scene& x) { return x.row->GetComponent<HorizontalLayoutGroup>(); };
    const Case cases[] = {
        {"nothing", none, none, true},
        {"the group disabled", none, [&](Scene& x) { group(x)->SetEnabled(false); }, false},
        {"the group enabled", [&](Scene& x) { group(x)->SetEnabled(false); }, [&](Scene& x) { group(x)->SetEnabled(true); }, true},
        {"the group's object hidden", none, [](Scene& x) { x.row->SetActive(false); }, false},
        {"the group destroyed", none, [&](Scene& x) { Object::DestroyImmediate(group(x)); }, false},
        {"a group added", [&](Scene& x) { Object::DestroyImmediate(group(x)); },
         [](Scene& x) {
             // The new group needs the same settings as the one destroyed in prepare, or the
             // second item would not land at the 90 that the final check expects.
             auto& h = x.row->AddComponent<HorizontalLayoutGroup>();
             h.childControlWidth = false;
             h.childForceExpandWidth = false;
             h.spacing = 10;
         },
         true},
        {"the canvas disabled", none, [](Scene& x) { x.live->SetEnabled(false); }, false},
        {"the row moved under the disabled canvas", none,
         [](Scene& x) { x.row->transform().SetParent(&x.off->transform(), false); }, false},
        {"the row moved under the live canvas", [](Scene& x) { x.row->transform().SetParent(&x.off->transform(), false); },
         [](Scene& x) { x.row->transform().SetParent(&x.live->transform(), false); }, true},
        {"the disabled canvas enabled", [](Scene& x) { x.row->transform().SetParent(&x.off->transform(), false); },
         [](Scene& x) { x.off->SetEnabled(true); }, true},
        {"a plain object holding the row moved under the canvas",
         [](Scene& x) { x.row->transform().SetParent(&x.holder->transform(), false); },
         [](Scene& x) { x.holder->transform().SetParent(&x.plain->transform(), false); }, true},
        {"a plain object holding the row moved away", [](Scene& x) { x.row->transform().SetParent(&x.plain->transform(), false); },
         [](Scene& x) { x.plain->transform().SetParent(nullptr, false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Screenful s;
        Scene x{};
        x.live = s.canvas;
        x.off = &CreateCanvas("Off", 1);
        // Disabled before any case runs, so a row moved under it has no live root above it until a
        // case enables the canvas again.
        x.off->SetEnabled(false);
        x.plain = &s.world.Spawn("Plain");
        x.plain->transform().SetParent(&x.live->transform(), false);
        x.holder = &s.world.Spawn("Holder");
        x.row = &CreateUIObject("Row", x.live->transform(), {300, 100});
        auto& h = x.row->AddComponent<HorizontalLayoutGroup>();
        h.childControlWidth = false;
        h.childForceExpandWidth = false;
        h.spacing = 10;
        auto& first = CreateUIObject("A", x.row->transform(), {50, 50});
        auto& second = CreateUIObject("B", x.row->transform(), {50, 50});
        c.prepare(x);
        Canvas::ForceUpdateCanvases();
        // The second update runs with nothing changed, so the layout is working from what it kept
        // when make is called.
        Canvas::ForceUpdateCanvases();
        c.make(x);
        // A wider first item moves the second one when the group runs.
        RectTransform::Ensure(first).SetSizeDelta({80, 50});
        Canvas::ForceUpdateCanvases();
        // If the group ran, the second item starts at 80 + 10 = 90. If it did not, the item is
        // still at the 60 from the earlier updates, since widening a sibling does not move it.
        const float left = RectTransform::Ensure(second).offsetMin().x;
        if (c.laidOut) EXPECT_FLOAT_EQ(left, 90.f);
        else EXPECT_NE(left, 90.f);
    }
}

// A group keeps its live children between updates; after each change below it places them as
// they now stand.
TEST(CanvasGraphics, EveryChangeOfAGroupsChildrenReachesTheNextUpdate) {
    struct Row {
        Figment* row;
        Figment* b;
        Figment* elsewhere;
    };
    // The expected start of the third child shows how many children the group counted before it,
    // as each takes 50 plus a gap of 10.
    struct Case {
        const char* change;
        std::function<void(Row&)> prepare;  // before the first update
        std::function<void(Row&)> make;
        float third;  // where the third child starts
    };
    auto none = [](Row&) {};
    // Adds an element that takes the child out of the layout. It serves as the change in one case
    // and as the starting state in two others.
    auto ignoring = [](Row& x) { x.b->AddComponent<LayoutElement>().ignoreLayout = true; };
    // With A and B before it the third child starts at 2 * 60 = 120. Losing B gives 60, one more
    // child in front gives 180, and moving the third child to the front gives 0.
    const Case cases[] = {
        {"nothing", none, none, 120},
        {"the second child hidden", none, [](Row& x) { x.b->SetActive(false); }, 60},
        {"the second child ignoring the layout", [](Row& x) { x.b->AddComponent<LayoutElement>(); },
         [](Row& x) { x.b->GetComponent<LayoutElement>()->ignoreLayout = true; }, 60},
        {"an element added that ignores the layout", none, ignoring, 60},
        {"the ignoring element destroyed", ignoring,
         [](Row& x) { Object::DestroyImmediate(x.b->GetComponent<LayoutElement>()); }, 120},
        {"the ignoring element disabled", ignoring, [](Row& x) { x.b->GetComponent<LayoutElement>()->SetEnabled(false); }, 120},
        {"the second child moved away", none, [](Row& x) { x.b->transform().SetParent(&x.elsewhere->transform(), false); }, 60},
        {"a child added before the third", none,
         [](Row& x) { CreateUIObject("X", x.row->transform(), {50, 50}).transform().SetSiblingIndex(2); }, 180},
        {"the third child moved first", none, [](Row& x) { x.row->transform().GetChild(2)->SetSiblingIndex(0); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Screenful s;
        Row x{};
        x.row = &CreateUIObject("Row", s.canvas->transform(), {400, 100});
        auto& h = x.row->AddComponent<HorizontalLayoutGroup>();
        h.childControlWidth = false;
        h.childForceExpandWidth = false;
        h.spacing = 10;
        CreateUIObject("A", x.row->transform(), {50, 50});
        x.b = &CreateUIObject("B", x.row->transform(), {50, 50});
        auto& third = CreateUIObject("C", x.row->transform(), {50, 50});
        x.elsewhere = &CreateUIObject("Elsewhere", s.canvas->transform(), {50, 50});
        c.prepare(x);
        Canvas::ForceUpdateCanvases();
        Canvas::ForceUpdateCanvases();
        c.make(x);
        Canvas::ForceUpdateCanvases();
        // The third child is held by reference from its creation rather than looked up by index,
        // because some cases change the sibling order.
        EXPECT_FLOAT_EQ(RectTransform::Ensure(third).offsetMin().x, c.third);
    }
}

// A graphic without a fade is stepped over by the update pass; a fade started in a frame wakes it,
// and it moves on in that frame's pass when the starter updates before it, else from the next one.
TEST(CanvasGraphics, CrossFadeWakesAGraphicLeftIdle) {
    // Starts a fade from inside a frame's update pass, which a call from the test body between two
    // steps could not do.
    class Starter : public Behaviour {
    public:
        Graphic* target = nullptr;
        bool go = false;
        void Update() override {
            if (!go) return;
            // Cleared before the call so that the fade starts once; otherwise every later frame
            // would start it again.
            go = false;
            // Four frames of 1/60 second, so each frame in which the fade moves takes a quarter
            // off the red.
            target->CrossFadeColor(Color::black(), 4.f / 60.f, true, true);
        }
    };
    struct Case {
        const char* name;
        bool starterFirst;
        std::vector<float> red;  // of the tint after each frame from the one the fade starts in
    };
    // When the starter comes first, the image is updated later in the same frame and already shows
    // 0.75. When it comes second, the image has had its turn, so that frame still shows 1 and the
    // fade ends one frame later.
    const Case cases[] = {
        {"starter updates first", true, {0.75f, 0.5f, 0.25f, 0.f, 0.f}},
        {"starter updates after", false, {1.f, 0.75f, 0.5f, 0.25f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screenful s;
        Starter* starter = nullptr;
        // The order of creation decides the order of updates, so the starter is spawned either
        // before or after the image and nothing else differs between the cases.
        if (c.starterFirst) starter = &s.world.Spawn("starter").AddComponent<Starter>();
        auto& image = CreateUIObject("Img", s.canvas->transform(), {10, 10}).AddComponent<Image>();
        if (!c.starterFirst) starter = &s.world.Spawn("starter").AddComponent<Starter>();
        starter->target = &image;
        s.world.Step(3);  // the image has found it has nothing to do
        starter->go = true;
        for (float red : c.red) {
            s.world.Step();
            EXPECT_NEAR(image.tintColor().r, red, 1e-5f);
        }
    }
}

// A row or column that leaves its children's sizes to them keeps its passes while nothing they
// read changes; after each change below it places its children as a group built that way does.
TEST(CanvasGraphics, EveryChangeOfAGroupsSettingsOrSizesReachesTheNextUpdate) {
    // The panel is there so that the row can be stretched by it, and the group is held by the base
    // type so that the same changes apply to a row and a column.
    struct Row {
        Figment* panel;
        Figment* row;
        HorizontalOrVerticalLayoutGroup* group;
        Figment* items[3];
    };
    struct Case {
        const char* change;
        std::function<void(Row&)> make;
    };
    auto rect = [](Figment* f) -> RectTransform& { return RectTransform::Ensure(*f); };
    // There are no expected numbers here: every change is compared with a scene that had it from
    // the start, so a case needs only the change itself.
    const Case cases[] = {
        {"nothing", [](Row&) {}},
        {"spacing", [](Row& x) { x.group->spacing = 3; }},
        {"left padding", [](Row& x) { x.group->padding.left = 7; }},
        {"top padding", [](Row& x) { x.group->padding.top = 9; }},
        {"alignment", [](Row& x) { x.group->childAlignment = TextAnchor::LowerRight; }},
        {"reversed", [](Row& x) { x.group->reverseArrangement = true; }},
        {"expanded height", [](Row& x) { x.group->childForceExpandHeight = true; }},
        {"controlled height", [](Row& x) { x.group->childControlHeight = true; }},
        {"scaled width", [&](Row& x) {
             x.group->childScaleWidth = true;
             // The scale is what makes the flag visible: with all scales at 1, counting them in
             // would place the children just as before.
             x.items[1]->transform().SetLocalScale({2, 1, 1});
         }},
        {"a child's scale with scaled widths", [&](Row& x) { x.items[0]->transform().SetLocalScale({0.5f, 1, 1}); }},
        {"a child's size", [&](Row& x) { rect(x.items[0]).SetSizeDelta({90, 20}); }},
        {"a child's anchored position", [&](Row& x) { rect(x.items[2]).SetAnchoredPosition({-33, 4}); }},
        {"the row's size", [&](Row& x) { rect(x.row).SetSizeDelta({500, 120}); }},
        {"the panel's size, which stretches the row", [&](Row& x) { rect(x.panel).SetSizeDelta({300, 300}); }},
    };
    // Holds copies of the vectors, since the scene they are read from is destroyed when place
    // returns.
    struct Placed {
        Vector2 position[3], size[3];
    };
    // vertical: a column; late: the change comes after two updates rather than before the first.
    auto place = [&](const Case& c, bool vertical, bool late) {
        Screenful s;
        Row x{};
        x.panel = &CreateUIObject("Panel", s.canvas->transform(), {600, 400});
        x.row = &CreateUIObject("Row", x.panel->transform());
        rect(x.row).SetAnchorMin({0, 0});
        rect(x.row).SetAnchorMax({1, 1});
        // With anchors on the panel's corners this is added to the panel's size, giving a row of
        // 560 x 360. A smaller panel therefore shrinks the row without anyone touching it: at 300
        // x 300 the row becomes 260 x 260.
        rect(x.row).SetSizeDelta({-40, -40});
        if (vertical) x.group = &x.row->AddComponent<VerticalLayoutGroup>();
        else x.group = &x.row->AddComponent<HorizontalLayoutGroup>();
        x.group->childControlWidth = x.group->childControlHeight = false;
        x.group->childForceExpandWidth = x.group->childForceExpandHeight = false;
        // Centring makes the children's positions depend on the row's size and on the sizes of all
        // of them, so a stale value of either shows up.
        x.group->childAlignment = TextAnchor::MiddleCenter;
        x.group->spacing = 12;
        // The case that changes a child's scale needs the flag on from the start, in both the
        // early and the late scene. It is picked by its text, so renaming that case means changing
        // this string too.
        x.group->childScaleWidth = std::string_view(c.change) == "a child's scale with scaled widths";
        // Widths of 40, 50 and 60 keep the children distinguishable, so that a reversed order
        // gives different positions.
        for (int i = 0; i < 3; ++i) x.items[i] = &CreateUIObject("Item" + std::to_string(i), x.row->transform(), {40.f + 10 * i, 30});
        if (!late) c.make(x);
        Canvas::ForceUpdateCanvases();
        Canvas::ForceUpdateCanvases();
        if (late) {
            c.make(x);
            Canvas::ForceUpdateCanvases();
        }
        Placed p;
        for (int i = 0; i < 3; ++i) {
            p.position[i] = rect(x.items[i]).anchoredPosition();
            p.size[i] = rect(x.items[i]).sizeDelta();
        }
        return p;
    };
    for (bool vertical : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.change) + (vertical ? " (column)" : " (row)"));
            // The same change in two separate worlds, early for the wanted result and late for the
            // tested one. Both end in the same state, so exact equality is asked for.
            const Placed want = place(c, vertical, false), got = place(c, vertical, true);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(got.position[i], want.position[i]) << "item " << i;
                EXPECT_EQ(got.size[i], want.size[i]) << "item " << i;
            }
        }
}

// A canvas keeps which canvas is its root between asks; after each change below it names the
// root as it now stands.
TEST(CanvasGraphics, EveryChangeAboveANestedCanvasReachesItsRoot) {
    struct Scene {
        Canvas* outer;
        Canvas* nested;
        Figment* plain;  // a plain object at the top
    };
    struct Case {
        const char* change;
        std::function<void(Scene&)> make;
        // Tells which canvas is expected as a number, because the pointers exist only once the
        // case has built its scene.
        int root;  // 0 outer, 1 nested, 2 a canvas made on the plain object
    };
    const Case cases[] = {
        {"nothing", [](Scene&) {}, 0},
        {"the outer canvas disabled", [](Scene& x) { x.outer->SetEnabled(false); }, 1},
        {"the nested canvas moved to the top", [](Scene& x) { x.nested->transform().SetParent(nullptr, false); }, 1},
        {"the nested canvas moved under the plain object",
         [](Scene& x) { x.nested->transform().SetParent(&x.plain->transform(), false); }, 1},
        {"the plain object holding it moved under a plain object in the outer canvas",
         [](Scene& x) {
             Figment& inside = *Figment::Create("Inside");
             inside.transform().SetParent(&x.outer->transform(), false);
             x.nested->transform().SetParent(&x.plain->transform(), false);
             // Asking here makes the nested canvas settle on itself as its root, so the next move
             // has a kept answer that must be given up.
             EXPECT_TRUE(x.nested->isRootCanvas());
             x.plain->transform().SetParent(&inside.transform(), false);  // plain to plain: no count moves
         },
         0},
        {"a canvas made above the outer one",
         [](Scene& x) {
             auto& top = CreateCanvas("Top");
             // Points plain at the new canvas's object, which is where the lookup for root 2 finds
             // its Canvas.
             x.plain = &top.figment();
             x.outer->transform().SetParent(&top.transform(), false);
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Screenful s;
        Scene x{s.canvas, nullptr, &s.world.Spawn("Plain")};
        auto& inner = CreateUIObject("Inner", s.canvas->transform(), {100, 100});
        x.nested = &inner.AddComponent<Canvas>();
        // These two asks come before the change so that an answer has already been kept when it is
        // made.
        ASSERT_EQ(x.nested->rootCanvas(), x.outer);
        ASSERT_FALSE(x.nested->isRootCanvas());
        c.make(x);
        // The component lookup runs only for root 2, the one case in which plain has been pointed
        // at an object with a canvas.
        Canvas* want = c.root == 0 ? x.outer : c.root == 1 ? x.nested : x.plain->GetComponent<Canvas>();
        EXPECT_EQ(x.nested->rootCanvas(), want);
        EXPECT_EQ(x.nested->isRootCanvas(), c.root == 1);
    }
}
