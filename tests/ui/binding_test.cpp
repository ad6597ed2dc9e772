// The binding table's rows, priorities and lookups, and the view packages' name maps.
#include "tests/ui/TestSupport.h"

using namespace BrindleUI;

namespace Alpha {
// Shares its short name with Beta::Same, so the two can be told apart only by the full names
// "Alpha.Same" and "Beta.Same".
class Same : public UIComponent {
protected:
    void OnInitialize() override {}
};
}  // namespace Alpha
namespace Beta {
class Same : public UIComponent {
protected:
    void OnInitialize() override {}
};
}  // namespace Beta

namespace {
// Five rows: three panels, which name a layer, and two plain components, which do not. PanelB on
// Top sits between the two Bottom panels, so a layer query has a row to skip.
class SmallTable : public AbstractBinding {
public:
    void Binding() override {
        Bind<TestUI::PanelA>("P", "PanelA", CanvasLayer::Bottom);
        Bind<Alpha::Same>("P", "Cell");
        Bind<Beta::Same>("P", "Cell");  // two scripts may share one template
        Bind<TestUI::PanelB>("P", "PanelB", CanvasLayer::Top);
        Bind<TestUI::PanelM1>("P", "PanelM1", CanvasLayer::Bottom);
    }
};
// One script under two templates, the reverse of the two scripts on one template that SmallTable
// is allowed.
class TwiceTable : public AbstractBinding {
public:
    void Binding() override {
        Bind<Alpha::Same>("P", "Cell");
        Bind<Alpha::Same>("P", "Other");
    }
};
// The same panel on two layers; a different layer does not make the script a new key.
class TwoLayers : public AbstractBinding {
public:
    void Binding() override {
        Bind<TestUI::PanelA>("P", "PanelA", CanvasLayer::Bottom);
        Bind<TestUI::PanelA>("P", "PanelA", CanvasLayer::Top);
    }
};

// Returns the message of what f throws, or an empty string when it throws nothing, so comparing
// with a non-empty message also fails if the expected exception never comes. Anything not derived
// from std::exception passes through.
std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}
}  // namespace

TEST(Binding, RowsCarryConsecutivePrioritiesInRegistrationOrder) {
    SmallTable table;
    table.Initialize();
    auto& rows = table.RegisterBindings();
    ASSERT_EQ(rows.size(), 5u);
    // The first priority depends on how many rows earlier tables in this process registered, so
    // the others are checked relative to it. If the first is 4, the five rows carry 4 to 8 and the
    // second table starts at 9.
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i].Priority, rows[0].Priority + static_cast<int>(i));
    EXPECT_GE(rows[0].Priority, 1);
    // A second table continues the process-wide count.
    SmallTable second;
    second.Initialize();
    EXPECT_EQ(second.RegisterBindings()[0].Priority, rows.back().Priority + 1);
}

TEST(Binding, LookupsByFullTypeName) {
    SmallTable table;
    // Before Initialize each kind of lookup throws, so an unfilled table cannot be mistaken for
    // one that lacks the row.
    EXPECT_EQ(MessageOf([&] { table.GetComponentBinding<Alpha::Same>(); }), "UIBinding未完成初始化");
    EXPECT_EQ(MessageOf([&] { table.GetPanelBinding<TestUI::PanelA>(); }), "UIBinding未完成初始化");
    EXPECT_EQ(MessageOf([&] { table.GetLayerPanelBindingItems(CanvasLayer::Bottom); }), "UIBinding未完成初始化");
    table.Initialize();
    auto [row, layer] = table.GetPanelBinding<TestUI::PanelA>();
    EXPECT_EQ(row.Script, "TestUI.PanelA");
    EXPECT_EQ(row.Package, "P");
    EXPECT_EQ(row.SourceName, "PanelA");
    EXPECT_EQ(layer, CanvasLayer::Bottom);
    EXPECT_EQ(table.GetComponentBinding<TestUI::PanelA>().SourceName, "PanelA");  // panels answer too
    EXPECT_EQ(table.GetComponentBinding<Alpha::Same>().Script, "Alpha.Same");
    EXPECT_EQ(table.GetComponentBinding<Beta::Same>().Script, "Beta.Same");
    EXPECT_EQ(table.GetComponentBinding<Beta::Same>().SourceName, "Cell");
    // Alpha::Same is bound, but without a layer, so the panel lookup rejects it although the
    // component lookup finds it.
    EXPECT_EQ(MessageOf([&] { table.GetPanelBinding<Alpha::Same>(); }), "未绑定面板类：Alpha.Same");
    EXPECT_EQ(MessageOf([&] { table.GetComponentBinding<TestUI::PanelTop>(); }), "未绑定组件类：TestUI.PanelTop");
    EXPECT_TRUE(table.GetPanelBinding("TestUI.PanelB").has_value());
    // The string lookup reports a miss as an empty result instead of throwing, and a short name
    // without its namespace is a miss.
    EXPECT_FALSE(table.GetPanelBinding("PanelB").has_value());
    auto bottom = table.GetLayerPanelBindingItems(CanvasLayer::Bottom);
    ASSERT_EQ(bottom.size(), 2u);
    EXPECT_EQ(bottom[0].Script, "TestUI.PanelA");
    EXPECT_EQ(bottom[1].Script, "TestUI.PanelM1");
    EXPECT_TRUE(table.GetLayerPanelBindingItems(CanvasLayer::Notice).empty());
}

