// The UI manager on a fixture of small panels: creation from the core asset and its failures,
// opening and closing by layer mode, fixed texts, destruction, and input on hidden panels.
#include <algorithm>

#include "engine/canvas/Button.h"
#include "engine/canvas/testing/UIDriver.h"
#include "tests/ui/TestSupport.h"
#include "ui/binding/CoreSource.h"

using namespace BrindleUI;
using TestUI::Log;

namespace {
// Compares whole entries, so a count for "PanelTop.BeforeShow" takes in no other hook and no other
// panel. The cast to int lets tests compare with plain int literals without a signed and unsigned
// mismatch.
int CountOf(const std::string& entry) { return static_cast<int>(std::count(Log().begin(), Log().end(), entry)); }
// Dereferences the manager's pointer without a check, so call it only once the panel has been
// created or opened. The reference dies with the panel: after a destroy and reopen, fetch it
// again.
template <class T> T& Panel() { return *UIManger::GetPanel<T>(); }
}  // namespace

TEST(UIManager, BuildsCameraEventSystemAndOneCanvasPerLayer) {
    TestUI::UIWorld ui;
    UIManger::Initialize();
    ASSERT_TRUE(UIManger::HasInstance());
    auto* manager = vessa::Figment::Find("UIManager");
    // ASSERT and not EXPECT, because the lines below dereference the pointer and the test has to
    // stop here if it is null.
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->keptAcrossScenes());
    EXPECT_NE(manager->GetComponent<UIOperationQueue>(), nullptr);
    ASSERT_NE(UIManger::UICamera(), nullptr);
    EXPECT_TRUE(UIManger::UICamera()->figment().keptAcrossScenes());
    ASSERT_NE(UIManger::EventSystem(), nullptr);
    ASSERT_EQ(UIManger::Canvases().size(), 3u);
    for (CanvasLayer layer : {CanvasLayer::Bottom, CanvasLayer::Middle, CanvasLayer::Top}) {
        UICanvas& canvas = UIManger::GetCanvas(layer);
        EXPECT_EQ(canvas.Layer, layer);
        EXPECT_EQ(canvas.Canvas->worldCamera(), UIManger::UICamera()->Camera.get());
        EXPECT_TRUE(canvas.figment().keptAcrossScenes());
        // at() throws for a missing key, so this also checks that the layer has its own empty
        // entry before any panel exists.
        EXPECT_EQ(UIManger::LayerPanels().at(layer).size(), 0u);
    }
    EXPECT_EQ(UIManger::GetCanvas(CanvasLayer::Middle).Mode, UICanvas::PanelMode::Multiple);
    EXPECT_EQ(UIManger::GetCanvas(CanvasLayer::Bottom).name(), "Canvas_Bottom");
    // Notice is a valid layer value, but the default core asset has no canvas for it, so asking
    // for its canvas throws instead of returning something empty.
    EXPECT_THROW(UIManger::GetCanvas(CanvasLayer::Notice), Brindle::KeyNotFoundException);
    // A second use finds the same manager.
    UIManger::Initialize();
    EXPECT_EQ(vessa::FindObjectsOfType<UIManagerImpl>().size(), 1u);
}

TEST(UIManager, CoreAssetFailuresNameTheirCause) {
    struct Case {
        const char* catalog;
        std::string message;
    } cases[] = {
        {"catalog_nocore.json",
         "找不到 Assets/Brindle_Gen/BrindleUI/Resources/BRINDLE_UI_CORE_SOURCE.asset 请先执行 BrindleUI/安装 生成核心资源"},
        {"catalog_nocamera.json", "CoreNoCamera.asset (BrindleUI.CoreSource) 未配置UICamera"},
        {"catalog_barecamera.json", "NoCameraScript.prefab (vessa.Template)缺少UICamera组件"},
        {"catalog_badcanvas.json", "Canvas_NoScript.prefab (vessa.Template)缺少组件：UICanvas"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.catalog);
        // The world is built inside the loop, so each case starts from its own asset catalog and
        // the world of the case before is already gone.
        TestUI::UIWorld ui(c.catalog);
        try {
            UIManger::Initialize();
            // ADD_FAILURE records the failure and goes on, so the checks after the catch still
            // run. An exception of another type is not caught here and fails the test as well.
            ADD_FAILURE() << "no failure";
        } catch (const UIException& e) {
            // This compares text because one side is a std::string. With char pointers on both
            // sides EXPECT_EQ would compare addresses, which is why the tests below use
            // EXPECT_STREQ for literals.
            EXPECT_EQ(e.what(), c.message);
        }
        // A manager that failed to start is not kept: the next use tries again.
        EXPECT_FALSE(UIManger::HasInstance());
        EXPECT_EQ(vessa::Figment::Find("UIManager"), nullptr);
    }
    TestUI::UIWorld ui("catalog_twobottoms.json");
    // This catalog stays out of the table because its failure surfaces as a DuplicateKeyException
    // and not as a UIException with a message.
    EXPECT_THROW(UIManger::Initialize(), Brindle::DuplicateKeyException);
}

