#pragma once
// An ordered list of callbacks. A callback is identified by the handle Add gives (or takes):
// Remove takes away the most recent registration of that handle.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace BrindleUI {

template <class... Args> class ListenerList {
public:
    using Callback = std::function<void(Args...)>;
    using Handle = std::shared_ptr<const Callback>;

    Handle Add(Callback fn) {
        Handle h = std::make_shared<const Callback>(std::move(fn));
        entries_.push_back(h);
        return h;
    }
    void Add(const Handle& h) {
        if (h) entries_.push_back(h);
    }
    void Remove(const Handle& h) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (*it == h) {
                entries_.erase(std::next(it).base());
                return;
            }
    }
    void Clear() { entries_.clear(); }
    size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    // Calls every registration present at the start, in the order added.
    void Invoke(Args... args) const {
        if (entries_.empty()) return;
        auto copy = entries_;
        for (auto& h : copy)
            if (*h) (*h)(args...);
    }

private:
    std::vector<Handle> entries_;
};

}  // namespace BrindleUI
