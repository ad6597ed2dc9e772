/*
 * Checks sprites from the sheet that describes them to the triangles drawn from them. The first
 * tests load the shipped catalogue and look at single pixels, the next write small pages and
 * sheets into a temporary directory to test errors and late decoding, and the last build images on
 * a canvas and measure their meshes or draw commands. Sprite rectangles count from the bottom of a
 * page while its pixels are stored from the top, and the pixel helper bridges the two. Page pixels
 * are decoded on first read, so the order of reads matters where readiness is checked.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/assets/Texture2D.h"
#include "engine/canvas/CanvasDrawList.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Sprite.h"
#include "engine/canvas/testing/UIDriver.h"
#include "engine/core/Screen.h"
#include "engine/render/gl/Renderer.h"
#include "engine/testing/World.h"

using namespace vessa;
using vessa::testing::CreateCanvas;
using vessa::testing::CreateUIObject;

namespace {
const std::string kSprites = "Assets/Project_Assets/FetchableBundleRes/Sprites/";

struct Rgba {
    int r, g, b, a;
};

// Pixel (x, y) of a sprite counted from its rectangle's bottom-left corner.
Rgba SpritePixel(const Sprite& s, int x, int y) {
    // Callers must keep x and y inside the rectangle and pass a sprite whose page can be decoded.
    const Texture& t = *s.texture;
    int px = static_cast<int>(s.rect.x) + x;
    // Rows are stored from the top down, so y is turned over: on a page 128 high, y = 0 of a
    // rectangle at 32 is row 128 - 1 - 32 = 95.
    int row = t.height - 1 - (static_cast<int>(s.rect.y) + y);
    size_t i = (static_cast<size_t>(row) * t.width + px) * 4;
    const auto& p = *t.pixels;
    return {p[i], p[i + 1], p[i + 2], p[i + 3]};
}

// world is built before the constructor's body picks the catalogue and destroyed after the
// destructor's body sets it again, so the catalogue is switched only while a world exists.
struct ShippedCatalog {
    vessa::testing::World world;
    ShippedCatalog() { Assets::UseCatalog(std::string(HARROWDALE_ASSET_DIR) + "/catalog.json"); }
    ~ShippedCatalog() { Assets::UseCatalog(""); }
};
}  // namespace

TEST(SpriteSheet, EveryCataloguedSpriteLoadsWithPixelsInsideItsPage) {
    ShippedCatalog c;
    int sprites = 0;
    for (const std::string& address : Assets::Addresses()) {
        // rfind with position 0 can match only at the start, so this skips addresses outside the
        // sprite folder.
        if (address.rfind(kSprites, 0) != 0) continue;
        SCOPED_TRACE(address);
        auto s = Assets::LoadNow<Sprite>(address);
        ++sprites;
        // Asserted and not just expected, because SpritePixel below dereferences the pixels.
        ASSERT_TRUE(s->hasPixels());
        EXPECT_EQ(address, kSprites + s->name() + ".png") << "a sprite is named like its address";
        EXPECT_LE(s->rect.xMax(), s->texture->width);
        EXPECT_LE(s->rect.yMax(), s->texture->height);
        int opaque = 0;
        // Looks at every second pixel in both directions, about a quarter of the picture, and
        // counts those more than half opaque.
        for (int y = 0; y < static_cast<int>(s->rect.height); y += 2)
            for (int x = 0; x < static_cast<int>(s->rect.width); x += 2) opaque += SpritePixel(*s, x, y).a > 128;
        if (s->name() == "icon_alpha0") EXPECT_EQ(opaque, 0) << "the placeholder is transparent";
        else EXPECT_GT(opaque, 0) << "a picture, not an empty box";
    }
    // Without this, a catalogue with no sprites would pass without a single check.
    EXPECT_GT(sprites, 0);
}

TEST(SpriteSheet, PicturesShowTheirColoursWhereTheyDrawThem) {
    ShippedCatalog c;
    struct Case {
        const char* name;
        float u, v;  // where, as a share of the sprite's size from its bottom-left
        Rgba want;
        int tolerance;
    };
    const Case cases[] = {
        {"icon_coin", 0.5f + 0.55f * 0.4f, 0.5f, {255, 200, 61, 255}, 60},   // the face right of the star: gold
        {"icon_coin", 0.5f, 0.5f + 0.405f, {153, 121, 30, 255}, 60},         // the darker rim
        {"icon_coin", 0.5f, 0.5f + 0.445f, {14, 18, 32, 255}, 30},           // the dark outline around it
        {"red_dot", 0.5f, 0.5f, {255, 77, 77, 255}, 40},
        {"panel_navy", 0.5f, 0.5f, {30, 42, 68, 230}, 4},                    // navy at 90 %
        {"panel_navy", 0.01f, 0.01f, {0, 0, 0, 0}, 8},                       // a rounded corner: see-through
        {"icon_shield", 0.5f, 0.22f, {76, 217, 100, 255}, 40},  // below the star
        {"icon_nitro", 0.62f, 0.25f, {46, 197, 255, 255}, 80},  // the bottle beside the bolt
        {"icon_alpha0", 0.5f, 0.5f, {0, 0, 0, 0}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.name) + " at " + std::to_string(k.u) + "," + std::to_string(k.v));
        auto s = Assets::LoadNow<Sprite>(kSprites + k.name + ".png");
        // The cast cuts off the fraction: 0.62 of a sprite 128 pixels wide is 79.36, so pixel 79
        // is read.
        Rgba p = SpritePixel(*s, static_cast<int>(k.u * s->rect.width), static_cast<int>(k.v * s->rect.height));
        // Alpha gets a leeway of at least 4, even in the row whose tolerance is 0.
        EXPECT_NEAR(p.a, k.want.a, std::max(k.tolerance, 4));
        // A fully transparent pixel shows no colour, so only its alpha counts.
        if (k.want.a == 0) continue;
        EXPECT_NEAR(p.r, k.want.r, k.tolerance);
        EXPECT_NEAR(p.g, k.want.g, k.tolerance);
        EXPECT_NEAR(p.b, k.want.b, k.tolerance);
    }
    // Stretchable pictures carry their nine-slice borders; sprites of one page share its texture.
    auto panel = Assets::LoadNow<Sprite>(kSprites + "panel_navy.png");
    auto button = Assets::LoadNow<Sprite>(kSprites + "btn_primary.png");
    EXPECT_EQ(panel->border, Vector4(32, 32, 32, 32));
    EXPECT_GT(button->border.y, button->border.w) << "the button's darker lower edge stays in its bottom border";
    // Compares the texture objects and not their contents, so two equal but separate pages would
    // fail.
    EXPECT_EQ(panel->texture, button->texture);
}

TEST(SpriteSheet, BrokenSheetsFailNamingSheetAndSprite) {
    vessa::testing::World world;
    vessa::testing::TempDir dir;
    // A valid 8 x 8 page, so the cases that name it can fail only because of their sheet or sprite
    // name.
    ASSERT_TRUE(gl::WritePng(dir.path() + "/page.png", 8, 8, std::vector<uint8_t>(8 * 8 * 4, 255)));
    struct Case {
        const char* sheet;
        const char* sprite;
        const char* message;
    };
    // The second row reaches x = 6 + 4 = 10 on a page 8 wide, the third gives three numbers in
    // place of four, and the fourth asks for page 1 where only index 0 exists. The fifth has no
    // sprites at all, yet its error must name the page file, so a missing page is reported ahead
    // of a missing sprite.
    const Case cases[] = {
        {R"({"pages": ["page.png"], "sprites": {"a": {"rect": [0, 0, 4, 4]}}})", "b", "has no sprite \"b\""},
        {R"({"pages": ["page.png"], "sprites": {"a": {"rect": [6, 0, 4, 4]}}})", "a", "sprite \"a\" lies outside its page"},
        {R"({"pages": ["page.png"], "sprites": {"a": {"rect": [0, 0, 4]}}})", "a", "sprite \"a\" needs a \"rect\""},
        {R"({"pages": ["page.png"], "sprites": {"a": {"page": 1, "rect": [0, 0, 4, 4]}}})", "a", "names a missing page"},
        {R"({"pages": ["none.png"], "sprites": {}})", "a", "none.png"},
        {R"({"sprites": {}})", "a", "needs \"pages\" and \"sprites\""},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sheet);
        // A file per case: sheets are read once per file.
        std::string file = dir.path() + "/s" + std::to_string(n++) + ".sheet.json";
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // in the file before FromSheet reads it.
        std::ofstream(file) << k.sheet;
        try {
            Sprite::FromSheet(file, k.sprite);
            // Reached only if FromSheet does not throw, which is a failure for each of these
            // sheets.
            ADD_FAILURE() << "loaded";
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(k.message), std::string::npos) << e.what();
        }
    }
}

// A page's size and its sprites are known once the sheet is read; its pixels are decoded only
// when first read, once, and are then exactly the pixels of the file decoded at once. A page whose
// body cannot be decoded gives no pixels and says so.
TEST(SpriteSheet, PagePixelsAreDecodedWhenFirstReadAsTheFileHoldsThem) {
    vessa::testing::World world;
    vessa::testing::TempDir dir;
    std::vector<uint8_t> rgba(12 * 6 * 4);
    // Neighbouring bytes differ, so swapped channels or a shifted row would show in the
    // comparison. The cast wraps at 256: i = 7 gives 259 + 1 = 260, stored as 4.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 37 + i / 4);
    ASSERT_TRUE(gl::WritePng(dir.path() + "/page.png", 12, 6, rgba));
    {
        std::ifstream whole(dir.path() + "/page.png", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
        // A PNG's signature and header chunk fill the first 33 bytes, so 40 bytes keep the width
        // and height but none of the image data.
        std::ofstream(dir.path() + "/cut.png", std::ios::binary) << bytes.substr(0, 40);  // header, no body
    }
    // Used as a printf format, whose one %s takes the page's file name; another percent sign in
    // this text would have to be doubled.
    const char* sheet = R"({"pages": ["%s"], "sprites": {"a": {"rect": [2, 1, 8, 4], "border": [1, 1, 1, 1]}}})";
    for (const char* page : {"page.png", "cut.png"}) {
        SCOPED_TRACE(page);
        std::string file = dir.path() + "/" + page + ".sheet.json";
        char text[256];
        std::snprintf(text, sizeof text, sheet, page);
        std::ofstream(file) << text;
        auto s = Sprite::FromSheet(file, "a");
        EXPECT_EQ(s->rect, (Rect{2, 1, 8, 4}));
        EXPECT_EQ(s->border, Vector4(1, 1, 1, 1));
        EXPECT_EQ(s->texture->width, 12);
        EXPECT_EQ(s->texture->height, 6);
        // The rectangle's edges as shares of the 12 x 6 page: left 2, bottom 1, right 2 + 8 = 10,
        // top 1 + 4 = 5.
        EXPECT_EQ(s->outerUV(), Vector4(2 / 12.f, 1 / 6.f, 10 / 12.f, 5 / 6.f));
        // Before decoding, this holds for the cut page too; it turns false only once decoding has
        // failed. It is asked ahead of ready, so the next line also shows that asking did not
        // decode the page.
        EXPECT_TRUE(s->hasPixels());
        EXPECT_FALSE(s->texture->pixels.ready()) << "nothing has read the pixels yet";
        // The first get decodes the page, and gives null if the body cannot be read.
        const std::vector<uint8_t>* first = s->texture->pixels.get();
        EXPECT_TRUE(s->texture->pixels.ready());
        if (std::string(page) == "page.png") {
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(*first, Texture2D::FromFile(dir.path() + "/page.png")->pixels);
            // The same address again shows that the second call returned the kept buffer and did
            // not fill a new one.
            EXPECT_EQ(s->texture->pixels.get(), first) << "decoded once";
            EXPECT_EQ(Sprite::FromSheet(file, "a")->texture, s->texture) << "one page for the sheet's sprites";
            EXPECT_TRUE(s->hasPixels());
        } else {
            EXPECT_EQ(first, nullptr);
            EXPECT_FALSE(s->hasPixels());
            EXPECT_TRUE(world.logs().Contains("cut.png", LogLevel::Error));
        }
    }
}

TEST(SpriteSheet, SlicedAtlasSpriteKeepsEveryUvInsideItsRectangle) {
    vessa::testing::World world;
    Screen::SetResolution(800, 600);
    Canvas& canvas = CreateCanvas();
    // The page has a size but no pixels, which is enough here, as only the mesh is looked at and
    // nothing is drawn.
    auto page = std::make_shared<Texture>();
    page->width = 256;
    page->height = 128;
    auto s = Sprite::Create("panel", page, Rect{64, 32, 96, 96}, {32, 32, 32, 32});
    auto& img = CreateUIObject("Panel", canvas.transform(), {300, 200}).AddComponent<Image>();
    img.SetSprite(s);
    img.SetType(Image::Type::Sliced);
    const VertexHelper& mesh = img.GetModifiedMesh();
    // Nine slices with four vertices each; neighbouring slices do not share vertices.
    ASSERT_EQ(mesh.currentVertCount(), 36);
    // The sets sort and drop repeats, so the 36 vertices come down to the four grid lines of each
    // axis.
    std::set<float> us, vs;
    for (const UIVertex& v : mesh.vertices()) {
        us.insert(v.uv0.x);
        vs.insert(v.uv0.y);
    }
    // Columns at the rectangle's edges and its borders, never reaching past them into the page.
    EXPECT_EQ(std::vector<float>(us.begin(), us.end()), (std::vector<float>{64 / 256.f, 96 / 256.f, 128 / 256.f, 160 / 256.f}));
    // Exact comparison works because 256 and 128 are powers of two, so these fractions carry no
    // rounding.
    EXPECT_EQ(std::vector<float>(vs.begin(), vs.end()), (std::vector<float>{32 / 128.f, 64 / 128.f, 96 / 128.f, 128 / 128.f}));
    std::set<float> xs;
    for (const UIVertex& v : mesh.vertices()) xs.insert(v.position.x);
    // The panel, 300 wide, runs from -150 to 150 around its centre, and a border of 32 puts the
    // inner lines at -118 and 118.
    EXPECT_EQ(std::vector<float>(xs.begin(), xs.end()), (std::vector<float>{-150, -118, 118, 150})) << "corners keep 32 px";
}

TEST(SpriteSheet, TemplateImagesNameTheirSpriteByAddressAndDrawInOneTexture) {
    ShippedCatalog c;
    Screen::SetResolution(720, 1280);
    Canvas& canvas = CreateCanvas();
    Template tpl;
    tpl.tree = json::Parse(R"({"name": "Coins", "components": [{"type": "vessa.RectTransform"}], "children": [
        {"name": "Coin", "components": [{"type": "vessa.RectTransform", "m_SizeDelta": [96, 96]},
                                        {"type": "vessa.Image", "m_Sprite": ")" + kSprites + R"(icon_coin.png"}]},
        {"name": "Bar", "components": [{"type": "vessa.RectTransform", "m_SizeDelta": [300, 32]},
                                       {"type": "vessa.Image", "m_Sprite": ")" + kSprites + R"(bar_fill.png",
                                        "m_Type": 3, "m_FillMethod": 0, "m_FillAmount": 0.5}]}]})");
    Figment* root = Instantiate(tpl, &canvas.transform());
    ASSERT_NE(root, nullptr);
    Image* coin = root->transform().Find("Coin")->figment().GetComponent<Image>();
    Image* bar = root->transform().Find("Bar")->figment().GetComponent<Image>();
    ASSERT_TRUE(coin->sprite());
    EXPECT_EQ(coin->sprite()->name(), "icon_coin");
    json::Value written = SerializeTree(*root);
    EXPECT_NE(written.dump().find(kSprites + "icon_coin.png"), std::string::npos) << "written back as its address";

    // The draw lists read below belong to a frame, so the world has to step once after the tree is
    // built.
    c.world.Step(1);
    const auto& lists = CanvasDrawing::lastFrame();
    ASSERT_FALSE(lists.empty());
    std::vector<const DrawCommand*> drawn;
    // Keeps only the commands of the two images, in drawing order. The coin comes first in the
    // template, so the checks below take drawn[1] as the bar.
    for (const DrawCommand& cmd : lists.back().commands)
        if (cmd.graphic.get() == coin || cmd.graphic.get() == bar) drawn.push_back(&cmd);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0]->texture, drawn[1]->texture) << "one atlas page: one batch";
    EXPECT_TRUE(drawn[0]->texture && drawn[0]->texture->pixels);
    // The half-filled bar covers half its width and half its sprite's UV span.
    Vector4 uv = bar->sprite()->outerUV();
    float uMax = -1;
    // Goes through the bar's own range of indices, since the list's vertex array holds the
    // vertices of its other commands too.
    for (uint32_t i = 0; i < drawn[1]->indexCount; ++i)
        uMax = std::max(uMax, lists.back().vertices[lists.back().indices[drawn[1]->firstIndex + i]].uv.x);
    // For a sprite spanning 0.2 to 0.6, the half-filled bar would have to stop at 0.2 + 0.4 * 0.5
    // = 0.4.
    EXPECT_NEAR(uMax, uv.x + (uv.z - uv.x) * 0.5f, 1e-5f);
}

TEST(SpriteSheet, PreserveAspectFitsThePictureInsideItsRectangleAroundThePivot) {
    vessa::testing::World world;
    Screen::SetResolution(800, 600);
    Canvas& canvas = CreateCanvas();
    auto& f = CreateUIObject("Toggle", canvas.transform(), {200, 200});
    auto& img = f.AddComponent<Image>();
    // The picture is twice as wide as it is high, and this ratio decides the drawn size in each
    // case.
    img.SetSprite(Sprite::Create("toggle", 128, 64));
    img.SetPreserveAspect(true);
    struct Case {
        Vector2 size, pivot;
        Rect drawn;  // in the rectangle's local space
    };
    // In the 200 x 200 box the width sets the limit, giving 200 x 100, and the pivot shares out
    // the spare height: the picture starts at -50 with a centred pivot and at 0 with one at the
    // bottom. In the 100 x 20 box the height sets it: 20 high, 20 * 2 = 40 wide, starting at -20.
    const Case cases[] = {
        {{200, 200}, {0.5f, 0.5f}, {-100, -50, 200, 100}},  // wider picture: full width, centred height
        {{200, 200}, {0.5f, 0.f}, {-100, 0, 200, 100}},     // pivot at the bottom: kept at the bottom
        {{100, 20}, {0.5f, 0.5f}, {-20, -10, 40, 20}},      // taller box than the picture: full height
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.x) + "x" + std::to_string(c.size.y));
        auto& rt = *f.GetComponent<RectTransform>();
        // The same object serves each case, so pivot and size are both set before its mesh is
        // asked for again.
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.size);
        const auto& v = img.GetModifiedMesh().vertices();
        ASSERT_EQ(v.size(), 4u);
        // Taking the extremes of the four vertices keeps the check independent of their order.
        float lx = INFINITY, ly = INFINITY, hx = -INFINITY, hy = -INFINITY;
        for (const UIVertex& p : v) {
            lx = std::min(lx, p.position.x), ly = std::min(ly, p.position.y);
            hx = std::max(hx, p.position.x), hy = std::max(hy, p.position.y);
        }
        EXPECT_NEAR(lx, c.drawn.xMin(), 1e-3f);
        EXPECT_NEAR(ly, c.drawn.yMin(), 1e-3f);
        EXPECT_NEAR(hx, c.drawn.xMax(), 1e-3f);
        EXPECT_NEAR(hy, c.drawn.yMax(), 1e-3f);
    }
}