TEST(UIManager, CoreAssetIsCachedAndReloadedAfterItIsGone) {
    TestUI::UIWorld ui;
    CoreSource& first = CoreSource::Default();
    // Compares addresses: a second call has to give back the same object, not an equal copy.
    EXPECT_EQ(&CoreSource::Default(), &first);
    EXPECT_EQ(first.Canvases.size(), 3u);
    // From here on `first` refers to an unloaded asset and must not be read. The check below looks
    // at the contents of the new one and not at its address, since a new object may land at the
    // old address.
    vessa::Resources::UnloadAsset(&first);
    CoreSource& again = CoreSource::Default();
    EXPECT_EQ(again.Canvases.size(), 3u);
}

TEST(UIManager, PackagesAndTemplateLookups) {
    TestUI::UIWorld ui;
    EXPECT_THROW(UIManger::GetPackage("TestPanels_UIPackage"), UIException);
    try {
        UIManger::GetSourcePrefab("TestPanels_UIPackage", "PanelA");
    } catch (const UIException& e) {
        EXPECT_STREQ(e.what(), "未注入UIPackage:TestPanels_UIPackage");
    }
    // Registers the package under its own name. Until then GetPackage and GetSourcePrefab throw
    // for that name, as the checks above show.
    UIManger::LoadPackage(vessa::Assets::LoadNow<UIPackage>("TestPanels_UIPackage"));
    EXPECT_EQ(UIManger::GetPackage("TestPanels_UIPackage").name(), "TestPanels_UIPackage");
    EXPECT_EQ(UIPackage::TemplateName(UIManger::GetSourcePrefab("TestPanels_UIPackage", "PanelB")), "PanelB");
    try {
        // PanelB was found just above, so the lower-case name shows that template lookup is
        // case-sensitive.
        UIManger::GetSourcePrefab("TestPanels_UIPackage", "panelb");
        ADD_FAILURE();
    } catch (const UIException& e) {
        EXPECT_STREQ(e.what(), "UIPackage不存在资源：panelb");
    }
    UIManger::UnloadPackage("TestPanels_UIPackage");
    UIManger::UnloadPackage("TestPanels_UIPackage");  // not registered: nothing
    EXPECT_TRUE(UIManger::UIPackages().empty());
}

class PanelLifeCycle : public ::testing::Test {
protected:
    // The member `ui` is constructed together with the fixture, so its world already exists when
    // the package is loaded here. The log is shared by all tests of the program, and entries left
    // in it would break the exact comparisons below.
    void SetUp() override {
        UIManger::LoadPackage(vessa::Assets::LoadNow<UIPackage>("TestPanels_UIPackage"));
        Log().clear();
    }
    TestUI::UIWorld ui;
};

TEST_F(PanelLifeCycle, OpenRunsTheHooksInOrderAndReopeningIsANoOp) {
    // The payload is wrapped in std::string because any_cast below succeeds only for exactly the
    // stored type; a bare literal has a different type.
    UIManger::OpenPanel<TestUI::PanelA>(std::string("first"));
    auto& a = Panel<TestUI::PanelA>();
    // The whole log is compared, so an extra, missing or reordered hook fails the test. The static
    // text hook appears here because this is the panel's first open.
    EXPECT_EQ(Log(), (std::vector<std::string>{"PanelA.BeforeShow", "PanelA.LoadStaticLocalizeInfo", "PanelA.OnShowing",
                                               "PanelA.AfterShow", "PanelA.OnShowDone"}));
    EXPECT_TRUE(a.IsVisible);
    EXPECT_EQ(a.PanelScript, "TestUI.PanelA");
    EXPECT_EQ(a.RootView->alpha(), 1.f);
    EXPECT_TRUE(a.RootView->blocksRaycasts());
    EXPECT_EQ(a.initializations, 1);
    EXPECT_TRUE(a.figment().transform().parent() == &UIManger::GetCanvas(CanvasLayer::Bottom).transform());
    // Cleared so that an empty log after the second open proves that no hook ran at all.
    Log().clear();
    UIManger::OpenPanel<TestUI::PanelA>(std::string("second"));
    EXPECT_TRUE(Log().empty());
    // The open that was ignored also drops its payload: the panel keeps the data of the open that
    // showed it.
    EXPECT_EQ(std::any_cast<std::string>(a.DataOpen), "first");
    UIManger::ClosePanel<TestUI::PanelA>(std::string("bye"));
    EXPECT_EQ(Log(), (std::vector<std::string>{"PanelA.BeforeHide", "PanelA.OnHiding", "PanelA.AfterHide", "PanelA.OnHideDone"}));
    EXPECT_EQ(std::any_cast<std::string>(a.DataClose), "bye");
    // Closing hides the panel through the alpha of its root view. The object itself stays active,
    // so a test for visibility has to read IsVisible and not activeSelf.
    EXPECT_EQ(a.RootView->alpha(), 0.f);
    EXPECT_TRUE(a.figment().activeSelf());
    Log().clear();
    UIManger::ClosePanel<TestUI::PanelA>();
    UIManger::ClosePanel<TestUI::PanelB>();  // never created
    EXPECT_TRUE(Log().empty());
}

