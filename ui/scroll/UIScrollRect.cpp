/*
 * Places the cells of a finite list and of an endlessly repeating one, and decides which are drawn
 * at a scroll position. The base class's Rebuild runs the Rebuild overrides in a fixed order,
 * which fill the positions and range the other methods read. On a position change UpdateView turns
 * CalculateStartIndex into a first and last index for RunCellPass, which asks CalculatePosition
 * where a cell goes. Snapping, ScrollTo and JumpTo work the other way, from a cell to a scroll
 * position. The looping view counts cells by a render index that runs on across pages, a page
 * being one pass through the data.
 */
#include "ui/scroll/UIScrollRect.h"
#include "engine/core/ComponentRegistration.h"

#include <cmath>

#include "ui/scroll/RectOffsetFields.h"

namespace BrindleUI {

namespace {
std::string IndexError(size_t length, int index) {
    return "超出元素索引范围！当前length：" + std::to_string(length) + " index:" + std::to_string(index);
}
}  // namespace

// ---- UIScrollRect -------------------------------------------------------------------------

std::vector<ScrollCellPositionInfo> UIScrollRect::RebuildCellPositionInfo() {
    // Starts at the leading padding and puts Spacing before each cell but the first. With top
    // padding 10, spacing 5 and two cells of 100 the ranges are 10 to 110 and 115 to 215.
    // CellInfos must already hold an entry for each item.
    std::vector<ScrollCellPositionInfo> infos;
    int n = DataCount();
    if (n == 0) return infos;
    bool h = IsHorizontal();
    float cursor = static_cast<float>(h ? Padding.left : Padding.top);
    for (int i = 0; i < n; ++i) {
        float start = cursor + (i > 0 ? Spacing : 0.f);
        float end = start + layout::MainSize(CellInfos[static_cast<size_t>(i)], h);
        ScrollCellPositionInfo info;
        info.ContentPositionRange = {start, end};
        // Content positions grow down the list while local y falls, so a vertical start is
        // negated.
        info.LocalPosition = h ? vessa::Vector3(start, -static_cast<float>(Padding.top), 0)
                               : vessa::Vector3(static_cast<float>(Padding.left), -start, 0);
        infos.push_back(info);
        cursor = end;
    }
    return infos;
}

// Sums both paddings, the cell sizes and n - 1 gaps: two cells of 100 with padding 10 at each end
// and spacing 5 give 20 + 200 + 5 = 225.
float UIScrollRect::RebuildContentLength() {
    int n = DataCount();
    if (n == 0) return 0;
    bool h = IsHorizontal();
    float length = static_cast<float>(h ? Padding.left + Padding.right : Padding.top + Padding.bottom);
    for (auto& c : CellInfos) length += layout::MainSize(c, h);
    return length + Spacing * static_cast<float>(n - 1);
}

// The farthest position puts the content's end at the viewport's end: 225 of content in a viewport
// of 100 scrolls from 0 to 125. Content shorter than the viewport gives 0 to 0.
vessa::Vector2 UIScrollRect::RebuildScrollRange(float contentLength) {
    if (DataCount() == 0) return {0, 0};
    return {0, std::max(contentLength - ViewportSize(), 0.f)};
}

// The first and last cells are open-ended, so positions beyond the list still fall in a range.
// Elsewhere the end takes in the gap after the cell. Neither index is checked, so both must be
// valid for PositionInfos.
vessa::Vector2 UIScrollRect::CalculateContentRange(int startIndex, int endIndex) const {
    int last = static_cast<int>(PositionInfos.size()) - 1;
    float x = startIndex == 0 ? layout::kLowest : PositionInfos[static_cast<size_t>(startIndex)].ContentPositionRange.x;
    float y = endIndex == last ? layout::kHighest : PositionInfos[static_cast<size_t>(endIndex)].ContentPositionRange.y + Spacing;
    return {x, y};
}

bool UIScrollRect::IsContainsContentPos(int startIndex, int endIndex, float contentPos) const {
    vessa::Vector2 r = CalculateContentRange(startIndex, endIndex);
    return r.x <= contentPos && contentPos <= r.y;
}

float UIScrollRect::ClampScrollPosition(float scrollPosition) const {
    return vessa::Mathf::Clamp(scrollPosition, ScrollRange.x, ScrollRange.y);
}

// Finds the last cell that ends before the position, normally one short of the first visible cell.
// With ranges 10 to 110, 115 to 215 and 220 to 320, position 150 gives 0 although cell 1 is in
// view. The result is -1 without cells and 0 when no cell ends before the position.
int UIScrollRect::CalculateStartIndex(float scrollPosition) {
    int n = static_cast<int>(PositionInfos.size());
    if (n == 0) return -1;
    if (scrollPosition < 0) return 0;
    int lo = 0, hi = n - 1;
    // Halving leaves at most three candidates for the scan below. The gap after mid counts as
    // mid's, so hi itself may end before the position and the scan has to include it.
    while (hi - lo > 2) {
        int mid = (lo + hi) / 2;
        if (IsContainsContentPos(lo, mid, scrollPosition)) hi = mid;
        else lo = mid;
    }
    for (int i = hi; i >= lo; --i)
        if (PositionInfos[static_cast<size_t>(i)].ContentPositionRange.y < scrollPosition) return i;
    return lo;
}

void UIScrollRect::UpdateView(float scrollPosition, bool) {
    int n = static_cast<int>(PositionInfos.size());
    if (n == 0 || DataCount() == 0) return;
    int s = CalculateStartIndex(scrollPosition);
    float visibleEnd = scrollPosition + ViewportSize();
    // One extra cell is kept on each side of the visible ones; the clamp drops it at the ends of
    // the list.
    int first = std::clamp(s - EXPAND_RENDERER_CELL_COUNT, 0, n - 1);
    int i = first;
    while (i < n - 1 && PositionInfos[static_cast<size_t>(i)].ContentPositionRange.y <= visibleEnd) ++i;
    // i is now the first cell ending past the viewport, or the list's last cell. With the ranges
    // 10 to 110, 115 to 215 and 220 to 320, position 150 and a viewport of 60, i stops at 1 and
    // last becomes 2.
    int last = std::clamp(i + EXPAND_RENDERER_CELL_COUNT, 0, n - 1);
    RunCellPass(scrollPosition, first, last, _renderIndex, [](int index) { return index; },
                [this](float p, int index) { return CalculatePosition(p, index); });
}

// Gives the scroll position that puts the cell's anchor point on the viewport's alignment point. A
// cell from 115 to 215 in a viewport of 300, with both at 0.5, gives 115 - 150 + 50 = 15. The
// result can lie outside ScrollRange, so ScrollTo and JumpTo clamp it.
float UIScrollRect::CalculateScrollPositionFromIndex(int index, float alignment, float anchor) const {
    if (index < 0 || index >= static_cast<int>(PositionInfos.size())) throw UIException(IndexError(PositionInfos.size(), index));
    vessa::Vector2 r = PositionInfos[static_cast<size_t>(index)].ContentPositionRange;
    return r.x - ViewportSize() * alignment + (r.y - r.x) * vessa::Mathf::Clamp01(anchor);
}

SnapResult UIScrollRect::CalculateSnapPosition(float scrollPosition) {
    int n = static_cast<int>(PositionInfos.size());
    if (n == 0) return SnapResult(0, -1, -1);
    float p = ClampScrollPosition(scrollPosition);
    int i = std::clamp(CalculateStartIndex(p) - 1, 0, n - 1);
    int best = i;
    float bestPos = CalculateScrollPositionFromIndex(i, SnapAlignment, SnapAnchor);
    float bestDist = std::fabs(bestPos - p);
    // Snap positions rise with the index, so the first cell that is no nearer ends the walk. On a
    // tie the earlier cell wins.
    for (int j = i + 1; j < n; ++j) {
        float pos = CalculateScrollPositionFromIndex(j, SnapAlignment, SnapAnchor);
        float dist = std::fabs(pos - p);
        if (!(dist < bestDist)) break;
        best = j;
        bestPos = pos;
        bestDist = dist;
    }
    return SnapResult(bestPos, best, best);
}

// Scrolling forward moves horizontal cells left and vertical cells up. A vertical cell starting at
// 115 has local y -115, which becomes 35 at scroll position 150, before the viewport offset is
// added.
vessa::Vector3 UIScrollRect::CalculatePosition(float scrollPosition, int cellIndex) const {
    vessa::Vector3 local = PositionInfos[static_cast<size_t>(cellIndex)].LocalPosition;
    float moved = scrollPosition - ScrollRange.x;
    if (IsHorizontal()) local.x -= moved;
    else local.y += moved;
    return CalculateCellLocalPosition(local);
}

void UIScrollRect::ScrollTo(int index, float duration, float alignment, float anchor, EaseType easing,
                            std::function<void()> onComplete) {
    ScrollToPosition(ClampScrollPosition(CalculateScrollPositionFromIndex(index, alignment, anchor)), duration, easing,
                     std::move(onComplete));
}

void UIScrollRect::JumpTo(int index, float alignment, float anchor) {
    Scroller().SetPosition(ClampScrollPosition(CalculateScrollPositionFromIndex(index, alignment, anchor)));
}

// ---- UIScrollRectLoop ---------------------------------------------------------------------

std::vector<ScrollCellPositionInfo> UIScrollRectLoop::RebuildCellPositionInfo() {
    // Reset before the early return, so an empty list leaves 0, the value on which searching,
    // drawing and snapping stop.
    pageSize_ = 0;
    std::vector<ScrollCellPositionInfo> infos;
    int n = DataCount();
    if (n == 0) return infos;
    bool h = IsHorizontal();
    float cursor = 0;
    for (int i = 0; i < n; ++i) {
        float size = layout::MainSize(CellInfos[static_cast<size_t>(i)], h);
        ScrollCellPositionInfo info;
        info.ContentPositionRange = {cursor, cursor + size};
        // HeadOffset shifts only where cells are drawn; the content ranges used for searching and
        // snapping leave it out.
        float along = HeadOffset + cursor;
        info.LocalPosition = h ? vessa::Vector3(along, 0, 0) : vessa::Vector3(0, -along, 0);
        infos.push_back(info);
        cursor += size + Spacing;
    }
    // Includes the gap after the last cell, which separates it from the next page's first. Three
    // cells of 100 with spacing 10 start at 0, 110 and 220 and make a page of 330.
    pageSize_ = cursor;
    return infos;
}

float UIScrollRectLoop::RebuildContentLength() { return layout::kHighest; }

vessa::Vector2 UIScrollRectLoop::RebuildScrollRange(float) { return {layout::kLowest, layout::kHighest}; }

// The end includes Spacing, so neighbouring ranges meet, across page borders too. With a page of
// 330, the first cell of page 1 covers 330 to 440.
vessa::Vector2 UIScrollRectLoop::CalculateContentRange(const ScrollCellPositionInfo& info, int pageIndex) const {
    float base = pageSize_ * static_cast<float>(pageIndex);
    return {base + info.ContentPositionRange.x, base + info.ContentPositionRange.y + Spacing};
}

vessa::Vector2 UIScrollRectLoop::CalculateContentRange(int renderIndex) const {
    return CalculateContentRange(PositionInfos[static_cast<size_t>(GetDataIndexByRenderIndex(renderIndex))],
                                 GetPageIndexByRenderIndex(renderIndex));
}

vessa::Vector2 UIScrollRectLoop::GetRenderIndexRangeByPageIndex(int pageIndex) const {
    int n = DataCount();
    return {static_cast<float>(pageIndex * n), static_cast<float>(pageIndex * n + n - 1)};
}

int UIScrollRectLoop::GetPageIndexByScrollPosition(float scrollPosition) const {
    if (DataCount() == 0 || pageSize_ <= 0) return 0;
    return static_cast<int>(scrollPosition / pageSize_);
}

bool UIScrollRectLoop::IsInRendererContentRangeByGroupRenderIndex(float contentPosition, int renderBeginIndex,
                                                                  int renderEndIndex) const {
    return CalculateContentRange(renderBeginIndex).x <= contentPosition && contentPosition <= CalculateContentRange(renderEndIndex).y;
}

// Narrows a window of three pages to two neighbouring cells and returns the lower. With three
// cells of 100, spacing 10 and position 400, lo and hi go from 0 and 8 to 2 and 3, so the result
// is 2 while cell 3 is in view.
int UIScrollRectLoop::CalculateStartIndex(float scrollPosition) {
    int n = static_cast<int>(PositionInfos.size());
    if (n == 0 || pageSize_ <= 0) return -1;
    int page = static_cast<int>(scrollPosition / pageSize_);
    // The cast above truncates towards zero, so position -10 gives page 0 though it lies in page
    // -1. Starting one page early keeps such positions inside the window, and makes negative
    // render indices normal.
    int lo = (page - 1) * n;
    int hi = (page + 1) * n + n - 1;
    while (hi - lo > 1) {
        int mid = (lo + hi) / 2;
        if (CalculateContentRange(lo).x <= scrollPosition && scrollPosition <= CalculateContentRange(mid).y) hi = mid;
        else lo = mid;
    }
    return lo;
}

void UIScrollRectLoop::UpdateView(float scrollPosition, bool) {
    int n = static_cast<int>(PositionInfos.size());
    if (n == 0 || DataCount() == 0 || pageSize_ <= 0) return;
    int first = CalculateStartIndex(scrollPosition);
    // The search can stop up to two cells before the first visible one: start at the first cell
    // that reaches into the viewport, so the n cells drawn cover the viewport.
    while (CalculateContentRange(first).y <= scrollPosition) ++first;
    float visibleEnd = scrollPosition + ViewportSize();
    // Capped at n consecutive indices, so an item is never drawn twice in one pass.
    int last = first;
    while (last + 1 <= first + n - 1 && CalculateContentRange(last + 1).x <= visibleEnd) ++last;
    RunCellPass(scrollPosition, first, last, _renderIndex, [this](int r) { return GetDataIndexByRenderIndex(r); },
                [this](float p, int r) { return CalculatePosition(p, r); });
}

float UIScrollRectLoop::CalculateCellContentPosition(int renderIndex, float anchor) const {
    const ScrollCellPositionInfo& info = PositionInfos[static_cast<size_t>(GetDataIndexByRenderIndex(renderIndex))];
    float start = pageSize_ * static_cast<float>(GetPageIndexByRenderIndex(renderIndex)) + info.ContentPositionRange.x;
    return start + (info.ContentPositionRange.y - info.ContentPositionRange.x) * vessa::Mathf::Clamp01(anchor);
}

// The stored position belongs to page 0, so the page's start is added and the scroll taken off.
// With pages of 330, a vertical cell at 110 in page 1 is drawn at y -40 when the scroll position
// is 400.
vessa::Vector3 UIScrollRectLoop::CalculatePosition(float scrollPosition, int renderIndex) const {
    vessa::Vector3 local = PositionInfos[static_cast<size_t>(GetDataIndexByRenderIndex(renderIndex))].LocalPosition;
    float moved = pageSize_ * static_cast<float>(GetPageIndexByRenderIndex(renderIndex)) - scrollPosition;
    if (IsHorizontal()) local.x += moved;
    else local.y -= moved;
    return CalculateCellLocalPosition(local);
}

// Looks for the cell whose anchor is nearest the content point on the alignment line, then shifts
// the scroll by the difference. At scroll 400 with a viewport of 200 and alignment 0.5 the target
// is 500; a nearest anchor at 490 gives 390.
SnapResult UIScrollRectLoop::CalculateSnapPosition(float scrollPosition) {
    if (PositionInfos.empty() || pageSize_ <= 0) return SnapResult(0, -1, -1);
    float target = scrollPosition + ViewportSize() * vessa::Mathf::Clamp01(SnapAlignment);
    int s = CalculateStartIndex(target);
    auto [best, bestPos] = NearestCell(s - 1, s + 1, target, [&](int r) { return CalculateCellContentPosition(r, SnapAnchor); });
    return SnapResult(scrollPosition + bestPos - target, best, GetDataIndexByRenderIndex(best));
}

// Takes a data index, not a render index, and throws when it is out of range. The current position
// matters because the same item recurs on every page.
float UIScrollRectLoop::CalculateNearestScrollPositionFromIndex(int index, float, float anchor) const {
    int n = static_cast<int>(PositionInfos.size());
    if (index < 0 || index >= n) throw UIException(IndexError(PositionInfos.size(), index));
    float current = Scroller().Position();
    float target = current + ViewportSize() * vessa::Mathf::Clamp01(SnapAlignment);
    return NearestLoopScrollPosition(current, target, pageSize_, index, n,
                                     [&](int r) { return CalculateCellContentPosition(r, anchor); });
}

void UIScrollRectLoop::ScrollTo(int index, float duration, float alignment, float anchor, EaseType easing,
                                std::function<void()> onComplete) {
    // No clamp is needed here, as the loop's scroll range has no ends.
    ScrollToPosition(CalculateNearestScrollPositionFromIndex(index, alignment, anchor), duration, easing, std::move(onComplete));
}

void UIScrollRectLoop::JumpTo(int index, float alignment, float anchor) {
    Scroller().JumpToScrollPosition(CalculateNearestScrollPositionFromIndex(index, alignment, anchor));
}

}  // namespace BrindleUI

VESSA_COMPONENT_BASE(BrindleUI::UIScrollRect, BrindleUI::UIScrollView, "BrindleUI.UIScrollRect", (Padding, Spacing))
VESSA_COMPONENT_BASE(BrindleUI::UIScrollRectLoop, BrindleUI::UIScrollView, "BrindleUI.UIScrollRectLoop",
                     (Spacing, HeadOffset))
