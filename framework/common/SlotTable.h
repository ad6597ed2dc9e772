#pragma once
// Members kept in a table of slots: a new member takes the most recently vacated slot, else a new
// slot at the end; removing a member vacates its slot; removing the last member resets the table,
// so the next member takes the first slot. Iteration runs in slot order. Handler order of the
// event kit and member order of entity groupings both follow this rule.
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Brindle {

template <class T, class Hash = std::hash<T>> class SlotTable {
public:
    // False when the value is present already.
    bool Add(const T& value) {
        if (index_.count(value)) return false;
        size_t slot;
        if (!vacant_.empty()) {
            slot = vacant_.back();
            vacant_.pop_back();
            slots_[slot] = value;
        } else {
            slot = slots_.size();
            slots_.push_back(value);
        }
        index_.emplace(value, slot);
        return true;
    }
    // False when the value was not present.
    bool Remove(const T& value) {
        auto it = index_.find(value);
        if (it == index_.end()) return false;
        size_t slot = it->second;
        index_.erase(it);
        if (index_.empty()) {
            slots_.clear();
            vacant_.clear();
        } else {
            slots_[slot].reset();
            vacant_.push_back(slot);
        }
        return true;
    }
    bool Contains(const T& value) const { return index_.count(value) != 0; }
    size_t Count() const { return index_.size(); }
    bool Empty() const { return index_.empty(); }

    template <class F> void ForEach(F&& fn) const {
        for (const auto& s : slots_)
            if (s) fn(*s);
    }
    std::vector<T> ToVector() const {
        std::vector<T> out;
        out.reserve(index_.size());
        ForEach([&](const T& v) { out.push_back(v); });
        return out;
    }
    std::optional<T> First() const {
        for (const auto& s : slots_)
            if (s) return *s;
        return std::nullopt;
    }
    // Raw slots, vacant ones empty (iteration with a stable position).
    const std::vector<std::optional<T>>& Slots() const { return slots_; }

private:
    std::vector<std::optional<T>> slots_;
    std::vector<size_t> vacant_;
    std::unordered_map<T, size_t, Hash> index_;
};

}  // namespace Brindle
