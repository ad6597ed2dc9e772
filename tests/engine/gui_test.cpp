/*
 * Checks the immediate-mode GUI: a component's OnGUI calls are recorded as a list of draws that
 * the tests read after stepping the world, and text is measured without any window.
 */
#include <gtest/gtest.h>

#include "engine/core/Figment.h"
#include "engine/gui/GUI.h"
#include "engine/testing/World.h"

using namespace vessa;

namespace {
// Sets the tint after the label, so a tint that survived into the next pass would show up in that
// pass's label colour.
class Painter : public Behaviour {
public:
    int frames = 0;
    Object* texture = nullptr;
    void OnGUI() override {
        ++frames;
        GUIStyle style;
        style.fontSize = 20;
        style.normal.textColor = Color(0, 1, 0, 1);
        style.alignment = TextAnchor::MiddleCenter;
        GUI::Label(Rect(1, 2, 300, 40), "frame " + std::to_string(frames), style);
        GUI::SetColor(Color(1, 1, 1, 0.5f));
        GUI::DrawTexture(Rect(0, 0, 64, 64), texture, ScaleMode::ScaleToFit);
    }
};
}  // namespace

TEST(GUI, EachPassRecordsItsDrawsInCallOrder) {
    vessa::testing::World world;
    auto& painter = world.Spawn("painter").AddComponent<Painter>();
    Figment* icon = Figment::Create("icon");
    painter.texture = icon;
    world.Step(2);
    const auto& draws = GUI::DrawList();
    ASSERT_EQ(draws.size(), 2u);  // only the last pass
    EXPECT_EQ(draws[0].kind, GUIDraw::Kind::Label);
    EXPECT_EQ(draws[0].text, "frame 2");
    EXPECT_EQ(draws[0].rect, Rect(1, 2, 300, 40));
    EXPECT_EQ(draws[0].fontSize, 20);
    EXPECT_EQ(draws[0].color, Color(0, 1, 0, 1));  // the tint is reset when a pass begins
    EXPECT_EQ(draws[0].alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(draws[1].kind, GUIDraw::Kind::Texture);
    EXPECT_EQ(draws[1].texture, icon);
    EXPECT_EQ(draws[1].textureName, "icon");
    EXPECT_EQ(draws[1].color.a, 0.5f);
    EXPECT_EQ(draws[1].scaleMode, ScaleMode::ScaleToFit);
    painter.SetEnabled(false);
    world.Step();
    // The pass still runs with nobody painting, so the old draws are dropped rather than kept.
    EXPECT_TRUE(GUI::DrawList().empty());
}

TEST(GUI, CalcSizeMeasuresCharactersAndLines) {
    vessa::testing::World world;
    GUIStyle style;
    style.fontSize = 20;
    // Narrow characters take half the font size and CJK ones all of it; a line is 1.2 times the
    // size high. Six characters at 20 give 60 x 24, and two lines give the wider one's 40 by 48.
    EXPECT_EQ(style.CalcSize(GUIContent("FPS 60")), Vector2(60, 24));
    EXPECT_EQ(style.CalcSize(GUIContent("语言")), Vector2(40, 24));
    EXPECT_EQ(style.CalcSize(GUIContent("ab\nabcd")), Vector2(40, 48));
    EXPECT_EQ(style.CalcSize(GUIContent("")), Vector2(0, 24));
    GUIStyle fallback;  // font size 0 measures at the default size
    EXPECT_EQ(fallback.CalcSize(GUIContent("ab")).x, GUIStyle::kDefaultFontSize);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
}
