#pragma once
// A stable sort in the buffer itself: no scratch memory (std::stable_sort takes a temporary
// buffer), and close to one pass for lists that are short or change little between frames, as
// the per-frame lists of canvases, layout controllers, raycast hits and racers are.
#include <iterator>
#include <utility>

namespace vessa {

template <class It, class Less> void StableSortInPlace(It first, It last, Less less) {
    if (first == last) return;
    for (It i = std::next(first); i != last; ++i) {
        auto value = std::move(*i);
        It j = i;
        for (; j != first && less(value, *std::prev(j)); --j) *j = std::move(*std::prev(j));
        *j = std::move(value);
    }
}

}  // namespace vessa
