/*
 * Turns input fed at arbitrary moments into a picture that stays fixed for a frame. The feeding
 * calls (PressFinger, SetKey, MoveMouse and the like) store pending changes in one shared state;
 * AdvanceFrame, run by the engine's input hook, takes them over and rebuilds the touch list; the
 * queries read the result. Fed changes therefore show after the next AdvanceFrame. Presses and
 * releases are queued and spread over frames, so a quick tap is not lost. The state has no lock,
 * so feeding and reading must not overlap across threads.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Screen.h"

namespace vessa {

namespace {

// A first-in first-out queue over one buffer that keeps its capacity: feeding and draining it
// every frame allocates nothing once warm.
template <class T> class PendingQueue {
public:
    bool empty() const { return head_ == items_.size(); }
    T front() const { return T(items_[head_]); }
    void push_back(const T& v) { items_.push_back(Stored(v)); }
    // Taken items stay in the buffer until the last one is popped; then it is cleared and head_
    // returns to 0. Like front, this needs a non-empty queue.
    void pop_front() {
        if (++head_ == items_.size()) items_.clear(), head_ = 0;
    }

private:
    // Flags are kept as bytes: the packed vector<bool> hands out no references.
    using Stored = std::conditional_t<std::is_same_v<T, bool>, unsigned char, T>;
    std::vector<Stored> items_;
    size_t head_ = 0;
};

enum class OpKind { Press, Move, Release, Cancel };
struct Op {
    OpKind kind;
    Vector2 position;
};

struct Finger {
    int id = 0;
    Touch touch;
    // The position reported last frame; deltaPosition is measured from here.
    Vector2 lastFramePosition{0, 0};
    // When the finger was pressed or last moved; deltaTime is measured from here.
    double lastChange = 0;
    bool down = false;       // pressed and not yet released
    bool ending = false;     // reported Ended/Canceled this frame; removed next frame
    PendingQueue<Op> pending;  // fed since the last frame
    uint64_t order = 0;      // when it was first pressed (report order)
};

struct MouseButton {
    bool held = false, down = false, up = false;
    PendingQueue<bool> pending;  // true = press, false = release
};

struct Axis {
    std::string name;
    bool held = false, down = false, up = false;
    PendingQueue<bool> pendingButton;
    float value = 0.f, pendingValue = 0.f;
    bool valuePending = false;
};

// All input state. A default-constructed State has no axes, so whoever creates one must fill them
// from DefaultAxes, because AdvanceFrame indexes the mouse axes directly.
struct State {
    std::map<int, MouseButton> keys;  // by KeyCode
    std::map<int, Finger> fingers;
    uint64_t nextOrder = 0;
    std::vector<Touch> visible;
    std::vector<const Finger*> order;  // scratch of AdvanceFrame
    MouseButton mouse[3];
    Vector2 mousePos{0, 0}, pendingMousePos{0, 0};
    bool mouseMovePending = false;
    bool mouseSeen = false;
    // The mouse's emulated touch.
    Touch mouseTouch;
    bool mouseTouchActive = false;
    Vector2 mouseTouchLast{0, 0};
    double mouseTouchChange = 0;
    bool mouseAsTouch = true;
    std::vector<Axis> axes;
    // No axis has a button change waiting or a value to take, and none reports a press or a
    // release this frame: the frame's pass over them would change nothing.
    bool axesStill = false;
    std::function<bool(int)> overUI;
};

constexpr std::string_view kAxisNames[] = {"Horizontal", "Vertical", "Fire1",   "Fire2",   "Fire3",            "Jump",
                                           "Submit",     "Cancel",   "Mouse X", "Mouse Y", "Mouse ScrollWheel"};
// The mouse's axes, written every frame, by their place in the list.
constexpr size_t kMouseXAxis = 8, kMouseYAxis = 9;
static_assert(kAxisNames[kMouseXAxis] == "Mouse X" && kAxisNames[kMouseYAxis] == "Mouse Y");

std::vector<Axis> DefaultAxes() {
    std::vector<Axis> a;
    for (std::string_view n : kAxisNames) a.push_back(Axis{std::string(n)});
    return a;
}

State& S() {
    static State s = [] {
        State st;
        st.axes = DefaultAxes();
        return st;
    }();
    return s;
}

Axis& FindAxis(std::string_view name) {
    for (auto& a : S().axes)
        if (a.name == name) return a;
    throw std::invalid_argument("Input Axis " + std::string(name) + " is not setup.");
}

double Now() { return Time::realtimeSinceStartupAsDouble(); }

// Takes queued operations up to the first press or release that changes the finger, and leaves the
// rest for later frames. Press at (10,10), move to (14,10) and release, all fed before one frame,
// give Began at (10,10), then Ended at (14,10) with a delta of (4,0).
void AdvanceFinger(Finger& f) {
    Touch& t = f.touch;
    t.deltaPosition = {0, 0};
    while (!f.pending.empty()) {
        Op op = f.pending.front();
        if (op.kind == OpKind::Move) {
            // Moves do not end the loop, so several in one frame merge into a single delta. A move
            // before the press is dropped.
            f.pending.pop_front();
            if (f.down) t.position = op.position;
            continue;
        }
        if (op.kind == OpKind::Press) {
            if (f.down) {  // a second press without a release: taken as a move
                f.pending.pop_front();
                t.position = op.position;
                continue;
            }
            f.pending.pop_front();
            f.down = true;
            // The number is given when the press is processed, not when it is fed. Fingers that
            // begin in the same frame are numbered by ascending id, the order in which
            // AdvanceFrame walks the map.
            f.order = S().nextOrder++;
            t = Touch{};
            t.fingerId = f.id;
            t.position = op.position;
            t.phase = TouchPhase::Began;
            f.lastFramePosition = op.position;
            f.lastChange = Now();
            return;  // Began holds for this frame; later ops wait
        }
        // Release or cancel.
        if (!f.down) {
            // A release with no press before it has nothing to end and is dropped.
            f.pending.pop_front();
            continue;
        }
        f.pending.pop_front();
        t.deltaPosition = t.position - f.lastFramePosition;
        t.phase = op.kind == OpKind::Cancel ? TouchPhase::Canceled : TouchPhase::Ended;
        t.deltaTime = static_cast<float>(Now() - f.lastChange);
        f.down = false;
        f.ending = true;
        return;
    }
    // The queue is drained without a press or release: the finger either was never down or is
    // being held, and a held one becomes Moved or Stationary.
    if (!f.down) return;
    t.deltaPosition = t.position - f.lastFramePosition;
    bool changed = glm::dot(t.deltaPosition, t.deltaPosition) > 0;
    t.phase = changed ? TouchPhase::Moved : TouchPhase::Stationary;
    if (changed) {
        t.deltaTime = static_cast<float>(Now() - f.lastChange);
        f.lastChange = Now();
    }
    f.lastFramePosition = t.position;
}

// Entries that repeat the held state are skipped without using up the frame. From not held, press,
// press, release gives down in the first frame and up in the second.
void AdvanceEdges(bool& held, bool& down, bool& up, PendingQueue<bool>& pending) {
    down = up = false;
    // One change per frame, so a press and a release fed together show on two frames.
    while (!pending.empty()) {
        bool press = pending.front();
        pending.pop_front();
        if (press == held) continue;
        held = press;
        (press ? down : up) = true;
        break;
    }
}

// Initialising this constant registers the hooks during static initialisation; its value is not
// used.
[[maybe_unused]] const bool hooksRegistered = [] {
    Engine::AddHook(Hook::Input, [] { Input::AdvanceFrame(); });
    Engine::AddHook(Hook::Reset, [] {
        Input::Reset();
        Screen::Reset();
    });
    return true;
}();

}  // namespace

void Input::AdvanceFrame() {
    auto& s = S();
    for (auto it = s.fingers.begin(); it != s.fingers.end();) {
        Finger& f = it->second;
        // The finger's end was reported last frame. It goes now, unless a new press is already
        // queued; then the same entry starts over with Began.
        if (f.ending) {
            f.ending = false;
            if (f.pending.empty()) {
                it = s.fingers.erase(it);
                continue;
            }
        }
        AdvanceFinger(f);
        // Removes an entry whose queue held nothing that began a touch.
        if (!f.down && !f.ending && f.pending.empty()) {
            it = s.fingers.erase(it);
            continue;
        }
        ++it;
    }

    // Kept from before the update, since the mouse axes report this frame's movement.
    Vector2 before = s.mousePos;
    if (s.mouseMovePending) s.mousePos = s.pendingMousePos, s.mouseMovePending = false;
    for (auto& b : s.mouse) AdvanceEdges(b.held, b.down, b.up, b.pending);
    for (auto& [code, k] : s.keys) AdvanceEdges(k.held, k.down, k.up, k.pending);
    if (!s.axesStill) {
        bool still = true;
        for (auto& a : s.axes) {
            AdvanceEdges(a.held, a.down, a.up, a.pendingButton);
            if (a.valuePending) a.value = a.pendingValue, a.valuePending = false;
            // A press or release seen this frame needs one more pass to clear its flag, so the
            // axes count as still one frame after the last change.
            still = still && a.pendingButton.empty() && !a.down && !a.up;
        }
        s.axesStill = still;
    }
    // Written after the axis pass and outside the axesStill check, so the mouse movement replaces
    // a value given to these two axes through SetAxis.
    s.axes[kMouseXAxis].value = s.mousePos.x - before.x;
    s.axes[kMouseYAxis].value = s.mousePos.y - before.y;

    // The visible list: real touches by when they began, else the mouse as a touch.
    s.visible.clear();
    auto& order = s.order;
    order.clear();
    for (auto& [id, f] : s.fingers)
        if (f.down || f.ending) order.push_back(&f);
    // The map yields fingers by id; sorting puts them in press order. If finger 5 began a frame
    // before finger 2, the list is 5, 2.
    if (order.size() > 1)
        std::sort(order.begin(), order.end(), [](const Finger* a, const Finger* b) { return a->order < b->order; });
    for (const Finger* f : order) s.visible.push_back(f->touch);

    MouseButton& left = s.mouse[0];
    // The emulated touch reported its end last frame, so Ended lasts one frame.
    if (s.mouseTouchActive && s.mouseTouch.phase >= TouchPhase::Ended) s.mouseTouchActive = false;
    Touch& mt = s.mouseTouch;
    // Relies on the button edges updated above: AdvanceEdges sets down and up in different frames,
    // so Began comes before Ended even for a click fed at once. The touch is tracked even while
    // real touches hide it or mouseAsTouch is off.
    if (left.down) {
        mt = Touch{};
        mt.fingerId = kMouseFingerId;
        mt.position = s.mousePos;
        mt.phase = TouchPhase::Began;
        s.mouseTouchActive = true;
        s.mouseTouchLast = s.mousePos;
        s.mouseTouchChange = Now();
    } else if (s.mouseTouchActive) {
        mt.position = s.mousePos;
        mt.deltaPosition = s.mousePos - s.mouseTouchLast;
        bool moved = glm::dot(mt.deltaPosition, mt.deltaPosition) > 0;
        mt.phase = left.up ? TouchPhase::Ended : (moved ? TouchPhase::Moved : TouchPhase::Stationary);
        if (moved || left.up) mt.deltaTime = static_cast<float>(Now() - s.mouseTouchChange), s.mouseTouchChange = Now();
        s.mouseTouchLast = s.mousePos;
    }
    if (s.mouseAsTouch && s.visible.empty() && s.mouseTouchActive) s.visible.push_back(mt);
}

int Input::touchCount() { return static_cast<int>(S().visible.size()); }
// The index is a place in this frame's list, not a finger id.
Touch Input::GetTouch(int index) {
    auto& v = S().visible;
    if (index < 0 || index >= static_cast<int>(v.size()))
        throw std::out_of_range("touch index " + std::to_string(index) + " out of range (" + std::to_string(v.size()) +
                                " touches)");
    return v[index];
}
// The list is rebuilt by every AdvanceFrame; copy what must last longer.
const std::vector<Touch>& Input::touches() { return S().visible; }
bool Input::touchSupported() { return true; }
bool Input::mousePresent() { return true; }

// An unknown button number reads as not pressed, whereas unknown axis names throw.
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().mouse[b].held; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().mouse[b].down; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().mouse[b].up; }
Vector3 Input::mousePosition() { return {S().mousePos.x, S().mousePos.y, 0}; }

// Looks up with find, so asking about a key that was never fed adds no entry.
bool Input::GetKey(KeyCode key) {
    auto it = S().keys.find(int(key));
    return it != S().keys.end() && it->second.held;
}
bool Input::GetKeyDown(KeyCode key) {
    auto it = S().keys.find(int(key));
    return it != S().keys.end() && it->second.down;
}
bool Input::GetKeyUp(KeyCode key) {
    auto it = S().keys.find(int(key));
    return it != S().keys.end() && it->second.up;
}
void Input::SetKey(KeyCode key, bool down) { S().keys[int(key)].pending.push_back(down); }

bool Input::GetButton(std::string_view name) {
    try {
        return FindAxis(name).held;
    } catch (const std::invalid_argument&) {
        throw std::invalid_argument("Input Button " + std::string(name) + " is not setup.");
    }
}
bool Input::GetButtonDown(std::string_view name) {
    // Called for its check alone: an unknown name throws here with the button wording rather than
    // the axis one.
    GetButton(name);
    return FindAxis(name).down;
}
bool Input::GetButtonUp(std::string_view name) {
    GetButton(name);
    return FindAxis(name).up;
}
// No smoothing is applied; both calls give the same number.
float Input::GetAxis(std::string_view name) { return GetAxisRaw(name); }
float Input::GetAxisRaw(std::string_view name) {
    Axis& a = FindAxis(name);
    // A nonzero value wins over the button: with Jump held the result is 1, after SetAxis of 0.5
    // it is 0.5, and after SetAxis of 0 it is 1 again.
    if (a.value != 0) return a.value;
    return a.held ? 1.f : 0.f;
}
const std::vector<std::string>& Input::ButtonNames() {
    static std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (auto& a : DefaultAxes()) n.push_back(a.name);
        return n;
    }();
    return names;
}

bool Input::mouseAsTouch() { return S().mouseAsTouch; }
void Input::SetMouseAsTouch(bool on) { S().mouseAsTouch = on; }

void Input::SetPointerOverUIHook(std::function<bool(int)> hook) { S().overUI = std::move(hook); }
bool Input::IsPointerOverUI(int fingerId) { return S().overUI ? S().overUI(fingerId) : false; }

// Creates the finger's entry when needed. MoveFinger and ReleaseFinger ignore an id that has none,
// so the press must be fed first.
void Input::PressFinger(int id, Vector2 p) {
    Finger& f = S().fingers[id];
    f.id = id;
    f.pending.push_back({OpKind::Press, p});
}
void Input::MoveFinger(int id, Vector2 p) {
    auto it = S().fingers.find(id);
    if (it != S().fingers.end()) it->second.pending.push_back({OpKind::Move, p});
}
void Input::ReleaseFinger(int id, bool canceled) {
    auto it = S().fingers.find(id);
    // The position here is a filler: a release ends the touch at its last known position.
    if (it != S().fingers.end()) it->second.pending.push_back({canceled ? OpKind::Cancel : OpKind::Release, {0, 0}});
}
void Input::PressMouse(int button, Vector2 p) {
    MoveMouse(p);
    if (button >= 0 && button < 3) S().mouse[button].pending.push_back(true);
}
// Keeps just the latest position, unlike finger moves, which are queued. A press at A followed by
// a move to B before the next frame begins at B.
void Input::MoveMouse(Vector2 p) {
    S().pendingMousePos = p;
    S().mouseMovePending = true;
}
void Input::ReleaseMouse(int button) {
    if (button >= 0 && button < 3) S().mouse[button].pending.push_back(false);
}
void Input::SetButton(std::string_view name, bool down) {
    try {
        FindAxis(name).pendingButton.push_back(down);
        // Without this, AdvanceFrame would skip the axes and leave the change waiting.
        S().axesStill = false;
    } catch (const std::invalid_argument&) {
        throw std::invalid_argument("Input Button " + std::string(name) + " is not setup.");
    }
}
void Input::SetAxis(std::string_view name, float value) {
    Axis& a = FindAxis(name);
    a.pendingValue = value;
    a.valuePending = true;
    S().axesStill = false;
}

// Also drops the pointer-over-UI hook and turns mouseAsTouch back on, so both must be set again
// afterwards if needed.
void Input::Reset() {
    auto& s = S();
    s = State{};
    s.axes = DefaultAxes();
}

}  // namespace vessa
