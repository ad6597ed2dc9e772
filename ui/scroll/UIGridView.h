/*
 * Declares a bounded grid and an endless one that share the idea of a group, a row or column whose
 * cells take a consecutive range of data indices. Both override the rebuild, update and snap
 * methods of UIScrollView. They keep the groups built by RebuildCellPositionInfo next to the
 * inherited PositionInfos, and the two must come from the same rebuild because group cell ranges
 * index into the cell list. The bounded grid works with data indices and clamps its scroll
 * targets, while the endless one works with render indices that run on through all pages and can
 * be negative.
 */
#pragma once
// The grids: cells in rows (vertical) or columns (horizontal), filled with a fixed number of cells
// or with as many as fit across the viewport. UIGridViewLoop repeats its groups page after page.
#include "ui/scroll/IndexSet.h"

#include "engine/canvas/LayoutGroup.h"
#include "ui/scroll/ScrollCellGroup.h"
#include "ui/scroll/UIScrollView.h"

namespace BrindleUI {

class UIGridView : public UIScrollView {
public:
    // Counted in groups, not cells: UpdateView adds it to the index of the last visible group, so
    // when that is group 4, group 5 is rendered too.
    static constexpr int EXPAND_RENDERER_CELL_COUNT = 1;
    vessa::RectOffset Padding;
    vessa::Vector2 Spacing{0, 0};
    GridViewConstraintMode Constraint = GridViewConstraintMode::Flexible;
    // Cells per group in fixed mode. A rebuild with data replaces a value below 1 with 1 in this
    // field.
    int32_t FixedCount = 3;

    bool IsHorizontal() const { return IsHorizontalScroller(); }
    const std::vector<ScrollCellGroup>& Groups() const { return _groups; }
    // `force` has no effect here or in the endless grid; neither implementation reads it.
    void UpdateView(float scrollPosition, bool force) override;
    std::vector<ScrollCellPositionInfo> RebuildCellPositionInfo() override;
    float RebuildContentLength() override;
    vessa::Vector2 RebuildScrollRange(float contentLength) override;
    // The result can be one group before the position, so callers have to treat it as a starting
    // point and not as the exact group.
    int CalculateStartIndex(float scrollPosition) override;  // a group index
    SnapResult CalculateSnapPosition(float scrollPosition) override;

    std::vector<ScrollCellGroup> RebuildGroupInfosFixed(int count);
    std::vector<ScrollCellGroup> RebuildGroupInfosFlexible();
    vessa::Vector2 CalculateGroupContentRange(float start, int cellStartIndex, int cellEndIndex) const;
    float CalculateCellMaxWidth(int startIndex, int endIndex) const;
    float CalculateCellMaxHeight(int startIndex, int endIndex) const;
    bool IsContainsGroupContentPositionRange(float contentPos, int groupStartIndex, int groupEndIndex) const;
    // Follows the position as given, so it extends outside the content while the view is pulled
    // past an edge.
    vessa::Vector2 CalculateRendererContentRange(float scrollPosition) const {
        return {scrollPosition, scrollPosition + ViewportSize()};
    }
    static float CalculateContentPosition(const ScrollCellPositionInfo& info, float anchor);
    static float CalculateContentPosition(const ScrollCellGroup& group, float anchor);
    int CalculateSnapNearestGroup(float scrollPosition, float alignment, float anchor);
    int CalculateSnapNearestCell(float scrollPosition, float alignment, float anchor);
    float CalculateScrollPositionFromIndex(int index, float alignment = 0.5f, float anchor = 0.5f) const;
    vessa::Vector3 CalculatePosition(float scrollPosition, int dataIndex) const;
    float ClampScrollPosition(float scrollPos) const;
    void ScrollTo(int index, float duration, float alignment = 0.5f, float anchor = 0.5f, EaseType easing = EaseType::OutCubic,
                  std::function<void()> onComplete = {});
    void JumpTo(int index, float alignment = 0.5f, float anchor = 0.5f);

private:
    // Spacing is stored by screen axis and these two translate it: in a vertical grid, y separates
    // the rows and x the cells within a row.
    float MainSpacing() const { return IsHorizontal() ? Spacing.x : Spacing.y; }
    float CrossSpacing() const { return IsHorizontal() ? Spacing.y : Spacing.x; }
    // Must stay in ascending content order, because CalculateStartIndex searches it by halving.
    std::vector<ScrollCellGroup> _groups;
    IndexSet _renderIndex;
};

// Repeats one laid-out page without end. A render index equals page * count + index, counted
// either in groups or in cells, and the two kinds must not be mixed: with 3 groups and 7 cells,
// index 7 is group 1 of page 2 but cell 0 of page 1.
class UIGridViewLoop : public UIScrollView {
public:
    static constexpr int EXPAND_RENDERER_GROUP_COUNT = 0;
    vessa::Vector2 Spacing{0, 0};
    // Offset of the cells across the scroll axis; it also reduces the room for flexible groups.
    // Along the scroll axis the page starts at 0.
    float HeadOffset = 0;
    GridViewConstraintMode Constraint = GridViewConstraintMode::Flexible;
    int32_t FixedCount = 3;

