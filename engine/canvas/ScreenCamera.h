#pragma once
// The screen's pixel size and the projection a UI canvas uses to map between screen pixels and
// world space. The renderer's camera derives from ScreenCamera and adds what it draws.
#include "engine/core/Figment.h"
#include "engine/core/Math.h"

namespace vessa {

// Pixel size of the game's screen (window or headless target). Screen coordinates start at the
// bottom-left corner, x to the right and y upwards.
class Screen {
public:
    static int width();
    static int height();
    static void SetResolution(int width, int height);
    static float dpi();
    static void SetDpi(float dpi);
};

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Projection between screen pixels and world space, looking along the object's forward (+z).
class ScreenCamera : public Behaviour {
public:
    bool orthographic = true;
    float orthographicSize = 5.f;  // half the view height in world units
    float fieldOfView = 60.f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    float depth = 0.f;

    int pixelWidth() const { return Screen::width(); }
    int pixelHeight() const { return Screen::height(); }
    float aspect() const;

    // Screen pixels in x and y, distance along the view direction in z.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Ray ScreenPointToRay(const Vector2& screen) const;
};

}  // namespace vessa
