#pragma once
// A multicast callback list. Add returns a token for Remove (callables cannot be compared).
// Invoke calls the listeners present when it starts, in the order they were added; one removed
// meanwhile is skipped.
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
        entries_.push_back({id, std::make_shared<Listener>(std::move(fn))});
        return id;
    }
    bool Remove(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->id == id) {
                *it->fn = nullptr;  // a running Invoke skips it
                entries_.erase(it);
                return true;
            }
        return false;
    }
    void Clear() {
        for (auto& e : entries_) *e.fn = nullptr;
        entries_.clear();
    }
    bool HasListeners() const { return !entries_.empty(); }
    size_t Count() const { return entries_.size(); }

    void Invoke(Args... args) const {
        if (entries_.empty()) return;
        if (entries_.size() == 1) {
            auto fn = entries_.front().fn;  // keeps it alive if the listener removes itself
            if (*fn) (*fn)(args...);
            return;
        }
        auto copy = entries_;
        for (auto& e : copy)
            if (*e.fn) (*e.fn)(args...);
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> fn;
    };
    std::vector<Entry> entries_;
    int next_ = 0;
};

}  // namespace Brindle