    bool IsHorizontal() const { return IsHorizontalScroller(); }
    const std::vector<ScrollCellGroup>& Groups() const { return groups_; }
    // Replaces the groups without touching the page size or the cell positions, so the caller must
    // keep all three consistent. The next rebuild overwrites them.
    void SetGroups(std::vector<ScrollCellGroup> groups) { groups_ = std::move(groups); }
    float PageSize() const { return pageSize_; }
    // Has to cover the last group's end plus the spacing after it, or neighbouring pages overlap.
    void SetPageSize(float size) { pageSize_ = size; }
    void UpdateView(float scrollPosition, bool force) override;
    std::vector<ScrollCellPositionInfo> RebuildCellPositionInfo() override;
    float RebuildContentLength() override;
    vessa::Vector2 RebuildScrollRange(float contentLength) override;
    int CalculateStartIndex(float scrollPosition) override;  // a group render index
    SnapResult CalculateSnapPosition(float scrollPosition) override;

    std::vector<ScrollCellGroup> RebuildGroupInfosFixed(int count);
    std::vector<ScrollCellGroup> RebuildGroupInfosFlexible();
    vessa::Vector2 CalculateGroupContentRange(float start, int cellStartIndex, int cellEndIndex) const;
    float CalculateCellMaxWidth(int startIndex, int endIndex) const;
    float CalculateCellMaxHeight(int startIndex, int endIndex) const;
    vessa::Vector2 CalculateContentRange(float scrollPosition) const { return {scrollPosition, scrollPosition + ViewportSize()}; }
    // These conversions rely on a count above 0; UpdateView, CalculateStartIndex and
    // CalculateSnapPosition return early on an empty layout before reaching them. The index within
    // the page is used to address the lists directly, so it must be non-negative even for a
    // negative render index.
    int GetPageIndexByGroupRenderIndex(int groupRenderIndex) const { return layout::PageOf(groupRenderIndex, GroupCount()); }
    int GetGroupIndexByGroupRenderIndex(int groupRenderIndex) const { return layout::IndexInPage(groupRenderIndex, GroupCount()); }
    int GetPageIndexByCellRenderIndex(int cellRenderIndex) const { return layout::PageOf(cellRenderIndex, DataCount()); }
    int GetDataIndexByCellRenderIndex(int cellRenderIndex) const { return layout::IndexInPage(cellRenderIndex, DataCount()); }
    vessa::Vector2 GetGroupRenderIndexRangeByPageIndex(int pageIndex) const;
    vessa::Vector2 GetCellRenderIndexRangeByGroupRenderIndex(int groupRenderIndex) const;
    vessa::Vector2 CalculateRendererContentRange(const ScrollCellGroup& group, int pageIndex) const;
    vessa::Vector2 CalculateRendererContentRangeByGroupRenderIndex(int groupRenderIndex) const;
    float CalculateCellContentPosition(int cellRenderIndex, float anchor) const;
    vessa::Vector3 CalculatePosition(float scrollPosition, int cellRenderIndex) const;
    float CalculateNearestScrollPositionFromIndex(int index, float alignment = 0.5f, float anchor = 0.5f) const;
    void ScrollTo(int index, float duration, float alignment = 0.5f, float anchor = 0.5f, EaseType easing = EaseType::OutCubic,
                  std::function<void()> onComplete = {});
    void JumpTo(int index, float alignment = 0.5f, float anchor = 0.5f);
    int GetPageIndexByScrollPosition(float scrollPosition) const;
    bool IsInRendererContentRangeByGroupRenderIndex(float contentPosition, int groupRenderBeginIndex, int groupRenderEndIndex) const;
    bool IsInGroupContentRange(float contentPosition, int startGroupIndex, int endGroupIndex) const;

private:
    int GroupCount() const { return static_cast<int>(groups_.size()); }
    float MainSpacing() const { return IsHorizontal() ? Spacing.x : Spacing.y; }
    float CrossSpacing() const { return IsHorizontal() ? Spacing.y : Spacing.x; }
    std::vector<ScrollCellGroup> groups_;
    IndexSet _renderIndex;
    // Distance between two copies of the same cell. At 0 there is no page, and the methods that
    // divide by it test for that first.
    float pageSize_ = 0;
};

}  // namespace BrindleUI
