// The shipped UI content: every UI template builds, and the shipped core asset starts the manager
// with one canvas per layer, drawn lowest first.
#include "engine/canvas/Canvas.h"
#include "tests/ui/TestSupport.h"
#include "ui/binding/CoreSource.h"

using namespace BrindleUI;

TEST(ShippedUI, EveryUITemplateBuilds) {
    vessa::testing::World world;
    vessa::Assets::UseCatalog(std::string(HARROWDALE_ASSET_DIR) + "/catalog.json");
    int built = 0;
    for (const auto& address : vessa::Assets::Addresses()) {
        // rfind with start position 0 can match only at the beginning, so this skips addresses
        // that lack the prefix.
        if (address.rfind("Assets/Brindle_Gen/BrindleUI/", 0) != 0) continue;
        SCOPED_TRACE(address);
        auto tpl = vessa::Assets::LoadNow<vessa::Template>(address);
        // Stays null if Instantiate throws, which lets the loop record the failure and go on to
        // the next template without destroying anything.
        vessa::Figment* f = nullptr;
        EXPECT_NO_THROW(f = vessa::Instantiate(*tpl));
        if (f) vessa::Object::DestroyImmediate(f);
        ++built;
    }
    // An exact count keeps the test from passing when the prefix matches nothing; it must change
    // whenever a UI template is added or removed.
    EXPECT_EQ(built, 9);
    // Catches templates that build without throwing but log an error on the way.
    EXPECT_EQ(world.logs().Count(vessa::LogLevel::Error), 0u);
    vessa::Assets::UseCatalog("");
}

TEST(ShippedUI, CoreAssetGivesOneCanvasPerLayerDrawnLowestFirst) {
    vessa::testing::World world;
    vessa::Assets::UseCatalog(std::string(HARROWDALE_ASSET_DIR) + "/catalog.json");
    UIManger::Initialize();
    // The expected drawing order, lowest first. It lists all seven layers, matching the canvas
    // count checked below.
    const CanvasLayer order[] = {CanvasLayer::Bottom, CanvasLayer::BottomRise, CanvasLayer::Middle, CanvasLayer::Upper,
                                 CanvasLayer::Top,    CanvasLayer::TopRise,    CanvasLayer::Notice};
    ASSERT_EQ(UIManger::Canvases().size(), 7u);
    vessa::Canvas::ForceUpdateCanvases();
    // Starts below zero so that a lowest canvas with render order 0 still passes the strict
    // comparison.
    int previous = -1;
    for (CanvasLayer layer : order) {
        UICanvas& canvas = UIManger::GetCanvas(layer);
        EXPECT_EQ(canvas.Mode, UICanvas::PanelMode::Single);
        EXPECT_EQ(canvas.Canvas->worldCamera(), UIManger::UICamera()->Camera.get());
        int drawn = canvas.Canvas->renderOrder();
        EXPECT_GT(drawn, previous) << vessa::reflect::EnumName(layer);
        previous = drawn;
    }
    EXPECT_EQ(UIManger::GetCanvas(CanvasLayer::Notice).name(), "UICanvas_Notice");
    vessa::Assets::UseCatalog("");
}
