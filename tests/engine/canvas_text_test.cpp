/*
 * Checks what an Inkline draws in two places: the glyph list it lays out itself and the draw
 * commands its canvas emits for a frame. Each test builds a Label, restyles the text and compares
 * widths, bold flags, colours, offsets and order. Drawn steps the world before it reads, so
 * changes made since the last call are in the result.
 */
#include <gtest/gtest.h>

#include "engine/canvas/CanvasDrawList.h"
#include "engine/canvas/Inkline.h"
#include "engine/canvas/testing/UIDriver.h"
#include "engine/core/Screen.h"
#include "engine/testing/World.h"

using namespace vessa;

namespace {
struct Label {
    vessa::testing::World world;
    Canvas* canvas;
    Inkline* text;
    Label() {
        Screen::SetResolution(720, 1280);
        canvas = &vessa::testing::CreateCanvas();
        text = &vessa::testing::CreateUIObject("Label", canvas->transform(), {600, 100}).AddComponent<Inkline>();
        text->SetFontSize(40);
    }
    // The glyphs of the label in this frame's draw list, in drawing order.
    std::vector<GlyphDraw> Drawn() {
        world.Step(1);
        std::vector<GlyphDraw> out;
        // A command holds a range, not glyphs: firstGlyph 3 with glyphCount 2 copies entries 3 and
        // 4 of the same list's glyphs.
        for (const CanvasDrawList& list : CanvasDrawing::lastFrame())
            for (const DrawCommand& c : list.commands)
                if (c.graphic.get() == text)
                    out.insert(out.end(), list.glyphs.begin() + c.firstGlyph, list.glyphs.begin() + c.firstGlyph + c.glyphCount);
        return out;
    }
};
}  // namespace

TEST(InklineStyle, BoldRunsUseTheBoldFaceAndItsWiderAdvances) {
    Label l;
    l.text->SetText("Speed");
    float regular = l.text->preferredWidth();
    l.text->SetFontStyle(FontStyle::Bold);
    float bold = l.text->preferredWidth();
    EXPECT_GT(bold, regular * 1.05f) << "bold letters are wider";
    for (const auto& g : l.text->glyphs()) EXPECT_TRUE(g.bold);
    // A <b> tag makes just its run bold; CJK inside it keeps its one-em advance.
    l.text->SetFontStyle(FontStyle::Normal);
    l.text->SetText("a<b>b中</b>c");
    const auto& g = l.text->glyphs();
    // Tags yield no glyphs: the 11 characters come out as a, b, 中 and c. The assert stops the test
    // before g[3] could read past a shorter list.
    ASSERT_EQ(g.size(), 4u);
    EXPECT_EQ((std::vector<bool>{g[0].bold, g[1].bold, g[2].bold, g[3].bold}), (std::vector<bool>{false, true, true, false}));
    // The gap from 中 to c is the advance of 中: one em at font size 40, bold or not.
    EXPECT_NEAR(g[3].origin.x - g[2].origin.x, 40.f, 0.5f);
    for (const GlyphDraw& d : l.Drawn()) EXPECT_EQ(d.bold, d.codepoint == U'b' || d.codepoint == U'中');
}

TEST(InklineStyle, ShadowThenOutlineThenGlyphsInScreenPixels) {
    Label l;
    l.text->SetText("7速");
    l.text->SetColor({1, 1, 1, 1});
    struct Case {
        float outline;
        Vector2 shadow;
        size_t copies;
    };
    // Copies are one for the glyphs, plus one for an outline and one for a shadow. With two
    // characters, three copies give six entries: 0-1 shadow, 2-3 outline, 4-5 glyphs.
    const Case cases[] = {{0, {0, 0}, 1}, {3, {0, 0}, 2}, {0, {4, -4}, 2}, {3, {4, -4}, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.outline) + " " + std::to_string(c.shadow.x));
        l.text->SetOutline(c.outline, {0.1f, 0.1f, 0.2f, 1});
        l.text->SetShadow(c.shadow, {0, 0, 0, 0.5f});
        std::vector<GlyphDraw> d = l.Drawn();
        ASSERT_EQ(d.size(), 2 * c.copies);
        const GlyphDraw& fill = d[d.size() - 2];
        EXPECT_EQ(fill.outline, 0.f) << "the glyphs themselves come last, over the rest";
        EXPECT_EQ(fill.color, Color32(255, 255, 255, 255));
        if (c.outline > 0) {
            const GlyphDraw& ring = d[d.size() - 4];
            EXPECT_FLOAT_EQ(ring.outline, c.outline);
            EXPECT_EQ(ring.origin, fill.origin);
            EXPECT_EQ(ring.color, Color32::From({0.1f, 0.1f, 0.2f, 1}));
        }
        if (c.copies == 3 || c.shadow != Vector2(0.f)) {
            const GlyphDraw& shade = d[0];
            EXPECT_NEAR(shade.origin.x - fill.origin.x, c.shadow.x, 1e-3f);
            EXPECT_NEAR(shade.origin.y - fill.origin.y, c.shadow.y, 1e-3f);
            EXPECT_FLOAT_EQ(shade.outline, c.outline) << "the shadow has the outline's reach";
            // Half alpha is 0.5 * 255 = 127.5, which rounds up to 128.
            EXPECT_EQ(shade.color.a, 128);
        }
    }
    // A see-through shadow colour draws no shadow.
    l.text->SetOutline(0, {});
    l.text->SetShadow({4, -4}, {0, 0, 0, 0});
    EXPECT_EQ(l.Drawn().size(), 2u);
}
