// The game's binding table and the generated views against the shipped templates.
#include <gtest/gtest.h>

#include <functional>

#include "BrindleUIExport/AllViews.h"
#include "game/screens/MainPanelMediator.h"
#include "game/screens/UIBinding.h"
#include "game/screens/UIManagerExtensions.h"
#include "tests/game/screens/ScreenTestSupport.h"

using BrindleUI::CanvasLayer;
using Harrowdale::UI::UIPanelType;

// Compares the table that ties each mediator to its package, template and layer with a complete
// expected list, then checks that generated views find their nodes in templates. The view tests
// build an object, pass its UIObject to InitializeView and ask EmptyFields which fields found no
// fitting node, so an empty list means a full binding. Both shipped templates and a hand-made
// object with wrong nodes go through that path. A new, moved or renamed table row has to be
// entered in the expected list at the same position.
TEST(UIBindingTable, RowsInOrderWithPackageTemplateAndLayer) {
    screentest::ScreenWorld screens;
    const auto& rows = BrindleUI::UIManger::Binding().RegisterBindings();
    // The layer also tells the two kinds of row apart: a panel has one, while a component that is
    // placed inside a panel has none.
    struct Row {
        const char* script;
        const char* package;
        const char* source;
        std::optional<CanvasLayer> layer;
    };
    // Panels come first, then components. Template names may repeat, as both garage item mediators
    // use GarageCardItem, so only the script name identifies a row. A component may also belong to
    // the package of the panel that shows it, as PropItem does with MainPanel_UIPackage.
    const Row expected[] = {
        {"Harrowdale.UI.TestPanelMediator", "TestPanel_UIPackage", "TestPanel", CanvasLayer::Middle},
        {"Harrowdale.UI.MainPanelMediator", "MainPanel_UIPackage", "MainPanel", CanvasLayer::Bottom},
        {"Harrowdale.UI.LoadingPanelMediator", "LoadingPanel_UIPackage", "LoadingPanel", CanvasLayer::TopRise},
        {"Harrowdale.UI.SettlementPanelMediator", "SettlementPanel_UIPackage", "SettlementPanel", CanvasLayer::Bottom},
        {"Harrowdale.UI.SettingPanelMediator", "SettingPanel_UIPackage", "SettingPanel", CanvasLayer::Top},
        {"Harrowdale.UI.GamePanelMediator", "GamePanel_UIPackage", "GamePanel", CanvasLayer::Upper},
        {"Harrowdale.NetworkErrorPanelMediator", "NetworkErrorPanel_UIPackage", "NetworkErrorPanel", CanvasLayer::Notice},
        {"Harrowdale.GaragePanelMediator", "GaragePanel_UIPackage", "GaragePanel", CanvasLayer::BottomRise},
        {"Harrowdale.MotorUpGradePanelMediator", "MotorUpGradePanel_UIPackage", "MotorUpGradePanel", CanvasLayer::Middle},
        {"TaskPanelMediator", "TaskPanel_UIPackage", "TaskPanel", CanvasLayer::Middle},
        {"Project_Assets.Scripts.UI.Panel.SignInPanelMediator", "SignInPanel_UIPackage", "SignInPanel", CanvasLayer::Middle},
        {"Project_Assets.Scripts.UI.Panel.DeBugPanelMediator", "DebugPanel_UIPackage", "DebugPanel", CanvasLayer::Middle},
        {"Project_Assets.Scripts.UI.Panel.ShopPanelMediator", "ShopPanel_UIPackage", "ShopPanel", CanvasLayer::Middle},
        {"Harrowdale.GetMoneyPanelMediator", "GetMoneyPanel_UIPackage", "GetMoneyPanel", CanvasLayer::Top},
        {"Project_Assets.Scripts.UI.Panel.MainPropPanelMediator", "MainPropPanel_UIPackage", "MainPropPanel", CanvasLayer::Top},
        {"Harrowdale.UI.PropItemMediator", "MainPanel_UIPackage", "PropItem", std::nullopt},
        {"Harrowdale.GarageMotorItemMediator", "GaragePanel_UIPackage", "GarageCardItem", std::nullopt},
        {"Harrowdale.GarageDriverItemMediator", "GaragePanel_UIPackage", "GarageCardItem", std::nullopt},
        {"Harrowdale.UpGradeItemMediator", "MotorUpGradePanel_UIPackage", "UpGradeItem", std::nullopt},
        {"Harrowdale.TaskItemMediator", "TaskPanel_UIPackage", "TaskItem", std::nullopt},
        {"Project_Assets.Scripts.UI.Component.SignInItemMediator", "SignInPanel_UIPackage", "SignInItem", std::nullopt},
        {"Harrowdale.RecommendMotorItemMediator", "SettlementPanel_UIPackage", "RecommendMotorItem", std::nullopt},
        {"Project_Assets.Scripts.UI.Component.MoneyItemMediator", "ShopPanel_UIPackage", "Money", std::nullopt},
        {"Project_Assets.Scripts.UI.Component.MoneyCardItemMediator", "ShopPanel_UIPackage", "MoneyCard", std::nullopt},
        {"Project_Assets.Scripts.UI.Component.NitroItemMediator", "ShopPanel_UIPackage", "Nitro", std::nullopt},
        {"Project_Assets.Scripts.UI.Component.NitroCardItemMediator", "ShopPanel_UIPackage", "NitroCard", std::nullopt},
        {"Project_Assets.Scripts.UI.Component.ShieldItemMediator", "ShopPanel_UIPackage", "Shield", std::nullopt},
        {"Project_Assets.Scripts.UI.Component.ShieldCardItemMediator", "ShopPanel_UIPackage", "ShieldCard", std::nullopt},
        {"Project_Assets.Scripts.UI.Component.SpecialDifferItemMediator", "ShopPanel_UIPackage", "SpecialDiffer", std::nullopt},
    };
    // Stops the test when the counts differ, because the loop below uses one index for both lists.
    // It also ensures that there is a first row to read.
    ASSERT_EQ(rows.size(), std::size(expected));
    // The priority is the process-wide registration rank: consecutive, in table order.
    const int32_t first = rows.front().Priority;
    // Priorities are checked relative to the first row, because other registrations in the process
    // may come earlier. If the first row had 40, the third would need 42.
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].script);
        EXPECT_EQ(rows[i].Script, expected[i].script);
        EXPECT_EQ(rows[i].Package, expected[i].package);
        EXPECT_EQ(rows[i].SourceName, expected[i].source);
        EXPECT_EQ(rows[i].Priority, first + static_cast<int32_t>(i));
        // Looks the script up again by name, panels and components through separate calls, so a
        // row that is listed but registered as the wrong kind is noticed.
        if (expected[i].layer) {
            EXPECT_EQ(BrindleUI::UIManger::Binding().GetPanelBindingOf(rows[i].Script).second, *expected[i].layer);
        } else {
            EXPECT_EQ(BrindleUI::UIManger::Binding().GetComponentBinding(rows[i].Script).SourceName, expected[i].source);
        }
    }
    // Checks the other way into the table, from the panel type to the package and the template.
    EXPECT_EQ(BrindleUI::UIBinding::GetPackageName(UIPanelType::MainPropPanel), "MainPropPanel_UIPackage");
    EXPECT_EQ(BrindleUI::UIBinding::GetSourceName(UIPanelType::MainPropPanel), "MainPropPanel");
}

