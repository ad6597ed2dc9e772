#pragma once
// A widget's listener list (click, value changed, end of edit): listeners run in the order added.
#include <functional>
#include <vector>

namespace vessa {

template <class... Args> class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    // Returns an id for RemoveListener.
    int AddListener(Listener fn) {
        listeners_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    void RemoveListener(int id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->id == id) {
                listeners_.erase(it);
                return;
            }
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    // Listeners added or removed during the call take effect from the next one.
    void Invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& l : copy)
            if (l.fn) l.fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int lastId_ = 0;
};

}  // namespace vessa
