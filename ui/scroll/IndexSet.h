#pragma once
// The indices a cell pass has drawn: a few dozen at most, kept in a vector whose storage is
// reused by every pass, so redraws do not allocate.
#include <algorithm>
#include <vector>

namespace BrindleUI {

class IndexSet {
public:
    void clear() { items_.clear(); }
    void insert(int i) {
        if (!count(i)) items_.push_back(i);
    }
    bool count(int i) const { return std::find(items_.begin(), items_.end(), i) != items_.end(); }
    size_t size() const { return items_.size(); }

private:
    std::vector<int> items_;
};

}  // namespace BrindleUI
