#pragma once
// A multicast callback list. Add returns a token for Remove (callables cannot be compared).
// Invoke calls the listeners present when it starts, in the order they were added; one removed
// meanwhile is skipped. Invoking allocates nothing: a listener removed while a call runs stays
// in place (its callable alive) until the outermost call returns.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Brindle {

template <class... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener fn) {
        int id = ++next_;
        entries_.push_back({id, std::make_unique<Listener>(std::move(fn))});
        return id;
    }
    bool Remove(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->id == id && !it->removed) {
                Drop(it);
                return true;
            }
        return false;
    }
    void Clear() {
        for (auto it = entries_.begin(); it != entries_.end();)
            if (it->removed) ++it;
            else it = Drop(it);
    }
    bool HasListeners() const { return Count() > 0; }
    size_t Count() const { return entries_.size() - removed_; }

    void Invoke(Args... args) const {
        ++invoking_;
        // Listeners live in their own allocations, so one added meanwhile moves no callable.
        for (size_t i = 0, n = entries_.size(); i < n; ++i) {
            const Entry& e = entries_[i];
            Listener* fn = e.fn.get();
            if (!e.removed && *fn) (*fn)(args...);
        }
        if (--invoking_ == 0 && removed_ > 0) {
            std::erase_if(entries_, [](const Entry& e) { return e.removed; });
            removed_ = 0;
        }
    }

private:
    struct Entry {
        int id;
        std::unique_ptr<Listener> fn;
        bool removed = false;
    };
    using Iter = typename std::vector<Entry>::iterator;
    // Removes at once, or marks while a call runs; returns the position after it.
    Iter Drop(Iter it) {
        if (invoking_ == 0) return entries_.erase(it);
        it->removed = true;
        ++removed_;
        return it + 1;
    }
    mutable std::vector<Entry> entries_;
    mutable size_t removed_ = 0;
    mutable int invoking_ = 0;
    int next_ = 0;
};

}  // namespace Brindle
