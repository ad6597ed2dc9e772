/*
 * Picks one live virtual camera per update, moves it toward its targets and copies its pose and
 * field of view to the main camera. Cameras enter a shared list on construction and take a new
 * raise number then, on enabling and on SetPriority. CameraBrain::Update chooses by priority and
 * then by latest raise, and tells UpdatePose to snap when the choice has changed.
 */
#include "engine/render/VirtualCamera.h"
#include "engine/core/ComponentRegistration.h"

#include <algorithm>
#include <vector>

#include "engine/core/Figment.h"
#include "engine/render/Camera.h"

namespace vessa {

namespace {
// nextRaise only grows, so a larger number means raised later. live remembers the last choice so
// that a change can be noticed.
struct State {
    std::vector<VirtualCamera*> cameras;  // creation order
    uint64_t nextRaise = 0;
    Ref<VirtualCamera> live;
};
State& S() {
    static auto* s = new State;  // outlives the cameras destroyed at exit
    return *s;
}
// Share of the remaining distance covered in dt, settling to 1 % in `damping` seconds.
float DampShare(float damping, float dt) {
    // Without damping the whole distance is covered at once; returning here also keeps a zero
    // damping out of the division.
    if (damping <= 0 || dt <= 0) return 1.f;
    // 4.60517 is ln 100. With damping 1 and dt 0.5 the share is 0.9, so two such steps leave 0.1 *
    // 0.1, or 1 %.
    return 1.f - std::exp(-4.60517f * dt / damping);
}
}  // namespace

float VirtualCamera::DampShareOf(const Damping& d) { return DampShare(d.seconds, d.dt); }

VirtualCamera::VirtualCamera() {
    S().cameras.push_back(this);
    raisedAt_ = ++S().nextRaise;
}
VirtualCamera::~VirtualCamera() { std::erase(S().cameras, this); }

void VirtualCamera::SetPriority(int p) {
    // Setting the same priority again still raises the camera above others of equal priority.
    priority_ = p;
    raisedAt_ = ++S().nextRaise;
}
void VirtualCamera::OnEnable() { raisedAt_ = ++S().nextRaise; }
bool VirtualCamera::IsLive() const { return enabled() && !IsDestroying() && figment().activeInHierarchy(); }

void VirtualCamera::UpdatePose(float dt, bool snap) {
    Transform& t = transform();
    Vector3 pos = t.position();
    if (Transform* f = follow()) {
        Quaternion frame = f->rotation();
        Vector3 goal = f->position() + frame * followOffset;
        if (snap) {
            pos = goal;
        } else {
            // The distance is turned into the target's frame so that each damping value acts along
            // the target's own axis, then turned back before it is added.
            Vector3 delta = glm::inverse(frame) * (goal - pos);
            delta.x *= shareX_({positionDamping.x, dt}, DampShareOf);
            delta.y *= shareY_({positionDamping.y, dt}, DampShareOf);
            delta.z *= shareZ_({positionDamping.z, dt}, DampShareOf);
            pos += frame * delta;
        }
    }
    Quaternion rot = t.rotation();
    if (Transform* l = lookAt()) {
        // Aims from the position just computed, so the follow step has to come first.
        Vector3 dir = l->position() + l->rotation() * lookAtOffset - pos;
        // A target almost at the camera gives no usable direction, so the rotation is kept.
        if (glm::dot(dir, dir) > 1e-10f) {
            Quaternion goal = LookRotation(dir);
            rot = snap ? goal : Slerp(rot, goal, shareRotation_({rotationDamping, dt}, DampShareOf));
        }
    }
    t.SetPositionAndRotation(pos, rot);
}

VirtualCamera* CameraBrain::ActiveVirtualCamera() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : S().cameras) {
        if (!v->IsLive()) continue;
        // Of cameras with priority 10 raised 3rd, priority 10 raised 7th and priority 5 raised
        // 9th, the second wins. Raise numbers are not reused, so list order does not decide a tie.
        if (!best || v->priority() > best->priority() ||
            (v->priority() == best->priority() && v->raisedAt() > best->raisedAt()))
            best = v;
    }
    return best;
}

void CameraBrain::Update(float dt) {
    VirtualCamera* v = ActiveVirtualCamera();
    // Compared before live is overwritten. The first camera chosen after a spell with none also
    // counts as a cut and snaps.
    bool cut = v != S().live.get();
    S().live = v;
    // With no live camera the main camera stays as it was.
    if (!v) return;
    v->UpdatePose(dt, cut);
    if (Camera* cam = Camera::main()) {
        cam->transform().SetPositionAndRotation(v->transform().position(), v->transform().rotation());
        cam->fieldOfView = v->fieldOfView;
    }
}

// Forgetting the last choice makes the next chosen camera snap; the camera list and raise counter
// stay.
void CameraBrain::Reset() { S().live = nullptr; }

}  // namespace vessa

template <> struct vessa::reflect::Fields<vessa::VirtualCamera> {
    static constexpr bool described = true;
    static auto list() {
        using V = vessa::VirtualCamera;
        // "priority" is bound to the field itself, not to SetPriority, so writing it this way
        // takes no new raise number.
        return std::make_tuple(
            ::vessa::reflect::MakeField("priority", &V::priority_), ::vessa::reflect::MakeField("followOffset", &V::followOffset),
            ::vessa::reflect::MakeField("positionDamping", &V::positionDamping),
            ::vessa::reflect::MakeField("lookAtOffset", &V::lookAtOffset),
            ::vessa::reflect::MakeField("rotationDamping", &V::rotationDamping),
            ::vessa::reflect::MakeField("fieldOfView", &V::fieldOfView));
    }
};
VESSA_DETAIL_COMPONENT_REGISTER(vessa::VirtualCamera, "vessa.VirtualCamera")