// PanelA and PanelB share the Bottom layer, which shows one panel at a time, while PanelM1 and
// PanelM2 share Middle, whose mode is Multiple. PanelTop sits on another layer and stays open
// throughout.
TEST_F(PanelLifeCycle, SingleLayerClosesItsOtherPanelsMultipleDoesNot) {
    UIManger::OpenPanel<TestUI::PanelA>();
    UIManger::OpenPanel<TestUI::PanelTop>();
    UIManger::OpenPanel<TestUI::PanelB>();
    EXPECT_FALSE(Panel<TestUI::PanelA>().IsVisible);
    EXPECT_TRUE(Panel<TestUI::PanelB>().IsVisible);
    EXPECT_TRUE(Panel<TestUI::PanelTop>().IsVisible);  // other layers are never closed
    UIManger::OpenPanel<TestUI::PanelA>();
    EXPECT_TRUE(Panel<TestUI::PanelA>().IsVisible);
    EXPECT_FALSE(Panel<TestUI::PanelB>().IsVisible);

    UIManger::OpenPanel<TestUI::PanelM1>();
    UIManger::OpenPanel<TestUI::PanelM2>();
    EXPECT_TRUE(Panel<TestUI::PanelM1>().IsVisible);
    EXPECT_TRUE(Panel<TestUI::PanelM2>().IsVisible);
    auto middle = UIManger::GetCanvasPanels(CanvasLayer::Middle);
    ASSERT_EQ(middle.size(), 2u);
    EXPECT_EQ(middle[0], &Panel<TestUI::PanelM1>());
    // Unlike GetCanvas, which throws for a layer without a canvas, this query answers with an
    // empty list.
    EXPECT_TRUE(UIManger::GetCanvasPanels(CanvasLayer::Notice).empty());
}

TEST_F(PanelLifeCycle, CloseAllKeepsIgnoredLayersAndListedKeys) {
    // Default arguments do not travel through a function pointer, so the empty payload has to be
    // passed explicitly in the call.
    for (auto open : {&UIManger::OpenPanel<TestUI::PanelA>, &UIManger::OpenPanel<TestUI::PanelM1>,
                      &UIManger::OpenPanel<TestUI::PanelM2>, &UIManger::OpenPanel<TestUI::PanelTop>})
        open({});
    std::vector<CanvasLayer> layers{CanvasLayer::Middle};
    std::vector<std::string> keys{"TestUI.PanelTop"};
    // Two filters work side by side: the layer list spares PanelM1 and PanelM2, the key list
    // spares PanelTop, and PanelA matches neither. Keys are full script names such as
    // "TestUI.PanelTop".
    UIManger::CloseAll(layers, keys);
    EXPECT_FALSE(Panel<TestUI::PanelA>().IsVisible);
    EXPECT_TRUE(Panel<TestUI::PanelM1>().IsVisible);
    EXPECT_TRUE(Panel<TestUI::PanelM2>().IsVisible);
    EXPECT_TRUE(Panel<TestUI::PanelTop>().IsVisible);
    std::vector<CanvasLayer> noCanvas{CanvasLayer::Notice};
    // A layer without a canvas in the ignore list is an error and is not skipped. The null second
    // argument stands for no key list.
    EXPECT_THROW(UIManger::CloseAll(&noCanvas, nullptr), Brindle::KeyNotFoundException);
    UIManger::CloseAll();
    for (auto& [key, panel] : UIManger::Panels()) EXPECT_FALSE(panel->IsVisible) << key;
}

