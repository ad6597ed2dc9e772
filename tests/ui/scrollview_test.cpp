// The recycling scroll views: list and grid geometry, binding only the visible cells, reusing
// cells from their pools, snapping, and the endless variants wrapping.
#include <algorithm>
#include <set>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/testing/UIDriver.h"
#include "tests/ui/TestSupport.h"
#include "ui/scroll/UIGridView.h"
#include "ui/scroll/UIScrollRect.h"

using namespace BrindleUI;

namespace {
// Each test item carries its index as its id, which lets a cell check that it was given the data
// for its index.
struct Item : vessa::reflect::Dynamic {
    int id = 0;
    explicit Item(int i) : id(i) {}
};
// An item that implements IScrollCellData brings its own size and pool name. A plain Item has
// neither and takes the view's defaults, which is a 100 x 100 cell from the default pool in these
// tests.
struct SizedItem : Item, IScrollCellData {
    vessa::Vector2 size;
    std::string cell;
    SizedItem(int i, vessa::Vector2 s, std::string c = "default") : Item(i), size(s), cell(std::move(c)) {}
    vessa::Vector2 CellSize() const override { return size; }
    void SetCellSize(const vessa::Vector2& s) override { size = s; }
    std::string CellName() const override { return cell; }
    void SetCellName(const std::string& c) override { cell = c; }
};

// Keeps separate counts for being filled and for being set up, so a test can tell a reused cell
// from a new one and a moved cell from a refilled one.
class TestCell : public ScrollCell {
public:
    int index = -1;
    int updates = 0;
    int initialized = 0;
    std::string pool;
    void UpdateContent(int i, vessa::reflect::Dynamic* data) override {
        index = i;
        ++updates;
        // The static_cast holds because the lists here contain only Item and its subclass
        // SizedItem. The endless views pass the wrapped data index as well, never a negative
        // render index.
        EXPECT_EQ(static_cast<Item*>(data)->id, i);
    }
    void OnCellInitialize() override { ++initialized; }
};

std::shared_ptr<ScrollItemList> Items(int n) {
    auto list = std::make_shared<ScrollItemList>();
    for (int i = 0; i < n; ++i) list->push_back(std::make_shared<Item>(i));
    return list;
}

// A view of `size` at the centre of an overlay canvas, with its scroller and a cell container.
template <class View> struct ViewWorld {
    vessa::testing::World world;
    vessa::Canvas& canvas = vessa::testing::CreateCanvas();
    // The constructor builds these in declaration order, and each step uses an earlier one: the
    // canvas, then the root on it, then the container, scroller and view on the root.
    vessa::Figment& root;
    vessa::Figment& container;
    Scroller& scroller;
    View& view;
    std::vector<TestCell*> created;

    explicit ViewWorld(vessa::Vector2 size, ScrollDirection dir = ScrollDirection::Vertical)
        : root(vessa::testing::CreateUIObject("List", canvas.transform(), size)),
          container(vessa::testing::CreateUIObject("Content", root.transform(), size)),
          scroller(root.AddComponent<Scroller>()),
          view(root.AddComponent<View>()) {
        scroller.viewport = &vessa::RectTransform::Ensure(root);
        scroller.scrollDirection = dir;
        // With inertia off the content stays where a test puts it, unless a snap or a scroll-to
        // moves it.
        scroller.SetInertia(false);
        view._cellContainer = &vessa::RectTransform::Ensure(container);
        // Called once the viewport, the direction and the container are set. The tests follow the
        // same order: fields first, then Init, then UpdateData.
        view.FixScroller();
        vessa::Canvas::ForceUpdateCanvases();
    }
    CreateCellFunc Maker(const std::string& pool = "default") {
        // `pool` is captured by value because the view keeps the function after Maker returns.
        // `this` is captured as a pointer, so the world object must not move while its view can
        // still make cells.
        return [this, pool]() -> IScrollCell* {
            auto& f = vessa::testing::CreateUIObject("Cell", container.transform(), {100, 100});
            auto& c = f.AddComponent<TestCell>();
            c.pool = pool;
            created.push_back(&c);
            return &c;
        };
    }
    // A preload of -1 creates no cells in advance; they are made when an update first needs them.
    void Init(int preload = -1) { view.Initialize(Maker(), "default", preload); }
    // Item indices of the shown cells, ascending.
    std::vector<int> Shown() const {
        // Pooled cells stay in `created` but are inactive, so the active flag is the filter.
        // Duplicates are kept: an item shown by two cells appears twice in the result.
        std::vector<int> out;
        for (auto* c : created)
            if (c->figment().activeSelf()) out.push_back(c->index);
        std::sort(out.begin(), out.end());
        return out;
    }
    // Both ends are included: Range(0, 3) has four entries.
    std::vector<int> Range(int a, int b) const {
        std::vector<int> out;
        for (int i = a; i <= b; ++i) out.push_back(i);
        return out;
    }
};
}  // namespace

