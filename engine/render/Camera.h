#pragma once
// A perspective camera looking along its object's forward (+z), with y up. Screen points are in
// pixels from the bottom-left corner of the screen (Screen::width/height); their z is the distance
// in front of the camera.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vessa {

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;

    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    float depth = 0.f;
    int cullingMask = -1;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0.f};

    // The first enabled camera on an active object tagged "MainCamera", in creation order.
    static Camera* main();
    // Enabled cameras on active objects, in creation order.
    static std::vector<Camera*> allCameras();

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Ray ScreenPointToRay(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Matrix4x4 projectionMatrix() const;  // right-handed GL clip space, camera looking down -z
    Matrix4x4 worldToCameraMatrix() const;
};

}  // namespace vessa