TEST(Binding, DuplicateScriptsFail) {
    TwiceTable twice;
    // The clash surfaces in Initialize, which runs Binding, and not when the table is constructed.
    EXPECT_THROW(twice.Initialize(), Brindle::DuplicateKeyException);
    TwoLayers layers;
    EXPECT_THROW(layers.Initialize(), Brindle::DuplicateKeyException);
}

TEST(Binding, ManagerFindsTheTableByItsFullName) {
    TestUI::UIWorld ui;
    AbstractBinding& table = UIManger::Binding();
    // The reference is to the abstract base, but typeid reports the object behind it, which proves
    // that the registered table was created.
    EXPECT_EQ(Brindle::FullTypeName(typeid(table)), "BrindleUI.UIBinding");
    EXPECT_TRUE(table.IsInitialized());
    EXPECT_EQ(table.GetPanelBinding<TestUI::PanelM1>().second, CanvasLayer::Middle);
}

TEST(UIPackage, NameMapIsBuiltOnceFromComponents) {
    TestUI::UIWorld ui;
    auto package = vessa::Assets::LoadNow<UIPackage>("TestPanels_UIPackage");
    EXPECT_EQ(package->name(), "TestPanels_UIPackage");
    EXPECT_TRUE(package->Has("PanelA"));
    EXPECT_FALSE(package->Has("panela"));
    const vessa::Template* t = nullptr;
    EXPECT_TRUE(package->TryGet("ItemCell", t));
    EXPECT_EQ(UIPackage::TemplateName(*t), "ItemCell");
    EXPECT_FALSE(package->TryGet("Missing", t));
    // t still pointed at ItemCell from the earlier hit, so null here shows that a failed TryGet
    // clears its output.
    EXPECT_EQ(t, nullptr);
    EXPECT_THROW(package->Get("Missing"), Brindle::KeyNotFoundException);
    // Templates added afterwards are not found: the map stays as built.
    package->Components.push_back(vessa::AssetRef<vessa::Template>("Test/UI/UICamera.prefab"));
    EXPECT_FALSE(package->Has("UICamera"));
    // GetSourcesMap does see the added template, so it works from the current Components while Has
    // keeps answering from the map built at the first lookup.
    EXPECT_EQ(package->GetSourcesMap().count("UICamera"), 1u);

    auto empty = vessa::Assets::LoadNow<UIPackage>("Empty_UIPackage");
    EXPECT_FALSE(empty->Has("PanelA"));
    EXPECT_THROW(empty->Get("PanelA"), Brindle::KeyNotFoundException);
    auto twice = vessa::Assets::LoadNow<UIPackage>("Twice_UIPackage");
    // Two templates with one name do not stop the package from loading; the exception comes with
    // the first lookup, when the name map is built.
    EXPECT_THROW(twice->Has("PanelA"), Brindle::DuplicateKeyException);
}