TEST(UIScrollRect, PaddingAndSpacingPlaceTheCells) {
    ViewWorld<UIScrollRect> w({300, 200});
    // Left 5, top 10 and bottom 20 show up in the numbers below. The cells run 10..110, 114..214
    // and 218..318; adding the bottom padding gives a length of 338, and taking off the viewport
    // of 200 leaves a range of 138.
    w.view.Padding = {5, 0, 10, 20};
    w.view.Spacing = 4;
    w.Init();
    w.view.UpdateData(Items(3));
    auto& p = w.view.PositionInfos;
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].ContentPositionRange, vessa::Vector2(10, 110));
    EXPECT_EQ(p[1].ContentPositionRange, vessa::Vector2(114, 214));
    EXPECT_EQ(p[2].ContentPositionRange, vessa::Vector2(218, 318));
    // Content positions grow downwards from the top, while local y grows upwards, hence the minus
    // sign.
    EXPECT_EQ(p[1].LocalPosition, vessa::Vector3(5, -114, 0));
    EXPECT_EQ(p[2].LocalPosition, vessa::Vector3(5, -218, 0));
    EXPECT_EQ(w.view._contentLength, 338.f);
    EXPECT_EQ(w.view.ScrollRange, vessa::Vector2(0, 138));
    EXPECT_EQ(w.scroller.scrollRange, vessa::Vector2(0, 138));
    // Shorter than the viewport: no room to scroll.
    w.view.UpdateData(Items(1));
    EXPECT_EQ(w.view.ScrollRange, vessa::Vector2(0, 0));
}

TEST(UIScrollRect, BindsOnlyTheVisibleCellsAndReusesThem) {
    ViewWorld<UIScrollRect> w({300, 250});
    w.Init();
    int cellUpdates = 0;
    w.view.OnCellUpdate.Add([&] { ++cellUpdates; });
    w.view.UpdateData(Items(10));
    EXPECT_EQ(w.Shown(), w.Range(0, 3));  // three touching the viewport and one extra after
    // The event fires once for the whole redraw, not once for each of the four cells.
    EXPECT_EQ(cellUpdates, 1);
    // Cells sit at their place, from the viewport's top-left corner.
    for (auto* c : w.created)
        if (c->figment().activeSelf()) {
            EXPECT_EQ(c->transform().localPosition(), w.view.CalculatePosition(0, c->index));
        }
    int updatesBefore = 0;
    for (auto* c : w.created) updatesBefore += c->updates;
    // The viewport now covers 25..275, which still touches cells 0 to 2. The set stays the same,
    // so the cells are moved but not filled again.
    w.scroller.JumpToScrollPosition(25);  // no cell enters or leaves
    int updatesAfter = 0;
    for (auto* c : w.created) updatesAfter += c->updates;
    EXPECT_EQ(updatesAfter, updatesBefore);
    // 750 is the end of the range: ten cells of 100 minus the viewport of 250.
    for (int p = 0; p <= 750; p += 25) w.scroller.JumpToScrollPosition(static_cast<float>(p));
    EXPECT_EQ(w.Shown(), w.Range(5, 9));  // one extra cell before the visible ones
    // The pool made about a viewport's worth (the start index may lag two cells), then reused them.
    EXPECT_LE(w.created.size(), 7u);
    // Setup runs once when a cell is made. A cell taken back out of the pool is only filled with
    // new content.
    for (auto* c : w.created) EXPECT_EQ(c->initialized, 1);
    // A cell handed out again for another index got that index's content before being placed.
    for (auto* c : w.created)
        if (c->figment().activeSelf()) {
            EXPECT_EQ(c->transform().localPosition(), w.view.CalculatePosition(750, c->index));
        }
}

