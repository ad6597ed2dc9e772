#pragma once
// One row (vertical grid) or column (horizontal grid) of cells, and the group building the grids share.
#include <cfloat>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "ui/scroll/IScrollCell.h"

namespace BrindleUI {

enum class GridViewConstraintMode : int32_t { Flexible = 0, Fixed = 1 };

class ScrollCellGroup {
public:
    int32_t GroupIndex = 0;
    int32_t BeginDataIndex = 0;
    int32_t EndDataIndex = 0;  // inclusive
    vessa::Vector2 ContentPositionRange{0, 0};
};

namespace layout {

inline constexpr float kLowest = -FLT_MAX;
inline constexpr float kHighest = FLT_MAX;

// Page of an index with `count` per page: floor division.
inline int PageOf(int index, int count) {
    if (count <= 0) return 0;
    return index >= 0 ? index / count : -((-index + count - 1) / count);
}
inline int IndexInPage(int index, int count) {
    if (count <= 0) return 0;
    int m = index % count;
    return m < 0 ? m + count : m;
}

inline float MainSize(const ScrollCellInfo& c, bool horizontal) { return horizontal ? c.CellSize.x : c.CellSize.y; }
inline float CrossSize(const ScrollCellInfo& c, bool horizontal) { return horizontal ? c.CellSize.y : c.CellSize.x; }

// (start, start + the largest main size among cells first..last).
vessa::Vector2 GroupContentRange(const std::vector<ScrollCellInfo>& cells, bool horizontal, float start, int first, int last);
std::vector<ScrollCellGroup> GroupsFixed(const std::vector<ScrollCellInfo>& cells, bool horizontal, int count,
                                         float mainStart, float mainSpacing);
std::vector<ScrollCellGroup> GroupsFlexible(const std::vector<ScrollCellInfo>& cells, bool horizontal, float roomAcross,
                                            float mainStart, float mainSpacing, float crossSpacing);
// Per-cell records of the groups, cells placed across from `crossStart`.
std::vector<ScrollCellPositionInfo> GroupCellPositions(const std::vector<ScrollCellInfo>& cells,
                                                       const std::vector<ScrollCellGroup>& groups, bool horizontal,
                                                       float crossStart, float crossSpacing);

}  // namespace layout
}  // namespace BrindleUI

VESSA_ENUM(BrindleUI::GridViewConstraintMode, "BrindleUI.GridViewConstraintMode", (Flexible, Fixed))
