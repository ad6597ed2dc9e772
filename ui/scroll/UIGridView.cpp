/*
 * Lays out grid cells in groups (rows or columns), then uses the group positions to decide which
 * cells to render, where to place them and where to snap or scroll. A rebuild must come first:
 * RebuildCellPositionInfo fills the groups, and content length, visibility and snapping all read
 * them. Each UpdateView searches for a start group, extends it to the end of the viewport and
 * passes the resulting cell index range to RunCellPass. The endless variant does the same with
 * render indices, splitting each into a page and an index within that page, and shifts positions
 * by whole page sizes.
 */
#include "ui/scroll/UIGridView.h"
#include "engine/core/ComponentRegistration.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "ui/scroll/RectOffsetFields.h"

namespace BrindleUI {

namespace {
std::string IndexError(size_t length, int index) {
    return "超出元素索引范围！当前length：" + std::to_string(length) + " index:" + std::to_string(index);
}
// Both ends are inclusive. The maximum starts at 0, so an empty range gives 0.
float MaxOf(const std::vector<ScrollCellInfo>& cells, int first, int last, bool width) {
    float m = 0;
    for (int i = first; i <= last; ++i) m = std::max(m, width ? cells[static_cast<size_t>(i)].CellSize.x : cells[static_cast<size_t>(i)].CellSize.y);
    return m;
}
// Corrects a fixed count below 1, once per rebuild that sees it.
void FixCount(int32_t& count) {
    // Works on a reference to the component's own field, so the corrected 1 stays and the next
    // rebuild does not log again.
    if (count < 1) {
        vessa::Debug::LogError("FixedCount 需要 >=1");
        count = 1;
    }
}
}  // namespace

// ---- UIGridView ---------------------------------------------------------------------------

std::vector<ScrollCellGroup> UIGridView::RebuildGroupInfosFixed(int count) {
    bool h = IsHorizontal();
    // The leading padding is part of the group positions from here on, which is why
    // RebuildContentLength adds just the trailing one.
    return layout::GroupsFixed(CellInfos, h, count, static_cast<float>(h ? Padding.left : Padding.top), MainSpacing());
}

std::vector<ScrollCellGroup> UIGridView::RebuildGroupInfosFlexible() {
    bool h = IsHorizontal();
    vessa::RectTransform* vp = ViewPort();
    // Without a viewport the cross size counts as 0 instead of dereferencing null.
    float cross = vp ? (h ? vp->rect().height : vp->rect().width) : 0.f;
    // Space left for cells across the scroll axis: a vertical grid in a viewport 500 wide with
    // side paddings of 10 and 10 has 480.
    float room = cross - static_cast<float>(h ? Padding.top + Padding.bottom : Padding.left + Padding.right);
    return layout::GroupsFlexible(CellInfos, h, room, static_cast<float>(h ? Padding.left : Padding.top), MainSpacing(),
                                  CrossSpacing());
}

std::vector<ScrollCellPositionInfo> UIGridView::RebuildCellPositionInfo() {
    // Cleared before anything can return or throw, so empty data or an unknown constraint leaves
    // no groups from the previous layout. Other methods test for an empty list before searching
    // it.
    _groups.clear();
    if (DataCount() == 0) return {};
    // Runs before the mode is looked at, so a bad count is corrected in flexible mode as well.
    FixCount(FixedCount);
    if (Constraint == GridViewConstraintMode::Fixed) _groups = RebuildGroupInfosFixed(FixedCount);
    else if (Constraint == GridViewConstraintMode::Flexible) _groups = RebuildGroupInfosFlexible();
    else throw UIException("未处理的类型：" + std::to_string(static_cast<int>(Constraint)));
    bool h = IsHorizontal();
    return layout::GroupCellPositions(CellInfos, _groups, h, static_cast<float>(h ? Padding.top : Padding.left), CrossSpacing());
}

float UIGridView::RebuildContentLength() {
    if (DataCount() == 0 || _groups.empty()) return 0;
    // The last group ends furthest along the scroll axis, so its end plus the trailing padding is
    // the whole length: 980 + 20 = 1000.
    return _groups.back().ContentPositionRange.y + static_cast<float>(IsHorizontal() ? Padding.right : Padding.bottom);
}

vessa::Vector2 UIGridView::RebuildScrollRange(float contentLength) {
    if (DataCount() == 0) return {0, 0};
    // Content of 1000 in a viewport of 400 scrolls from 0 to 600. Content shorter than the
    // viewport would give a negative end, so it becomes 0 and the range has a single position.
    return {0, std::max(contentLength - ViewportSize(), 0.f)};
}

vessa::Vector2 UIGridView::CalculateGroupContentRange(float start, int cellStartIndex, int cellEndIndex) const {
    return layout::GroupContentRange(CellInfos, IsHorizontal(), start, cellStartIndex, cellEndIndex);
}
float UIGridView::CalculateCellMaxWidth(int startIndex, int endIndex) const { return MaxOf(CellInfos, startIndex, endIndex, true); }
float UIGridView::CalculateCellMaxHeight(int startIndex, int endIndex) const { return MaxOf(CellInfos, startIndex, endIndex, false); }

// The span from the first group to the last, open at the ends of the grid: group 0 reaches down to
// kLowest and the last group up to kHighest, so positions inside the padding still belong to a
// group. The spacing after the end group counts as part of it, which leaves no gaps between
// groups.
bool UIGridView::IsContainsGroupContentPositionRange(float contentPos, int groupStartIndex, int groupEndIndex) const {
    int last = static_cast<int>(_groups.size()) - 1;
    float lo = groupStartIndex == 0 ? layout::kLowest : _groups[static_cast<size_t>(groupStartIndex)].ContentPositionRange.x;
    float hi = groupEndIndex == last ? layout::kHighest
                                     : _groups[static_cast<size_t>(groupEndIndex)].ContentPositionRange.y + MainSpacing();
    return lo <= contentPos && contentPos <= hi;
}

float UIGridView::ClampScrollPosition(float scrollPos) const { return vessa::Mathf::Clamp(scrollPos, ScrollRange.x, ScrollRange.y); }

// Binary search over the groups, which must be in ascending position order. Returns -1 when there
// is nothing to search.
int UIGridView::CalculateStartIndex(float scrollPosition) {
    if (DataCount() == 0 || _groups.empty()) return -1;
    float p = ClampScrollPosition(scrollPosition);
    int lo = 0, hi = static_cast<int>(_groups.size()) - 1;
    // The position stays within groups lo to hi throughout. The loop ends with two neighbours, or
    // at once when there are one or two groups.
    while (hi - lo > 1) {
        int mid = (lo + hi) / 2;
        if (IsContainsGroupContentPositionRange(p, lo, mid)) hi = mid;
        else lo = mid;
    }
    // The lower neighbour is returned, so the result is usually the group before the one holding
    // the position. With four groups of 100 and no spacing, 250 lies in group 2 and the result is
    // 1; for 50 it is 0.
    return lo;
}

void UIGridView::UpdateView(float scrollPosition, bool) {
    if (DataCount() == 0 || _groups.empty()) return;
    int groupCount = static_cast<int>(_groups.size());
    int s = CalculateStartIndex(scrollPosition);
    // Uses the unclamped position, so the visible end follows the view when it is pulled past an
    // edge, while the start index comes from the clamped one.
    float visibleEnd = scrollPosition + ViewportSize();
    int b = std::max(s - 1, 0);
    // Advances b to the last group that begins at or before the visible end. Groups ascend, so the
    // loop can stop at the first one beyond it.
    for (int g = std::max(s - 1, 0); g < groupCount && _groups[static_cast<size_t>(g)].ContentPositionRange.x <= visibleEnd; ++g) b = g;
    // One more group is rendered past the last visible one, limited to the groups that exist.
    int last = std::min(b + EXPAND_RENDERER_CELL_COUNT, groupCount - 1);
    // Cells do not repeat in this grid, so the render index is the data index and the mapping is
    // the identity.
    RunCellPass(scrollPosition, _groups[static_cast<size_t>(s)].BeginDataIndex, _groups[static_cast<size_t>(last)].EndDataIndex,
                _renderIndex, [](int i) { return i; }, [this](float p, int i) { return CalculatePosition(p, i); });
}

// Interpolates inside the cell's range along the scroll axis: anchor 0 is its start, 1 its end,
// and 0.25 in a range of 200 to 300 gives 225. Anchors outside 0 to 1 are clamped.
float UIGridView::CalculateContentPosition(const ScrollCellPositionInfo& info, float anchor) {
    auto r = info.ContentPositionRange;
    return r.x + (r.y - r.x) * vessa::Mathf::Clamp01(anchor);
}
float UIGridView::CalculateContentPosition(const ScrollCellGroup& group, float anchor) {
    auto r = group.ContentPositionRange;
    return r.x + (r.y - r.x) * vessa::Mathf::Clamp01(anchor);
}

int UIGridView::CalculateSnapNearestGroup(float scrollPosition, float alignment, float anchor) {
    float target = ClampScrollPosition(scrollPosition) + ViewportSize() * vessa::Mathf::Clamp01(alignment);
    int s = CalculateStartIndex(target);
    int last = static_cast<int>(_groups.size()) - 1;
    int best = -1;
    float bestDist = 0;
    for (int g = std::max(s - 1, 0); g <= std::min(s + 1, last); ++g) {
        float d = std::fabs(CalculateContentPosition(_groups[static_cast<size_t>(g)], anchor) - target);
        if (best < 0 || d < bestDist) {
            best = g;
            bestDist = d;
        }
    }
    return best;
}

// Needs at least one group, since the group list is indexed without a check; CalculateSnapPosition
// returns early when there is none.
int UIGridView::CalculateSnapNearestCell(float scrollPosition, float alignment, float anchor) {
    float p = ClampScrollPosition(scrollPosition);
    float target = p + ViewportSize() * vessa::Mathf::Clamp01(alignment);
    int g = CalculateSnapNearestGroup(p, alignment, anchor);
    int last = static_cast<int>(_groups.size()) - 1;
    // Takes in the cells of the groups on both sides, because with mixed cell sizes a neighbouring
    // group can hold a cell that lies closer than those of the chosen group.
    int from = _groups[static_cast<size_t>(std::max(g - 1, 0))].BeginDataIndex;
    int to = _groups[static_cast<size_t>(std::min(g + 1, last))].EndDataIndex;
    int best = -1;
    float bestDist = 0;
    for (int i = from; i <= to; ++i) {
        float d = std::fabs(CalculateContentPosition(PositionInfos[static_cast<size_t>(i)], anchor) - target);
        if (best < 0 || d < bestDist) {
            best = i;
            bestDist = d;
        }
    }
    return best;
}

SnapResult UIGridView::CalculateSnapPosition(float scrollPosition) {
    if (DataCount() == 0 || _groups.empty()) return SnapResult(0, -1, -1);
    int cell = CalculateSnapNearestCell(scrollPosition, SnapAlignment, SnapAnchor);
    float pos = CalculateContentPosition(PositionInfos[static_cast<size_t>(cell)], SnapAnchor) -
                ViewportSize() * vessa::Mathf::Clamp01(SnapAlignment);
    return SnapResult(pos, cell, cell);
}

// Throws for an index outside the laid-out cells, which includes every index before the first
// rebuild. The result is not clamped: a first cell centred at 50 in a viewport of 400, both
// factors 0.5, gives 50 - 200 = -150. ScrollTo and JumpTo therefore clamp it themselves.
float UIGridView::CalculateScrollPositionFromIndex(int index, float alignment, float anchor) const {
    if (index < 0 || index >= static_cast<int>(PositionInfos.size())) throw UIException(IndexError(PositionInfos.size(), index));
    return CalculateContentPosition(PositionInfos[static_cast<size_t>(index)], anchor) - ViewportSize() * vessa::Mathf::Clamp01(alignment);
}

vessa::Vector3 UIGridView::CalculatePosition(float scrollPosition, int dataIndex) const {
    vessa::Vector3 local = PositionInfos[static_cast<size_t>(dataIndex)].LocalPosition;
    // Distance scrolled from the start of the range. Horizontal cells move left by it; vertical
    // cells move up, which is a larger y.
    float moved = scrollPosition - ScrollRange.x;
    if (IsHorizontal()) local.x -= moved;
    else local.y += moved;
    return CalculateCellLocalPosition(local);
}

// The target is computed before the movement is requested, so a bad index throws without starting
// a scroll.
void UIGridView::ScrollTo(int index, float duration, float alignment, float anchor, EaseType easing, std::function<void()> onComplete) {
    ScrollToPosition(ClampScrollPosition(CalculateScrollPositionFromIndex(index, alignment, anchor)), duration, easing,
                     std::move(onComplete));
}
void UIGridView::JumpTo(int index, float alignment, float anchor) {
    Scroller().SetPosition(ClampScrollPosition(CalculateScrollPositionFromIndex(index, alignment, anchor)));
}

// ---- UIGridViewLoop -----------------------------------------------------------------------

std::vector<ScrollCellGroup> UIGridViewLoop::RebuildGroupInfosFixed(int count) {
    // Groups start at 0 with no leading padding, because the layout is repeated and padding would
    // reappear in every page.
    return layout::GroupsFixed(CellInfos, IsHorizontal(), count, 0, MainSpacing());
}

std::vector<ScrollCellGroup> UIGridViewLoop::RebuildGroupInfosFlexible() {
    bool h = IsHorizontal();
    vessa::RectTransform* vp = ViewPort();
    float cross = vp ? (h ? vp->rect().height : vp->rect().width) : 0.f;
    // HeadOffset takes room across the scroll axis, not along it. RebuildCellPositionInfo passes
    // the same offset when it places the cells, so both have to change together.
    return layout::GroupsFlexible(CellInfos, h, cross - HeadOffset, 0, MainSpacing(), CrossSpacing());
}

std::vector<ScrollCellPositionInfo> UIGridViewLoop::RebuildCellPositionInfo() {
    // A page size of 0 marks the layout as unusable. Setting it first means that empty data or an
    // exception below leaves the view drawing nothing rather than paging by an old size.
    pageSize_ = 0;
    if (DataCount() == 0) {
        groups_.clear();
        return {};
    }
    FixCount(FixedCount);
    if (Constraint == GridViewConstraintMode::Fixed) groups_ = RebuildGroupInfosFixed(FixedCount);
    else if (Constraint == GridViewConstraintMode::Flexible) groups_ = RebuildGroupInfosFlexible();
    else throw UIException("未处理的类型：" + std::to_string(static_cast<int>(Constraint)));
    auto infos = layout::GroupCellPositions(CellInfos, groups_, IsHorizontal(), HeadOffset, CrossSpacing());
    // The trailing spacing keeps the gap between the last group and the next page's first group
    // equal to the others. Groups at 0 to 100 and 110 to 210 with spacing 10 make a page of 220,
    // so the next copy starts at 220.
    pageSize_ = groups_.back().ContentPositionRange.y + MainSpacing();
    return infos;
}

// There is no real end to measure; the scroll range below ignores the length it is given.
float UIGridViewLoop::RebuildContentLength() { return layout::kHighest; }
vessa::Vector2 UIGridViewLoop::RebuildScrollRange(float) { return {layout::kLowest, layout::kHighest}; }

vessa::Vector2 UIGridViewLoop::CalculateGroupContentRange(float start, int cellStartIndex, int cellEndIndex) const {
    return layout::GroupContentRange(CellInfos, IsHorizontal(), start, cellStartIndex, cellEndIndex);
}
float UIGridViewLoop::CalculateCellMaxWidth(int startIndex, int endIndex) const { return MaxOf(CellInfos, startIndex, endIndex, true); }
float UIGridViewLoop::CalculateCellMaxHeight(int startIndex, int endIndex) const { return MaxOf(CellInfos, startIndex, endIndex, false); }

// Inclusive first and last group render index of a page: with 3 groups, page 2 covers 6 to 8 and
// page -1 covers -3 to -1.
vessa::Vector2 UIGridViewLoop::GetGroupRenderIndexRangeByPageIndex(int pageIndex) const {
    int g = GroupCount();
    return {static_cast<float>(pageIndex * g), static_cast<float>(pageIndex * g + g - 1)};
}

// Example with 3 groups and 7 cells: group render index 4 is group 1 of page 1. If that group
// holds cells 3 to 5, the result is 10 to 12.
vessa::Vector2 UIGridViewLoop::GetCellRenderIndexRangeByGroupRenderIndex(int groupRenderIndex) const {
    const ScrollCellGroup& group = groups_[static_cast<size_t>(GetGroupIndexByGroupRenderIndex(groupRenderIndex))];
    int base = GetPageIndexByGroupRenderIndex(groupRenderIndex) * DataCount();
    return {static_cast<float>(group.BeginDataIndex + base), static_cast<float>(group.EndDataIndex + base)};
}

// The spacing after the group is included, so consecutive ranges touch and a position inside a gap
// still belongs to the group before it.
vessa::Vector2 UIGridViewLoop::CalculateRendererContentRange(const ScrollCellGroup& group, int pageIndex) const {
    float base = pageSize_ * static_cast<float>(pageIndex);
    return {base + group.ContentPositionRange.x, base + group.ContentPositionRange.y + MainSpacing()};
}

vessa::Vector2 UIGridViewLoop::CalculateRendererContentRangeByGroupRenderIndex(int groupRenderIndex) const {
    return CalculateRendererContentRange(groups_[static_cast<size_t>(GetGroupIndexByGroupRenderIndex(groupRenderIndex))],
                                         GetPageIndexByGroupRenderIndex(groupRenderIndex));
}

// Binary search over three pages of group render indices around the position; the result can be
// negative. Returns -1 when there is no layout, but -1 is also a valid render index, so callers
// test for an empty layout themselves.
int UIGridViewLoop::CalculateStartIndex(float scrollPosition) {
    if (DataCount() == 0 || groups_.empty() || pageSize_ <= 0) return -1;
    int g = GroupCount();
    int page = static_cast<int>(scrollPosition / pageSize_);
    // The cast above rounds toward zero, so -50 with pages of 300 gives page 0 instead of -1.
    // Starting one page earlier keeps the right group inside the search.
    int lo = (page - 1) * g;
    int hi = (page + 1) * g + g - 1;
    while (hi - lo > 1) {
        // Also works for negative indices: with at least two steps between lo and hi, the rounded
        // middle is strictly between them, so every round shrinks the interval.
        int mid = (lo + hi) / 2;
        if (CalculateRendererContentRangeByGroupRenderIndex(lo).x <= scrollPosition &&
            scrollPosition <= CalculateRendererContentRangeByGroupRenderIndex(mid).y)
            hi = mid;
        else
            lo = mid;
    }
    // May be the group before the one at the position. With 3 groups of 100 and no spacing, -50
    // gives -2, although group -1 spans -100 to 0.
    return lo;
}

void UIGridViewLoop::UpdateView(float scrollPosition, bool) {
    if (DataCount() == 0 || groups_.empty() || pageSize_ <= 0) return;
    int g = GroupCount();
    int first = CalculateStartIndex(scrollPosition);
    // Start at the first group that reaches into the viewport (the search may stop before it).
    while (CalculateRendererContentRangeByGroupRenderIndex(first).y <= scrollPosition) ++first;
    float visibleEnd = scrollPosition + ViewportSize();
    // The loop below stops after one page's worth of groups. A viewport longer than a page
    // therefore shows each group once, and no data index appears twice in the same pass.
    int last = first;
    while (last + 1 <= first + g - 1 && CalculateRendererContentRangeByGroupRenderIndex(last + 1).x <= visibleEnd) ++last;
    // The ranges travel as floats, which hold whole numbers exactly up to 16777216.
    int from = static_cast<int>(GetCellRenderIndexRangeByGroupRenderIndex(first).x);
    int to = static_cast<int>(GetCellRenderIndexRangeByGroupRenderIndex(last).y);
    RunCellPass(scrollPosition, from, to, _renderIndex, [this](int r) { return GetDataIndexByCellRenderIndex(r); },
                [this](float p, int r) { return CalculatePosition(p, r); });
}

float UIGridViewLoop::CalculateCellContentPosition(int cellRenderIndex, float anchor) const {
    const ScrollCellPositionInfo& info = PositionInfos[static_cast<size_t>(GetDataIndexByCellRenderIndex(cellRenderIndex))];
    // Page start plus the cell's start within the page: with pages of 300, a cell at 100 to 160 in
    // page 2 starts at 700, and anchor 0.5 gives 730.
    float start = pageSize_ * static_cast<float>(GetPageIndexByCellRenderIndex(cellRenderIndex)) + info.ContentPositionRange.x;
    return start + (info.ContentPositionRange.y - info.ContentPositionRange.x) * vessa::Mathf::Clamp01(anchor);
}

vessa::Vector3 UIGridViewLoop::CalculatePosition(float scrollPosition, int cellRenderIndex) const {
    vessa::Vector3 local = PositionInfos[static_cast<size_t>(GetDataIndexByCellRenderIndex(cellRenderIndex))].LocalPosition;
    // Offset of the cell's page from the current scroll position. With pages of 300, page 1 at
    // scroll position 250 gives 50, so its cells sit 50 further right, or 50 lower in a vertical
    // view.
    float moved = pageSize_ * static_cast<float>(GetPageIndexByCellRenderIndex(cellRenderIndex)) - scrollPosition;
    if (IsHorizontal()) local.x += moved;
    else local.y -= moved;
    return CalculateCellLocalPosition(local);
}

SnapResult UIGridViewLoop::CalculateSnapPosition(float scrollPosition) {
    if (DataCount() == 0 || groups_.empty() || pageSize_ <= 0) return SnapResult(0, -1, -1);
    float target = scrollPosition + ViewportSize() * vessa::Mathf::Clamp01(SnapAlignment);
    int s = CalculateStartIndex(target);
    // One group more on each side, because the start index can fall one group short of the target.
    // Going below the first group is fine here, as it leads into the previous page.
    int from = static_cast<int>(GetCellRenderIndexRangeByGroupRenderIndex(s - 1).x);
    int to = static_cast<int>(GetCellRenderIndexRangeByGroupRenderIndex(s + 1).y);
    auto [best, bestPos] = NearestCell(from, to, target, [&](int r) { return CalculateCellContentPosition(r, SnapAnchor); });
    // Moving by bestPos - target brings the chosen cell onto the snap point. The render index
    // tells which copy was chosen, the data index which cell it is.
    return SnapResult(scrollPosition + bestPos - target, best, GetDataIndexByCellRenderIndex(best));
}

float UIGridViewLoop::CalculateNearestScrollPositionFromIndex(int index, float, float anchor) const {
    int n = static_cast<int>(PositionInfos.size());
    if (index < 0 || index >= n) throw UIException(IndexError(PositionInfos.size(), index));
    // The live position, so the chosen copy depends on where the view is at the moment of the
    // call, even in the middle of a movement.
    float current = Scroller().Position();
    float target = current + ViewportSize() * vessa::Mathf::Clamp01(SnapAlignment);
    return NearestLoopScrollPosition(current, target, pageSize_, index, n,
                                     [&](int r) { return CalculateCellContentPosition(r, anchor); });
}

// Needs no clamping, unlike the bounded grid, because the scroll range has no practical end.
void UIGridViewLoop::ScrollTo(int index, float duration, float alignment, float anchor, EaseType easing,
                              std::function<void()> onComplete) {
    ScrollToPosition(CalculateNearestScrollPositionFromIndex(index, alignment, anchor), duration, easing, std::move(onComplete));
}
void UIGridViewLoop::JumpTo(int index, float alignment, float anchor) {
    Scroller().JumpToScrollPosition(CalculateNearestScrollPositionFromIndex(index, alignment, anchor));
}

int UIGridViewLoop::GetPageIndexByScrollPosition(float scrollPosition) const {
    if (DataCount() == 0 || pageSize_ <= 0) return 0;
    return static_cast<int>(scrollPosition / pageSize_);
}
// The same inclusive test that CalculateStartIndex uses to narrow its search, for group render
// indices in any page.
bool UIGridViewLoop::IsInRendererContentRangeByGroupRenderIndex(float contentPosition, int groupRenderBeginIndex,
                                                                int groupRenderEndIndex) const {
    return CalculateRendererContentRangeByGroupRenderIndex(groupRenderBeginIndex).x <= contentPosition &&
           contentPosition <= CalculateRendererContentRangeByGroupRenderIndex(groupRenderEndIndex).y;
}
// Compares with the layout of page 0, so the position must be relative to its page and the indices
// must lie between 0 and the group count minus one.
bool UIGridViewLoop::IsInGroupContentRange(float contentPosition, int startGroupIndex, int endGroupIndex) const {
    return groups_[static_cast<size_t>(startGroupIndex)].ContentPositionRange.x <= contentPosition &&
           contentPosition <= groups_[static_cast<size_t>(endGroupIndex)].ContentPositionRange.y + MainSpacing();
}

}  // namespace BrindleUI

// The lists name the authored settings. Groups and page size are left out because
// RebuildCellPositionInfo derives them again.
VESSA_COMPONENT_BASE(BrindleUI::UIGridView, BrindleUI::UIScrollView, "BrindleUI.UIGridView",
                     (Padding, Spacing, Constraint, FixedCount))
VESSA_COMPONENT_BASE(BrindleUI::UIGridViewLoop, BrindleUI::UIScrollView, "BrindleUI.UIGridViewLoop",
                     (Spacing, HeadOffset, Constraint, FixedCount))