TEST(UIScrollRect, SnapCentresACellAndJumpsStopAtTheRange) {
    ViewWorld<UIScrollRect> w({300, 250});
    w.Init();
    w.view.UpdateData(Items(10));
    SnapResult r = w.view.CalculateSnapPosition(340);
    EXPECT_EQ(r.SnapIndex, 4);  // cell 4 (400..500) centred: 450 - 125
    EXPECT_FLOAT_EQ(r.SnapPos, 325.f);
    SnapResult first = w.view.CalculateSnapPosition(0);
    // At position 0 the centre of the viewport is at 125, inside cell 1, so the first snap point
    // is not cell 0.
    EXPECT_EQ(first.SnapIndex, 1);
    // Centring cell 0 needs 50 - 125 = -75. The calculation returns that raw value.
    EXPECT_LT(w.view.CalculateScrollPositionFromIndex(0), 0.f);  // limited by the scroller
    w.view.JumpTo(9);
    // Cell 9 centred would be 950 - 125 = 825, which the range cuts to 750.
    EXPECT_EQ(w.scroller.Position(), 750.f);
    EXPECT_EQ(w.Shown().back(), 9);
    try {
        w.view.JumpTo(10);
        ADD_FAILURE();
    } catch (const UIException& e) {
        EXPECT_STREQ(e.what(), "超出元素索引范围！当前length：10 index:10");
    }
    // The index is checked before anything moves, so a rejected jump leaves the position as it
    // was.
    EXPECT_EQ(w.scroller.Position(), 750.f);
    int snapEnds = 0;
    w.view.OnSnapEnd.Add([&](float) { ++snapEnds; });
    w.view.ScrollTo(2, 0.2f);
    // 0.2 s is 12 frames, and one more lets the movement settle. Cell 2 centred is 250 - 125 =
    // 125.
    w.world.Step(13);
    EXPECT_FLOAT_EQ(w.scroller.Position(), 125.f);
    EXPECT_EQ(snapEnds, 1);
    // Snapping through the scroller on a press without drag.
    w.scroller.SetSnapEnabled(true);
    // The viewport centre is at 390 + 125 = 515, inside cell 5, so the snap goes to 550 - 125 =
    // 425.
    w.scroller.JumpToScrollPosition(390);
    vessa::PointerEventData e;
    w.scroller.OnPointerDown(e);
    w.scroller.OnPointerUp(e);
    w.world.Step(20);
    EXPECT_FLOAT_EQ(w.scroller.Position(), 425.f);
}

TEST(UIScrollView, DataUpdatesRefreshesAndTheirFailures) {
    ViewWorld<UIScrollRect> w({300, 250});
    try {
        w.view.UpdateData(Items(3));
        ADD_FAILURE();
    } catch (const UIException& e) {
        EXPECT_STREQ(e.what(), "List (BrindleUI.UIScrollRect)未执行初始化 Initialize");
    }
    w.Init();
    // A second Initialize logs an error and does not throw, and the view goes on working with its
    // first setup.
    w.Init();
    EXPECT_TRUE(w.world.logs().Contains("List (BrindleUI.UIScrollRect) 不支持重复初始化", vessa::LogLevel::Error));
    w.view.Refresh();  // no items: not even a redraw
    EXPECT_TRUE(w.created.empty());
    auto list = Items(5);
    w.view.UpdateData(list);
    std::vector<int> before;
    for (auto* c : w.created) before.push_back(c->updates);
    // Passing the same list again still refills every shown cell. After changing items in place
    // call UpdateData, because Refresh leaves the content of cells that stay as it was.
    w.view.UpdateData(list);  // every cell recycled first and refilled
    for (size_t i = 0; i < w.created.size(); ++i)
        if (w.created[i]->figment().activeSelf()) {
            EXPECT_EQ(w.created[i]->updates, before[i] + 1);
        }
    w.view.Refresh();  // cells that stay are moved, not refilled
    for (size_t i = 0; i < w.created.size(); ++i)
        if (w.created[i]->figment().activeSelf()) {
            EXPECT_EQ(w.created[i]->updates, before[i] + 1);
        }
    w.view.UpdateData(std::make_shared<ScrollItemList>());
    EXPECT_TRUE(w.Shown().empty());
    EXPECT_EQ(w.view.ScrollRange, vessa::Vector2(0, 0));
    // The list is empty, so the index fails first and the type that was asked for does not matter.
    EXPECT_THROW(w.view.GetItemDataAs<TestCell>(0), std::out_of_range);
    w.view.UpdateData(Items(1));
    EXPECT_EQ(w.view.GetItemDataAs<Item>(0)->id, 0);
    // A wrong item type throws and does not give back a null pointer.
    EXPECT_THROW(w.view.GetItemDataAs<SizedItem>(0), Brindle::InvalidCastException);
}

