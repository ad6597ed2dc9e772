/*
 * Keeps the screen's size and dpi in one shared state, put back to its defaults on an engine
 * reset, and maps between screen pixels and world space. Both directions pass through view space,
 * where the view's half height and half width at a point's depth link distances to the range -1 to
 * 1.
 */
#include "engine/canvas/ScreenCamera.h"

namespace vessa {

namespace {
struct ScreenState {
    int width = 1080, height = 1920;
    float dpi = 326.f;
};
ScreenState& State() {
    static ScreenState s;
    return s;
}
const int resetHook = Engine::AddHook(Hook::Reset, [] { State() = ScreenState{}; });
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
void Screen::SetResolution(int width, int height) {
    // At least one pixel each way, so the divisions by width and height here cannot meet a zero.
    State().width = std::max(1, width);
    State().height = std::max(1, height);
}
float Screen::dpi() { return State().dpi; }
void Screen::SetDpi(float dpi) { State().dpi = dpi; }

float ScreenCamera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Vector3 ScreenCamera::WorldToScreenPoint(const Vector3& world) const {
    const Transform& t = transform();
    Vector3 v = glm::inverse(t.rotation()) * (world - t.position());
    float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
    float halfH = orthographic ? orthographicSize : v.z * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // In perspective a point at the camera's own depth has no projection; the screen centre stands
    // in for a division by zero.
    if (halfH == 0.f) return {w * 0.5f, h * 0.5f, v.z};
    float halfW = halfH * aspect();
    return {(v.x / halfW * 0.5f + 0.5f) * w, (v.y / halfH * 0.5f + 0.5f) * h, v.z};
}

Vector3 ScreenCamera::ScreenToWorldPoint(const Vector3& screen) const {
    float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
    float halfH = orthographic ? orthographicSize : screen.z * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    float halfW = halfH * aspect();
    // On a screen 1080 wide, x = 810 gives 0.5, halfway from the centre to the right edge.
    Vector3 local{(screen.x / w * 2.f - 1.f) * halfW, (screen.y / h * 2.f - 1.f) * halfH, screen.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Ray ScreenCamera::ScreenPointToRay(const Vector2& screen) const {
    const Transform& t = transform();
    Ray ray;
    if (orthographic) {
        ray.origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
        ray.direction = t.forward();
    } else {
        ray.origin = t.position();
        // Normalizing cancels the depth, so any positive one would give this direction.
        ray.direction = Normalized(ScreenToWorldPoint({screen.x, screen.y, 1.f}) - t.position());
    }
    return ray;
}

}  // namespace vessa

VESSA_COMPONENT(vessa::ScreenCamera, "vessa.ScreenCamera",
                (orthographic, orthographicSize, fieldOfView, nearClipPlane, farClipPlane, depth))
