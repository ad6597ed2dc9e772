#include "ui/helpers/Extension.h"

#include <algorithm>
#include <cstdio>

namespace BrindleUI {

int HierarchyIndex::CompareTo(const HierarchyIndex& other) const {
    size_t n = std::min(size(), other.size());
    for (size_t i = 0; i < n; ++i)
        if ((*this)[i] != other[i]) return (*this)[i] < other[i] ? -1 : 1;
    if (size() == other.size()) return 0;
    return size() < other.size() ? -1 : 1;
}

int Extension::GetComponentIndex(const vessa::Component& component) {
    auto& list = component.figment().components();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &component) return static_cast<int>(i);
    return -1;
}

HierarchyIndex Extension::GetHierarchySiblingIndices(const vessa::Figment& object) {
    HierarchyIndex out;
    for (const vessa::Transform* t = &object.transform(); t; t = t->parent()) out.push_back(t->GetSiblingIndex());
    std::reverse(out.begin(), out.end());
    return out;
}

std::string Extension::GetHierarchyIndexString(const vessa::Figment& object) {
    std::string out;
    char buf[16];
    for (const vessa::Transform* t = &object.transform(); t; t = t->parent()) {
        std::snprintf(buf, sizeof buf, "%04d", t->GetSiblingIndex());
        out += buf;
    }
    return out;
}

std::string Extension::GetHierarchyPath(const vessa::Figment& object) {
    std::string path = object.name();
    for (const vessa::Transform* t = object.transform().parent(); t; t = t->parent()) path = t->figment().name() + "/" + path;
    return path;
}

}  // namespace BrindleUI