TEST(UIScrollView, ItemsPickTheirPoolAndPreloadedCellsComeFirst) {
    ViewWorld<UIScrollRect> w({300, 250});
    // Each binding is a pool name, a maker and a preload count. Three default cells are made at
    // once, while the wide pool starts empty.
    std::vector<ScrollCellPoolBinding> pools{{"default", w.Maker("default"), 3}, {"wide", w.Maker("wide"), -1}};
    w.view.Initialize(pools);
    ASSERT_EQ(w.created.size(), 3u);
    for (auto* c : w.created) EXPECT_FALSE(c->figment().activeSelf());
    TestCell* lastPreloaded = w.created.back();
    auto list = std::make_shared<ScrollItemList>();
    list->push_back(std::make_shared<SizedItem>(0, vessa::Vector2(300, 80)));
    list->push_back(std::make_shared<SizedItem>(1, vessa::Vector2(300, 120), "wide"));
    w.view.UpdateData(list);
    EXPECT_EQ(lastPreloaded->index, 0);  // the last one created is handed out first
    // The three preloaded cells plus one wide cell made on demand; the spare default cells do not
    // serve the other pool.
    EXPECT_EQ(w.created.size(), 4u);
    EXPECT_EQ(w.created.back()->pool, "wide");
    EXPECT_EQ(w.created.back()->index, 1);
    // Each item's own height counts: the first ends at 80, and the second adds 120 to reach 200.
    EXPECT_EQ(w.view.PositionInfos[1].ContentPositionRange, vessa::Vector2(80, 200));
    list->push_back(std::make_shared<SizedItem>(2, vessa::Vector2(300, 10), "nowhere"));
    try {
        w.view.UpdateData(list);
        ADD_FAILURE();
    } catch (const UIException& e) {
        EXPECT_STREQ(e.what(), "未绑定池：nowhere");
    }
}

TEST(UIScrollView, ItemScriptsServeAsCellsThroughTheBindingTable) {
    TestUI::UIWorld ui;
    UIManger::LoadPackage(vessa::Assets::LoadNow<UIPackage>("TestPanels_UIPackage"));
    auto& canvas = vessa::testing::CreateCanvas();
    auto& root = vessa::testing::CreateUIObject("Tasks", canvas.transform(), {300, 250});
    auto& scroller = root.AddComponent<Scroller>();
    scroller.viewport = &vessa::RectTransform::Ensure(root);
    auto& view = root.AddComponent<UIScrollRect>();
    view._cellContainer = &vessa::RectTransform::Ensure(root);
    view.FixScroller();
    // Initializing by type takes no maker function, and the default pool is named after the class
    // instead of "default".
    view.Initialize<TestUI::ItemScript>();
    EXPECT_EQ(view.DefaultCellName, "ItemScript");
    view.UpdateData(Items(6));
    auto items = root.GetComponentsInChildren<TestUI::ItemScript>();
    // Three cells touch the viewport of 250, and one extra follows. The container is the root
    // itself, so a search from the root finds them.
    EXPECT_EQ(items.size(), 4u);
    for (auto* item : items) EXPECT_NE(item->ViewObject(), nullptr);
}