TEST_F(PanelLifeCycle, FixedTextsLoadOnceAndAgainAfterALanguageChange) {
    UIManger::OpenPanel<TestUI::PanelA>();
    UIManger::ClosePanel<TestUI::PanelA>();
    UIManger::OpenPanel<TestUI::PanelA>();
    EXPECT_EQ(Panel<TestUI::PanelA>().staticTextLoads, 1);
    // The notice reloads nothing by itself; it marks the panel, and the next open does the
    // loading. So the count stays at 1 here and becomes 2 after the close and reopen below.
    UIManger::NoticeLanguageChanged();
    EXPECT_EQ(Panel<TestUI::PanelA>().staticTextLoads, 1);  // open panels keep their texts
    UIManger::ClosePanel<TestUI::PanelA>();
    Log().clear();
    UIManger::OpenPanel<TestUI::PanelA>();
    EXPECT_EQ(Panel<TestUI::PanelA>().staticTextLoads, 2);
    EXPECT_EQ(Log()[1], "PanelA.LoadStaticLocalizeInfo");  // between BeforeShow and OnShowing
    UIManger::ClosePanel<TestUI::PanelA>();
    UIManger::OpenPanel<TestUI::PanelA>();
    // The reload used up the mark, so one more close and open leaves the count at 2.
    EXPECT_EQ(Panel<TestUI::PanelA>().staticTextLoads, 2);
}

TEST_F(PanelLifeCycle, DestroyAndReopenMakesAFreshPanel) {
    EXPECT_FALSE(UIManger::DestroyPanel<TestUI::PanelA>());
    // A null panel and a panel that was never created both answer false and do not throw.
    EXPECT_FALSE(UIManger::DestroyPanel(nullptr));
    UIManger::OpenPanel<TestUI::PanelA>();
    // The Ref turns false once its object is destroyed, which a raw pointer could not tell.
    vessa::Ref<TestUI::PanelA> old = &Panel<TestUI::PanelA>();
    EXPECT_TRUE(UIManger::DestroyPanel<TestUI::PanelA>());
    EXPECT_FALSE(UIManger::HasPanel<TestUI::PanelA>());
    EXPECT_FALSE(UIManger::LayerPanels().at(CanvasLayer::Bottom).Contains("TestUI.PanelA"));
    // The manager forgets the panel at once, as the two checks above show, while the object is
    // only required to be gone after a frame.
    ui.world.Step();
    EXPECT_FALSE(old);
    UIManger::OpenPanel<TestUI::PanelA>();
    EXPECT_TRUE(UIManger::HasPanel<TestUI::PanelA>());
    // The counter belongs to the panel instance, so 1 and not 2 shows that a new object was made.
    EXPECT_EQ(Panel<TestUI::PanelA>().staticTextLoads, 1);
    // A panel asks for its own destruction under its key.
    Panel<TestUI::PanelA>().Destroy();
    EXPECT_FALSE(UIManger::HasPanel("TestUI.PanelA"));
}

TEST_F(PanelLifeCycle, CreatedButClosedPanelTakesNoInput) {
    UIManger::OpenPanel<TestUI::PanelA>();
    auto* b = UIManger::CreatePanel<TestUI::PanelB>();  // above PanelA, same place
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->IsVisible);
    EXPECT_EQ(b->RootView->alpha(), 0.f);
    // rfind with position 0 can only match at the start, which makes this a prefix test. PanelA's
    // hooks are in the log from the open above, so only entries beginning with PanelB count
    // against it.
    EXPECT_TRUE(Log().empty() || std::none_of(Log().begin(), Log().end(), [](auto& s) { return s.rfind("PanelB", 0) == 0; }));
    int clicks = 0;
    Panel<TestUI::PanelA>().figment().transform().Find("PanelA_Btn")->figment().GetComponent<vessa::Button>()->onClick.AddListener(
        [&] { ++clicks; });
    vessa::testing::UIDriver driver;
    // The driver refuses to aim at a button that cannot be pressed. The tap below then has to pass
    // through the invisible PanelB to reach PanelA underneath.
    EXPECT_THROW(driver.AimAt("PanelB_Btn"), vessa::testing::UIDriverError);
    driver.Tap("PanelA_Btn");
    EXPECT_EQ(clicks, 1);
    // Shown, PanelB takes the press instead.
    UIManger::OpenPanel<TestUI::PanelB>();
    EXPECT_NO_THROW(driver.AimAt("PanelB_Btn"));
}

