#pragma once
// A perspective camera looking along its object's forward (+z), with y up. Screen points are in
// pixels from the bottom-left corner of the screen (Screen::width/height); their z is the distance
// in front of the camera.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTexture.h"

namespace vessa {

// What a camera fills its view with before drawing: the skybox (the render settings' skybox material,
// or the background gradient without one), the flat background colour, or nothing but depth.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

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
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    // Where the camera draws: an offscreen texture of its size, or the window when null. Its
    // pixel size and aspect are the target's then.
    std::shared_ptr<RenderTexture> targetTexture;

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

private:
    // The last ray cast and what it was cast from: the event system casts the same point through
    // the same camera for every canvas, frame after frame while a finger is held still.
    struct CastRay {
        float x = 0, y = 0, fieldOfView = 0, nearClipPlane = 0;
        int pixelWidth = 0, pixelHeight = 0;
        uint64_t pose = 0;  // the transform's pose version; 0 before the first cast
        Ray ray;
    };
    mutable CastRay castRay_;
};

}  // namespace vessa

VESSA_ENUM(vessa::CameraClearFlags, "vessa.CameraClearFlags", (Skybox, SolidColor, Depth, Nothing))