TEST(UIGridView, FlexibleGroupsFillTheRoomAcross) {
    ViewWorld<UIGridView> w({300, 400});
    // Left and right padding leave 280 across. Two cells with a gap take 100 + 10 + 100 = 210 and
    // a third would need 320, so a group holds two. Along the scroll direction each group starts
    // 100 + 20 = 120 after the last.
    w.view.Padding = {10, 10, 0, 0};
    w.view.Spacing = {10, 20};
    w.Init();
    w.view.UpdateData(Items(5));
    // A live reference into the view: each UpdateData below changes what it shows.
    auto& g = w.view.Groups();
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0].BeginDataIndex, 0);
    EXPECT_EQ(g[0].EndDataIndex, 1);
    EXPECT_EQ(g[1].ContentPositionRange, vessa::Vector2(120, 220));
    EXPECT_EQ(g[2].BeginDataIndex, 4);
    EXPECT_EQ(g[2].ContentPositionRange, vessa::Vector2(240, 340));
    std::vector<vessa::Vector3> expected{{10, 0, 0}, {120, 0, 0}, {10, -120, 0}, {120, -120, 0}, {10, -240, 0}};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(w.view.PositionInfos[i].LocalPosition, expected[i]) << i;
    // A first item wider than the room stands alone; the narrow ones after it fill groups normally.
    auto list = std::make_shared<ScrollItemList>();
    // 400 is wider than the 280 available, so the item cannot share a group, and it must not leave
    // an empty group before it either.
    list->push_back(std::make_shared<SizedItem>(0, vessa::Vector2(400, 50)));
    for (int i = 1; i <= 3; ++i) list->push_back(std::make_shared<SizedItem>(i, vessa::Vector2(100, 100)));
    w.view.UpdateData(list);
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0].EndDataIndex, 0);
    EXPECT_EQ(g[1].BeginDataIndex, 1);
    EXPECT_EQ(g[1].EndDataIndex, 2);
    EXPECT_EQ(g[2].BeginDataIndex, 3);
    // Everything fits across: one group.
    w.view.Padding = {0, 0, 0, 0};
    w.view.UpdateData(Items(2));
    EXPECT_EQ(g.size(), 1u);
}

TEST(UIGridView, FixedGroupsAndTheirCount) {
    ViewWorld<UIGridView> w({300, 400});
    w.view.Constraint = GridViewConstraintMode::Fixed;
    w.Init();
    auto list = Items(7);
    (*list)[4] = std::make_shared<SizedItem>(4, vessa::Vector2(100, 180));
    w.view.UpdateData(list);
    auto& g = w.view.Groups();
    // FixedCount is left at its default, and seven items in groups of three make 3 + 3 + 1.
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[1].BeginDataIndex, 3);
    EXPECT_EQ(g[1].EndDataIndex, 5);
    EXPECT_EQ(g[1].ContentPositionRange, vessa::Vector2(100, 280));  // the tallest cell sets the end
    EXPECT_EQ(g[2].BeginDataIndex, 6);
    // A count below 1 would give groups without cells. The view logs one error and sets the field
    // itself to 1, so four items make four groups.
    w.view.FixedCount = 0;
    w.view.UpdateData(Items(4));
    EXPECT_EQ(w.world.logs().Count(vessa::LogLevel::Error), 1u);
    EXPECT_TRUE(w.world.logs().Contains("FixedCount 需要 >=1"));
    EXPECT_EQ(w.view.FixedCount, 1);
    EXPECT_EQ(g.size(), 4u);
}

TEST(UIGridView, DrawsTheVisibleRowsPlusOneAndSnapsToACell) {
    ViewWorld<UIGridView> w({300, 200});
    w.view.Spacing = {0, 20};
    w.view.Constraint = GridViewConstraintMode::Fixed;
    w.view.FixedCount = 2;
    w.Init();
    // The content is 5 * 100 + 4 * 20 = 580 long, so the range ends at 580 - 200 = 380.
    w.view.UpdateData(Items(10));  // five rows of 100 with 20 between
    EXPECT_EQ(w.Shown(), w.Range(0, 5));  // rows 0 and 1 visible, row 2 the extra one
    w.scroller.JumpToScrollPosition(380);  // the range's end: from the row before the visible ones
    EXPECT_EQ(w.Shown(), w.Range(4, 9));
    // The viewport centre is at 130 + 100 = 230, in the gap between the rows. Their centres, 170
    // and 290, are both 60 away.
    SnapResult r = w.view.CalculateSnapPosition(130);
    EXPECT_EQ(r.SnapIndex, 2);  // rows 1 and 2 tie around 230: the lower cell wins, 170 - 100
    EXPECT_FLOAT_EQ(r.SnapPos, 70.f);
    // Cell 2 opens row 1, which starts at 120. Anchor 0 takes that start, and alignment 1 puts it
    // at the end of the viewport of 200, giving -80, which this function does not limit to the
    // range.
    EXPECT_FLOAT_EQ(w.view.CalculateScrollPositionFromIndex(2, 5.f, 0.f), 120.f - 200.f);  // alignment clamped to 1
    w.view.JumpTo(9);
    EXPECT_EQ(w.scroller.Position(), w.view.ScrollRange.y);
}