namespace {
// Instantiates the template `name` of `package` and binds view V to it; the fields left empty.
template <class V> std::vector<std::string> BindShipped(const std::string& package) {
    auto pkg = vessa::Assets::LoadNow<BrindleUI::UIPackage>(package);
    // The template name comes from the view class itself, so the caller gives only the package.
    // The result is a reference, so the package is held in a local variable while the copy is
    // made.
    const vessa::Template& t = pkg->Get(V::TemplateName);
    vessa::Figment* copy = vessa::Instantiate(t);
    auto* view = copy->GetComponent<BrindleUI::UIObject>();
    // Returns a readable text in place of field names, so a template without a UIObject fails the
    // comparison with a clear message instead of a null access.
    if (!view) return {"(no UIObject)"};
    V bound;
    bound.InitializeView(*view);
    return bound.EmptyFields();
}
}  // namespace

TEST(GeneratedViews, EveryShippedTemplateBindsEveryField) {
    screentest::ScreenWorld screens;
    // Each view is a type of its own, so the call is wrapped in a function object to let one loop
    // run them all.
    struct Case {
        const char* view;
        std::function<std::vector<std::string>()> bind;
    };
    const Case cases[] = {
        {"MainPanel", [] { return BindShipped<BrindleUIExport::MainPanel>("MainPanel_UIPackage"); }},
        {"PropItem", [] { return BindShipped<BrindleUIExport::PropItem>("MainPanel_UIPackage"); }},
        {"GamePanel", [] { return BindShipped<BrindleUIExport::GamePanel>("GamePanel_UIPackage"); }},
    };
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // names of the unbound fields.
    for (const Case& c : cases) EXPECT_EQ(c.bind(), std::vector<std::string>{}) << "template " << c.view;
}

TEST(GeneratedViews, NodeOfAnotherKindStaysEmptyAndTooFewNodesFail) {
    screentest::ScreenWorld screens;
    vessa::Figment* root = vessa::Figment::Create("PropItem");
    auto& view = root->AddComponent<BrindleUI::UIObject>();
    vessa::Figment* label = vessa::Figment::Create("TxtPropNum");
    // PropItem has five fields, so five nodes satisfy the count. All of them are the same bare
    // object without a button, image or text component.
    for (int i = 0; i < 5; ++i) view.Nodes.push_back(vessa::Ref<vessa::Object>(label));
    BrindleUIExport::PropItem bound;
    bound.InitializeView(view);
    // Four fields need a component that the bare object lacks, so they stay empty without an
    // error. ImgVideoIcon accepts the object itself and is filled.
    EXPECT_EQ(bound.EmptyFields(), (std::vector<std::string>{"PropItemButton", "ImgPropIcon", "ImgPropProgress", "TxtPropNum"}));
    EXPECT_TRUE(bound.ImgVideoIcon);
    // Four nodes for five fields: a missing node is an error and throws, unlike a node of the
    // wrong kind, which only leaves its field empty.
    view.Nodes.pop_back();
    // A fresh view, so that nothing bound by the first call can hide the failure.
    BrindleUIExport::PropItem shortView;
    EXPECT_THROW(shortView.InitializeView(view), std::out_of_range);
}