TEST_F(PanelLifeCycle, HooksMayOpenAndClosePanelsWhileTheManagerWalks) {
    UIManger::OpenPanel<TestUI::ChainPanel>();
    // Opening PanelTop closes ChainPanel, whose hide hook opens PanelTop (creating it mid-walk).
    UIManger::OpenPanel<TestUI::PanelTop>();
    EXPECT_FALSE(Panel<TestUI::ChainPanel>().IsVisible);
    EXPECT_TRUE(Panel<TestUI::PanelTop>().IsVisible);
    // PanelTop is opened twice, by the hide hook and by the outer call, but it may be shown just
    // once: whichever comes second finds it open.
    EXPECT_EQ(CountOf("PanelTop.BeforeShow"), 1);
    UIManger::OpenPanel<TestUI::ChainPanel>();
    // Closing ChainPanel runs its hide hook again, so a panel opens while all are being closed.
    // The test asks that the walk ends and that PanelTop still receives the language notice.
    UIManger::CloseAll();
    UIManger::NoticeLanguageChanged();
    EXPECT_TRUE(Panel<TestUI::PanelTop>().TriggerLanguage);
}

TEST_F(PanelLifeCycle, CreationFailures) {
    try {
        UIManger::OpenPanel<TestUI::NoViewPanel>();
        ADD_FAILURE();
    } catch (const UIException& e) {
        EXPECT_STREQ(e.what(), "view为null,NoView资源根节点不存在UIObject");
    }
    // A failed creation leaves no half-made entry behind, so a later open starts from nothing.
    EXPECT_FALSE(UIManger::HasPanel<TestUI::NoViewPanel>());
    EXPECT_THROW(UIManger::OpenPanel<TestUI::NoCanvasPanel>(), Brindle::KeyNotFoundException);
    vessa::Figment& bare = *vessa::Figment::Create("Bare");
    try {
        // Attaching a script to an existing object needs a UIObject on it already. The message
        // names the object that lacks it.
        UIManger::CreateComponent<TestUI::ItemScript>(bare);
        ADD_FAILURE();
    } catch (const UIException& e) {
        EXPECT_STREQ(e.what(), "Bare (vessa.Figment) 不存在 UIObject");
    }
}

// Items differ from panels in that the manager keeps no entry for them: two requests give two
// objects, and Panels() stays empty.
TEST_F(PanelLifeCycle, ItemsAreNewOnEveryRequest) {
    auto& one = UIManger::CreateComponent<TestUI::ItemScript>();
    auto& two = UIManger::CreateComponent<TestUI::ItemScript>(UIManger::GetCanvas(CanvasLayer::Top).transform());
    EXPECT_NE(&one, &two);
    EXPECT_NE(&one.figment(), &two.figment());
    EXPECT_EQ(one.ViewObject(), one.GetComponent<UIObject>());
    EXPECT_EQ(two.transform().parent(), &UIManger::GetCanvas(CanvasLayer::Top).transform());
    EXPECT_TRUE(UIManger::Panels().empty());
}

// PanelB is created first and so starts with the lower sibling index. Later siblings are drawn on
// top, so the sort has to move PanelA below it, and a second sort must change nothing.
TEST_F(PanelLifeCycle, SortRestacksALayerByPriority) {
    UIManger::CreatePanel<TestUI::PanelB>();
    UIManger::CreatePanel<TestUI::PanelA>();
    auto& b = Panel<TestUI::PanelB>().transform();
    auto& a = Panel<TestUI::PanelA>().transform();
    EXPECT_LT(b.GetSiblingIndex(), a.GetSiblingIndex());
    UIManger::SortCanvasPanelsInHierarchy(CanvasLayer::Bottom);  // A is bound first: drawn below B
    EXPECT_LT(a.GetSiblingIndex(), b.GetSiblingIndex());
    int before = a.GetSiblingIndex();
    UIManger::SortCanvasPanelsInHierarchy(CanvasLayer::Bottom);
    EXPECT_EQ(a.GetSiblingIndex(), before);
}

TEST_F(PanelLifeCycle, APanelDestroyedBehindTheManagersBackIsMadeAnew) {
    UIManger::OpenPanel<TestUI::PanelA>();
    // Goes past the manager, whose tables still hold the panel at this moment. HasPanel therefore
    // has to notice that the object is dead, not merely that a key is present.
    vessa::Object::DestroyImmediate(&Panel<TestUI::PanelA>().figment());
    EXPECT_FALSE(UIManger::HasPanel<TestUI::PanelA>());
    UIManger::OpenPanel<TestUI::PanelA>();
    EXPECT_TRUE(Panel<TestUI::PanelA>().IsVisible);
    // The count of 1 here and in the layer below shows that the new panel replaced the dead entry
    // and was not added beside it.
    EXPECT_EQ(UIManger::Panels().size(), 1u);
    EXPECT_EQ(UIManger::LayerPanels().at(CanvasLayer::Bottom).size(), 1u);
}
