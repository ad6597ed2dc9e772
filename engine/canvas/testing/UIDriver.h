#pragma once
// Drives the UI from tests the way a finger does: finds a widget by name, checks that a real
// raycast at its centre reaches it, and presses, drags, scrolls or types there, stepping frames.
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/EventSystem.h"

namespace vessa::testing {

class UIDriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Building blocks for UI tests: an event system, an overlay canvas with a raycaster, and UI
// objects placed by anchors, size and position under a parent.
EventSystem& CreateEventSystem();
Canvas& CreateCanvas(std::string name = "Canvas", int sortingOrder = 0);
Figment& CreateUIObject(std::string name, Transform& parent, const Vector2& size = {100, 100},
                        const Vector2& anchoredPosition = {0, 0});

class UIDriver {
public:
    explicit UIDriver(int pointerId = 0) : pointerId_(pointerId) {}

    // A figment by name or by path from a root ("Canvas/Panel/BtnOk"); active ones first.
    Figment& Find(std::string_view nameOrPath) const;
    // Centre of the figment's rectangle in screen pixels.
    Vector2 CenterOf(std::string_view nameOrPath) const;
    Vector2 CenterOf(const Figment& f) const;
    // The front-most raycast hit at a screen point after the canvases update; null for none.
    Figment* HitAt(const Vector2& screenPoint) const;
    // Throws UIDriverError unless the ray at the centre hits the figment or one of its children.
    Vector2 AimAt(std::string_view nameOrPath) const;

    // Press and release at the widget's centre, one frame each.
    void Tap(std::string_view nameOrPath);
    void TapAt(const Vector2& screenPoint);
    void PressDown(std::string_view nameOrPath);
    void PressDownAt(const Vector2& screenPoint);
    void Release();
    // Press at the widget's centre, move by `delta` over `steps` frames, release.
    void Drag(std::string_view nameOrPath, const Vector2& delta, int steps = 5);
    void DragFrom(const Vector2& start, const Vector2& delta, int steps = 5, bool release = true);
    void Scroll(std::string_view nameOrPath, const Vector2& delta);
    // Taps the input field, types the text (or replaces it when `replace`), ends the edit.
    void Type(std::string_view fieldName, std::string_view text, bool replace = true);

    // The label's raw text (Inkline), or the input field's text.
    std::string Text(std::string_view nameOrPath) const;
    float Fill(std::string_view nameOrPath) const;
    bool IsActive(std::string_view nameOrPath) const;

    int pointerId() const { return pointerId_; }

private:
    void Frame() const;
    int pointerId_;
    Vector2 last_{0, 0};
};

}  // namespace vessa::testing
