/*
 * Converts points between world, viewport and screen space, builds the view and projection
 * matrices, and keeps a list of the cameras that exist. The conversions work in the object's own
 * frame, with +z forward, and share one perspective model: at distance z, half the view height is
 * z times the tangent of half the field of view. Pixel size comes from the target texture or else
 * the screen, and the aspect follows from it.
 */
#include "engine/render/Camera.h"
#include "engine/core/ComponentRegistration.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Figment.h"
#include "engine/core/Screen.h"

namespace vessa {

namespace {
std::vector<Camera*>& Registry() {
    static auto* all = new std::vector<Camera*>;  // outlives the cameras destroyed at exit
    return *all;
}
// Cameras are listed from construction to destruction, so lookups must filter out those disabled,
// being destroyed or on inactive objects.
bool Live(const Camera* c) { return c->enabled() && !c->IsDestroying() && c->figment().activeInHierarchy(); }
}  // namespace

Camera::Camera() { Registry().push_back(this); }
Camera::~Camera() { std::erase(Registry(), this); }

Camera* Camera::main() {
    for (Camera* c : Registry())
        if (Live(c) && c->figment().CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Registry())
        if (Live(c)) out.push_back(c);
    return out;
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(1, pixelHeight())); }
int Camera::pixelWidth() const { return targetTexture ? std::max(1, targetTexture->width) : Screen::width(); }
int Camera::pixelHeight() const { return targetTexture ? std::max(1, targetTexture->height) : Screen::height(); }

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& t = transform();
    Vector3 local = glm::inverse(t.rotation()) * (world - t.position());
    float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // A point in the camera's plane would divide by zero, so z is held off zero with its sign
    // kept; the returned z is the true one.
    float z = local.z;
    if (std::fabs(z) < 1e-12f) z = z < 0 ? -1e-12f : 1e-12f;
    return {local.x / (z * tanHalf * aspect()) * 0.5f + 0.5f, local.y / (z * tanHalf) * 0.5f + 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // Pixels map to -1..1 across the view: in a width of 800, x 600 gives 0.5. Multiplying by the
    // depth then undoes the division in WorldToViewportPoint.
    float vx = screen.x / pixelWidth() * 2.f - 1.f;
    float vy = screen.y / pixelHeight() * 2.f - 1.f;
    Vector3 local(vx * tanHalf * aspect() * screen.z, vy * tanHalf * screen.z, screen.z);
    return transform().position() + transform().rotation() * local;
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    CastRay& c = castRay_;
    const int w = pixelWidth(), h = pixelHeight();
    // The ray reads the rotation, which stays cached until this transform or one above it moves
    // and its pose version changes.
    // Inputs compared bit for bit: the same bits cast the same ray (signed zeros and NaNs too).
    auto same = [](float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); };
    // Width and height stand for the aspect here, as it is computed from them alone.
    if (c.pose == transform().poseVersion() && same(c.x, screen.x) && same(c.y, screen.y) &&
        same(c.fieldOfView, fieldOfView) && same(c.nearClipPlane, nearClipPlane) && c.pixelWidth == w && c.pixelHeight == h)
        return c.ray;
    Vector3 onNear = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    // The ray starts on the near plane, not at the camera, and runs along the line from the camera
    // position through that point.
    Vector3 dir = Normalized(onNear - transform().position());
    // The order of the values must match CastRay's members.
    c = {screen.x, screen.y, fieldOfView, nearClipPlane, w, h, transform().poseVersion(), Ray{onNear, dir}};
    return c.ray;
}

Matrix4x4 Camera::projectionMatrix() const {
    return glm::perspective(fieldOfView * Mathf::Deg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Camera space looks down -z (GL): flip z of the object's space.
    Matrix4x4 flip = glm::scale(Matrix4x4(1.f), Vector3(1, 1, -1));
    // Scale is left out, so scaling the object does not distort the view.
    Matrix4x4 pose = glm::translate(Matrix4x4(1.f), transform().position()) * glm::mat4_cast(transform().rotation());
    return flip * glm::inverse(pose);
}

}  // namespace vessa

VESSA_COMPONENT(vessa::Camera, "vessa.Camera", (fieldOfView, nearClipPlane, farClipPlane, depth, cullingMask, backgroundColor, clearFlags))
