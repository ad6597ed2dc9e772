/*
 * Keeps one shared list of pointer states, searched by id. Set and Scroll add an entry on first
 * use, and it stays until Remove, Clear or an engine reset drops it.
 */
#include "engine/canvas/PointerInput.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace vessa {

namespace {
std::vector<PointerState>& List() {
    static std::vector<PointerState> list;
    return list;
}
const int resetHook = Engine::AddHook(Hook::Reset, [] { List().clear(); });
PointerState& Get(int id) {
    for (auto& p : List())
        if (p.pointerId == id) return p;
    List().push_back(PointerState{id, {0, 0}, false, {0, 0}});
    // The reference holds only until the list next grows or erases, so callers use it at once.
    return List().back();
}
}  // namespace

void PointerInput::Set(int id, const Vector2& position, bool down) {
    PointerState& p = Get(id);
    p.position = position;
    p.down = down;
}
void PointerInput::Remove(int id) {
    auto& l = List();
    l.erase(std::remove_if(l.begin(), l.end(), [&](const PointerState& p) { return p.pointerId == id; }), l.end());
}
// Deltas add up until ConsumeScroll: two calls with (0, 1) leave (0, 2).
void PointerInput::Scroll(int id, const Vector2& delta) { Get(id).scrollDelta += delta; }
const std::vector<PointerState>& PointerInput::pointers() { return List(); }
const PointerState* PointerInput::Find(int id) {
    for (auto& p : List())
        if (p.pointerId == id) return &p;
    return nullptr;
}
void PointerInput::ConsumeScroll() {
    for (auto& p : List()) p.scrollDelta = {0, 0};
}
void PointerInput::Clear() { List().clear(); }

}  // namespace vessa
