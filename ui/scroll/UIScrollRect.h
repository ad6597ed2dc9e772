/*
 * Declares two list layouts on top of UIScrollView, one with ends and one that repeats its items
 * without end. Both supply the sizes, ranges and searches that the base class calls during a
 * rebuild, a position change or a snap. Their cell positions are valid only after a rebuild, so
 * changing a layout field has no effect until the next one.
 */
#pragma once
// The finite list: one cell after another along the scroll axis, with padding and spacing.
#include "ui/scroll/IndexSet.h"

#include "engine/canvas/LayoutGroup.h"
#include "ui/scroll/ScrollCellGroup.h"
#include "ui/scroll/UIScrollView.h"

namespace BrindleUI {

class UIScrollRect : public UIScrollView {
public:
    // Cells kept on each side of the visible range.
    static constexpr int EXPAND_RENDERER_CELL_COUNT = 1;
    vessa::RectOffset Padding;
    // Gap between neighbouring cells; none is added before the first or after the last.
    float Spacing = 0;

    bool IsHorizontal() const { return IsHorizontalScroller(); }
    void UpdateView(float scrollPosition, bool force) override;
    std::vector<ScrollCellPositionInfo> RebuildCellPositionInfo() override;
    float RebuildContentLength() override;
    vessa::Vector2 RebuildScrollRange(float contentLength) override;
    int CalculateStartIndex(float scrollPosition) override;
    SnapResult CalculateSnapPosition(float scrollPosition) override;

    vessa::Vector2 CalculateVisibleContentRange(float scrollPosition) const {
        return {scrollPosition, scrollPosition + ViewportSize()};
    }
    vessa::Vector2 CalculateContentRange(int startIndex, int endIndex) const;
    bool IsContainsContentPos(int startIndex, int endIndex, float contentPos) const;
    float ClampScrollPosition(float scrollPosition) const;
    // An alignment of 0 means the viewport's start and 1 its end; anchor picks the point within
    // the cell the same way.
    float CalculateScrollPositionFromIndex(int index, float alignment = 0.5f, float anchor = 0.5f) const;
    vessa::Vector3 CalculatePosition(float scrollPosition, int cellIndex) const;
    void ScrollTo(int index, float duration, float alignment = 0.5f, float anchor = 0.5f, EaseType easing = EaseType::OutCubic,
                  std::function<void()> onComplete = {});
    void JumpTo(int index, float alignment = 0.5f, float anchor = 0.5f);

private:
    IndexSet _renderIndex;
};

// Cells are addressed by render index. With three items, page 1 holds render indices 3 to 5 and
// page -1 holds -3 to -1.
class UIScrollRectLoop : public UIScrollView {
public:
    // Also follows the last cell, ahead of the next page's first.
    float Spacing = 0;
    float HeadOffset = 0;

    bool IsHorizontal() const { return IsHorizontalScroller(); }
    float PageSize() const { return pageSize_; }
    // The value lasts until the next rebuild, which computes it again from the cells.
    void SetPageSize(float size) { pageSize_ = size; }
    void UpdateView(float scrollPosition, bool force) override;
    std::vector<ScrollCellPositionInfo> RebuildCellPositionInfo() override;
    float RebuildContentLength() override;
    vessa::Vector2 RebuildScrollRange(float contentLength) override;
    int CalculateStartIndex(float scrollPosition) override;
    SnapResult CalculateSnapPosition(float scrollPosition) override;

    vessa::Vector2 CalculateContentRangeByScrollPosition(float scrollPosition) const {
        return {scrollPosition, scrollPosition + ViewportSize()};
    }
    vessa::Vector2 CalculateContentRange(int renderIndex) const;
    vessa::Vector2 CalculateContentRange(const ScrollCellPositionInfo& info, int pageIndex) const;
    // Render indices can be negative, so page and item must be found by rounding down: with three
    // items, -1 belongs to page -1, item 2.
    int GetPageIndexByRenderIndex(int renderIndex) const { return layout::PageOf(renderIndex, DataCount()); }
    int GetDataIndexByRenderIndex(int renderIndex) const { return layout::IndexInPage(renderIndex, DataCount()); }
    vessa::Vector2 GetRenderIndexRangeByPageIndex(int pageIndex) const;
    int GetPageIndexByScrollPosition(float scrollPosition) const;
    bool IsInRendererContentRangeByGroupRenderIndex(float contentPosition, int renderBeginIndex, int renderEndIndex) const;
    // Content position of the cell's anchor point, with its page counted in.
    float CalculateCellContentPosition(int renderIndex, float anchor) const;
    vessa::Vector3 CalculatePosition(float scrollPosition, int renderIndex) const;
    float CalculateNearestScrollPositionFromIndex(int index, float alignment = 0.5f, float anchor = 0.5f) const;
    void ScrollTo(int index, float duration, float alignment = 0.5f, float anchor = 0.5f, EaseType easing = EaseType::OutCubic,
                  std::function<void()> onComplete = {});
    void JumpTo(int index, float alignment = 0.5f, float anchor = 0.5f);

private:
    // Length of one pass through the data including the trailing gap; 0 while there are no items.
    float pageSize_ = 0;
    // Holds render indices, cleared and refilled by each cell pass.
    IndexSet _renderIndex;
};

}  // namespace BrindleUI
