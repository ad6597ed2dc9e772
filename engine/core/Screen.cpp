/*
 * Holds the screen's size and dpi in one function-local state, built on first use, which the
 * engine's reset hook puts back to the defaults.
 */
#include "engine/core/Screen.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace vessa {

namespace {
struct State {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = 440.f;
};
State& S() {
    static State s;
    return s;
}
[[maybe_unused]] const int g_resetHook = Engine::AddHook(Hook::Reset, [] { S() = State{}; });
}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
void Screen::SetSize(int w, int h) {
    // At least 1, so a division by the width or height never meets zero.
    S().width = std::max(1, w);
    S().height = std::max(1, h);
}
float Screen::dpi() { return S().dpi; }
void Screen::SetDpi(float d) { S().dpi = d; }
void Screen::Reset() { S() = State{}; }

}  // namespace vessa