TEST(UIScrollRectLoop, PagesRepeatInBothDirections) {
    ViewWorld<UIScrollRectLoop> w({300, 250});
    w.view.Spacing = 10;
    w.Init();
    w.view.UpdateData(Items(3));
    // A page includes the gap after its last cell, 3 * (100 + 10), so the next page starts with
    // the same spacing.
    EXPECT_EQ(w.view.PageSize(), 330.f);
    // Render indices continue below zero: -1 is the last item of the page before. Plain C++
    // division and remainder would give 0 and -1 here, so the view has to round downwards.
    EXPECT_EQ(w.view.GetDataIndexByRenderIndex(-1), 2);
    EXPECT_EQ(w.view.GetPageIndexByRenderIndex(-1), -1);
    EXPECT_EQ(w.view.CalculateContentRange(-1), vessa::Vector2(-110, 0));  // the range includes the spacing
    // The last argument picks a point on the cell from 0, its start, to 1, its end. The end is -10
    // and not 0, because the spacing belongs to the range but not to the cell.
    EXPECT_FLOAT_EQ(w.view.CalculateCellContentPosition(-1, 0), -110.f);
    EXPECT_FLOAT_EQ(w.view.CalculateCellContentPosition(-1, 1), -10.f);
    EXPECT_FLOAT_EQ(w.view.CalculateCellContentPosition(3, 0), 330.f);
    EXPECT_FLOAT_EQ(w.view.CalculateCellContentPosition(3, 1), 430.f);
    EXPECT_EQ(w.Shown(), (std::vector<int>{0, 1, 2}));
    w.scroller.JumpToScrollPosition(-150);  // wrapped back: items 1 and 2 of page -1, then item 0
    std::vector<int> shown = w.Shown();
    // A set, because on an endless view two cells may show the same item at once.
    std::set<int> items(shown.begin(), shown.end());
    EXPECT_EQ(items, (std::set<int>{0, 1, 2}));
    // The scroller's range is practically unbounded, so jumps are not cut off at an edge as they
    // are in the plain list.
    EXPECT_EQ(w.scroller.scrollRange.x, -FLT_MAX);
    w.scroller.JumpToScrollPosition(100000);  // far out, still drawn
    EXPECT_FALSE(w.Shown().empty());
    // Scroll-to brings the nearest copy of an item to the snap point, here on the next page.
    w.scroller.JumpToScrollPosition(600);
    w.view.JumpTo(0);
    // The viewport centre starts at 725. Copies of item 0 have their centres at 380, 710 and 1040,
    // and 710, the one that starts at 660, is the nearest, so the position ends at 585.
    EXPECT_FLOAT_EQ(w.scroller.Position() + 125.f, 660.f + 50.f);
    SnapResult r = w.view.CalculateSnapPosition(w.scroller.Position() + 20.f);
    EXPECT_EQ(r.DataIndex, 0);
    // The view is endless but its items are not: the index is still checked against the three
    // items.
    EXPECT_THROW(w.view.JumpTo(3), UIException);
}

TEST(UIScrollRectLoop, FewItemsStillCoverTheViewport) {
    ViewWorld<UIScrollRectLoop> w({300, 200});
    w.Init();
    w.view.UpdateData(Items(3));
    EXPECT_EQ(w.Shown(), (std::vector<int>{0, 1, 2}));
}

