#pragma once
// Where a scene object stands in the object hierarchy.
#include <string>
#include <vector>

#include "engine/core/Figment.h"

namespace BrindleUI {

// Sibling indices from the root (first) down to the object (last).
class HierarchyIndex : public std::vector<int32_t> {
public:
    using std::vector<int32_t>::vector;
    int CompareTo(const HierarchyIndex& other) const;
    bool operator<(const HierarchyIndex& other) const { return CompareTo(other) < 0; }
};

class Extension {
public:
    // Position of the component among its object's components; -1 when it is not one of them.
    static int GetComponentIndex(const vessa::Component& component);
    static HierarchyIndex GetHierarchySiblingIndices(const vessa::Figment& object);
    // Each sibling index as four or more digits, the object's own first and the root's last.
    static std::string GetHierarchyIndexString(const vessa::Figment& object);
    // Names from the root down, joined by "/".
    static std::string GetHierarchyPath(const vessa::Figment& object);
};

}  // namespace BrindleUI
