#pragma once
// Touches, mouse, named buttons and axes, read by game code once per frame. Everything that
// arrives (from the window backend, from tests, from the autoplay bot) is queued and applied in
// the frame loop's input phase, so a value holds for the whole frame:
//   - a pressed finger reports Began in the first frame it is seen, then Moved (when its position
//     changed since the previous frame) or Stationary, then Ended (or Canceled) in the frame its
//     release is applied, and is gone the frame after;
//   - a press and a release queued within one frame show as Began, then Ended a frame later;
//   - with no real touch down, the left mouse button is seen as finger kMouseFingerId.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/Reflect.h"

namespace vessa {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};       // pixels, origin bottom-left
    Vector2 deltaPosition{0, 0};  // since the previous frame
    float deltaTime = 0.f;        // seconds since the previous change
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

// Letter keys, valued as their lower-case ASCII code.
enum class KeyCode : int { A = 'a', D = 'd', S = 's', W = 'w' };

class Input {
public:
    static constexpr int kMouseFingerId = 0;

    // ---- reading ----
    static int touchCount();
    // Throws std::out_of_range when `index` is not below touchCount().
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool touchSupported();
    static bool mousePresent();

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();  // pixels, z = 0

    // Named buttons and axes of the input table ("Horizontal", "Vertical", "Fire1", "Jump",
    // "Submit", "Cancel", "Mouse X", "Mouse Y"). An unknown name throws std::invalid_argument.
    // Keyboard keys (desktop test scenes): held, went down or went up this frame.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static const std::vector<std::string>& ButtonNames();

    // The mouse acts as a touch when no real touch is down (on by default).
    static bool mouseAsTouch();
    static void SetMouseAsTouch(bool on);

    // Whether the pointer of a finger is over a UI element; the UI's event system fills the hook.
    // A fingerId of -1 asks about the mouse. False while no hook is set.
    static void SetPointerOverUIHook(std::function<bool(int fingerId)> hook);
    static bool IsPointerOverUI(int fingerId = -1);

    // ---- feeding (window backend, tests, autoplay) ----
    static void PressFinger(int fingerId, Vector2 position);
    static void MoveFinger(int fingerId, Vector2 position);
    static void ReleaseFinger(int fingerId, bool canceled = false);
    static void PressMouse(int button, Vector2 position);
    static void MoveMouse(Vector2 position);
    static void ReleaseMouse(int button);
    static void SetButton(std::string_view name, bool down);
    static void SetAxis(std::string_view name, float value);
    static void SetKey(KeyCode key, bool down);

    // Applies what was fed since the last call (the engine's input hook runs it each frame).
    static void AdvanceFrame();
    // Drops every touch, press, axis value and the hook.
    static void Reset();
};

}  // namespace vessa

VESSA_ENUM(vessa::TouchPhase, "vessa.TouchPhase", (Began, Moved, Stationary, Ended, Canceled))
