/*
 * Splits a list of cell sizes into rows or columns and works out where each cell lies. GroupsFixed
 * cuts after a set number of cells, while GroupsFlexible cuts when the room across is used up;
 * both chain the groups along the scroll axis, each starting where the previous one ends plus the
 * spacing. GroupCellPositions then takes those groups with the same cell list and yields one
 * record per cell, indexed like the input.
 */
#include "ui/scroll/ScrollCellGroup.h"

#include <algorithm>

namespace BrindleUI::layout {

// The size starts at 0, so an empty index range gives a range of no length.
vessa::Vector2 GroupContentRange(const std::vector<ScrollCellInfo>& cells, bool horizontal, float start, int first, int last) {
    float size = 0;
    for (int i = first; i <= last; ++i) size = std::max(size, MainSize(cells[static_cast<size_t>(i)], horizontal));
    return {start, start + size};
}

namespace {
ScrollCellGroup MakeGroup(const std::vector<ScrollCellInfo>& cells, bool horizontal, int index, int first, int last, float start) {
    ScrollCellGroup g;
    g.GroupIndex = index;
    g.BeginDataIndex = first;
    g.EndDataIndex = last;
    g.ContentPositionRange = GroupContentRange(cells, horizontal, start, first, last);
    return g;
}
}  // namespace

// The count must be at least 1, as it is the loop's step. Seven cells with a count of 3 give the
// groups 0-2, 3-5 and 6-6, the last cut short by the cell total.
std::vector<ScrollCellGroup> GroupsFixed(const std::vector<ScrollCellInfo>& cells, bool horizontal, int count,
                                         float mainStart, float mainSpacing) {
    std::vector<ScrollCellGroup> groups;
    int n = static_cast<int>(cells.size());
    float start = mainStart;
    for (int first = 0; first < n; first += count) {
        int last = std::min(first + count - 1, n - 1);
        groups.push_back(MakeGroup(cells, horizontal, static_cast<int>(groups.size()), first, last, start));
        start = groups.back().ContentPositionRange.y + mainSpacing;
    }
    return groups;
}

// Greedy wrapping: a cell joins the open group while the summed cross sizes and spacings fit. With
// room 100, spacing 10 and three cells of 40, the length runs 40, 90, 140; the third cell
// overflows, so 0-1 is closed and cell 2 opens the next group with length 40.
std::vector<ScrollCellGroup> GroupsFlexible(const std::vector<ScrollCellInfo>& cells, bool horizontal, float roomAcross,
                                            float mainStart, float mainSpacing, float crossSpacing) {
    std::vector<ScrollCellGroup> groups;
    int n = static_cast<int>(cells.size());
    float length = 0;
    int count = 0;
    // Both helpers read the last closed group, so they must be called before the new group is
    // pushed.
    auto nextStart = [&] { return groups.empty() ? mainStart : groups.back().ContentPositionRange.y + mainSpacing; };
    auto nextFirst = [&] { return groups.empty() ? 0 : groups.back().EndDataIndex + 1; };
    for (int j = 0; j < n; ++j) {
        float m = CrossSize(cells[static_cast<size_t>(j)], horizontal);
        length = count == 0 ? length + m : length + crossSpacing + m;
        if (length > roomAcross) {
            int k = nextFirst();
            float start = nextStart();
            if (j - 1 >= k) {
                groups.push_back(MakeGroup(cells, horizontal, static_cast<int>(groups.size()), k, j - 1, start));
                count = 1;
                length = m;
            } else {
                // The cell is too large even alone and no earlier cell is waiting, so it gets a
                // group of its own and the next cell starts from nothing.
                groups.push_back(MakeGroup(cells, horizontal, static_cast<int>(groups.size()), j, j, start));
                count = 0;
                length = 0;
            }
        } else {
            ++count;
        }
    }
    // The loop closes a group only on overflow, so cells that still fitted at the end are gathered
    // here.
    if (n > 0) {
        if (groups.empty()) groups.push_back(MakeGroup(cells, horizontal, 0, 0, n - 1, mainStart));
        else if (groups.back().EndDataIndex < n - 1)
            groups.push_back(MakeGroup(cells, horizontal, static_cast<int>(groups.size()), groups.back().EndDataIndex + 1,
                                       n - 1, nextStart()));
    }
    return groups;
}

std::vector<ScrollCellPositionInfo> GroupCellPositions(const std::vector<ScrollCellInfo>& cells,
                                                       const std::vector<ScrollCellGroup>& groups, bool horizontal,
                                                       float crossStart, float crossSpacing) {
    std::vector<ScrollCellPositionInfo> infos(cells.size());
    for (auto& g : groups) {
        float cross = crossStart;
        for (int i = g.BeginDataIndex; i <= g.EndDataIndex; ++i) {
            const ScrollCellInfo& c = cells[static_cast<size_t>(i)];
            // Each cell is moved on by the size of the one before it: from crossStart 5 with
            // spacing 10, a first cell of 40 puts the second at 5 + 40 + 10 = 55.
            if (i > g.BeginDataIndex) cross += CrossSize(cells[static_cast<size_t>(i - 1)], horizontal) + crossSpacing;
            float start = g.ContentPositionRange.x;
            ScrollCellPositionInfo& info = infos[static_cast<size_t>(i)];
            // The cell's own main size is used, so its range can end before that of its group,
            // which follows the largest cell.
            info.ContentPositionRange = {start, start + MainSize(c, horizontal)};
            // Content grows downwards on negative y, so whichever offset runs vertically is
            // negated.
            info.LocalPosition = horizontal ? vessa::Vector3(start, -cross, 0) : vessa::Vector3(cross, -start, 0);
        }
    }
    return infos;
}

}  // namespace BrindleUI::layout