TEST(UIGridViewLoop, GroupsWrapPageAfterPage) {
    ViewWorld<UIGridViewLoop> w({300, 250});
    w.view.Constraint = GridViewConstraintMode::Fixed;
    w.view.FixedCount = 2;
    w.Init();
    w.view.UpdateData(Items(4));  // two rows of two, 100 each
    EXPECT_EQ(w.view.PageSize(), 200.f);
    EXPECT_EQ(w.view.GetGroupIndexByGroupRenderIndex(-1), 1);
    // Group -1 is row 1 of the page before, so it holds the render indices -2 and -1, which are
    // items 2 and 3.
    EXPECT_EQ(w.view.GetCellRenderIndexRangeByGroupRenderIndex(-1), vessa::Vector2(-2, -1));
    EXPECT_EQ(w.view.GetDataIndexByCellRenderIndex(-1), 3);
    EXPECT_EQ(w.Shown(), (std::vector<int>{0, 1, 2, 3}));
    w.scroller.JumpToScrollPosition(-100);  // row 1 of page -1 above row 0
    std::vector<int> shown = w.Shown();
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3}));
    for (auto* c : w.created)
        if (c->figment().activeSelf() && c->index >= 2) {
            // Items 2 and 3 are drawn here from page -1, so their render index is the item index
            // minus the four items of a page: 2 becomes -2.
            EXPECT_FLOAT_EQ(c->transform().localPosition().y, w.view.CalculatePosition(-100, c->index - 4).y);
        }
    SnapResult r = w.view.CalculateSnapPosition(-100);
    EXPECT_GE(r.DataIndex, 0);
    w.view.JumpTo(2);
    // Row 1 has its centre at 150. Taking the remainder by the page length of 200 accepts
    // whichever copy the view chose.
    EXPECT_FLOAT_EQ(std::fmod(w.scroller.Position() + 125.f - 150.f, 200.f), 0.f);
}

// Each view binds the shared scroll-view fields (declared once, on the base) before its own, and a
// template sets them through the view's registered name.
TEST(UIScrollView, EveryViewBindsTheSharedFieldsFirstAndReadsThem) {
    vessa::testing::World world;
    // The order counts: the comparison at the end expects these names first and in this sequence,
    // so moving a bound field on the base changes the result.
    const std::vector<std::string> shared = {"_cellContainer", "_scroller", "SnapAlignment", "SnapAnchor", "CellPrefabs",
                                             "CellSize"};
    struct Case {
        const char* type;
        std::vector<std::string> own;
    };
    const Case cases[] = {
        {"BrindleUI.UIScrollRect", {"Padding", "Spacing"}},
        {"BrindleUI.UIScrollRectLoop", {"Spacing", "HeadOffset"}},
        {"BrindleUI.UIGridView", {"Padding", "Spacing", "Constraint", "FixedCount"}},
        {"BrindleUI.UIGridViewLoop", {"Spacing", "HeadOffset", "Constraint", "FixedCount"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Looks the type up by its registered full name and creates it through the registry,
        // without naming the C++ class.
        const vessa::reflect::TypeInfo* info = vessa::reflect::Registry::Get().FindFull(c.type);
        ASSERT_TRUE(info && info->create && info->readJson);
        std::unique_ptr<vessa::reflect::Dynamic> obj(info->create());
        // "snapalignment" in lower case shows that field names are matched without regard to case.
        // HeadOffset exists only on the endless views, so the other two have to pass over a name
        // they do not know.
        auto v = vessa::json::Parse(R"({"snapalignment": 0.25, "SnapAnchor": 1, "CellSize": [40, 30], "HeadOffset": 7})");
        info->readJson(obj.get(), &v, nullptr);
        auto* view = dynamic_cast<UIScrollView*>(obj.get());
        ASSERT_NE(view, nullptr);
        EXPECT_FLOAT_EQ(view->SnapAlignment, 0.25f);
        EXPECT_FLOAT_EQ(view->SnapAnchor, 1.f);
        EXPECT_EQ(view->CellSize, vessa::Vector2(40, 30));

        std::vector<std::string> written;
        // Written out and parsed again so the keys can be read in the order the view binds them.
        const auto json = vessa::json::Parse(vessa::json::ToJson(*obj));
        for (auto it = json.begin(); it != json.end(); ++it) written.push_back(it.key());
        std::vector<std::string> expected = shared;
        expected.insert(expected.end(), c.own.begin(), c.own.end());
        EXPECT_EQ(written, expected);
    }
}
