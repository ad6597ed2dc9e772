/*
 * Gives game code a handle on one Bullet body. Each component owns its native part and registers
 * it with the shared world for as long as it lives. Velocity and force calls act on the Bullet
 * body at once and do nothing while it is kinematic, whereas a requested pose is only stored until
 * the next step takes it. Force calls apply the component's current settings first, since the
 * public fields can change at any time without notice.
 */
#include "engine/physics/Rigidbody.h"
#include "engine/core/ComponentRegistration.h"

#include <limits>

#include "engine/core/Figment.h"
#include "engine/physics/PhysicsWorld.h"

namespace vessa {

namespace detail {
// Defined here because BodyNative is complete here; the public header only forward-declares it.
void BodyNativeDeleter::operator()(BodyNative* n) const { delete n; }
}  // namespace detail

using detail::FromBt;
using detail::ToBt;

Rigidbody::Rigidbody() : native_(new detail::BodyNative) {
    auto& n = *native_;
    n.owner = this;
    // The body keeps a pointer to the compound, so the compound must outlive it; BodyNative
    // declares it first and so destroys it last.
    btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, &n.compound, btVector3(1.f / 6, 1.f / 6, 1.f / 6));
    n.body = std::make_unique<detail::BulletBody>(info);
    n.body->setUserPointer(nullptr);  // queries go through the colliders' own objects
    auto& w = detail::World();
    w.AddBody(this);
    w.ApplySettings(n);
}

Rigidbody::~Rigidbody() {
    // WorldIfAny avoids creating a new world when the old one has already been dropped. native_
    // still exists here, as members go after this body runs.
    if (auto* w = detail::WorldIfAny()) w->RemoveBody(this);
}

Vector3 Rigidbody::velocity() const {
    native_->body->SettleVelocity();
    return FromBt(native_->body->getLinearVelocity());
}
void Rigidbody::SetVelocity(const Vector3& v) {
    if (isKinematic) return;
    // A move still pending from a kinematic phase must be settled first, or the next read would
    // overwrite the velocity set here.
    native_->body->SettleVelocity();
    // The factor works per axis: (3, 4, 0) with factor (1, 0, 1) becomes (3, 0, 0).
    native_->body->setLinearVelocity(ToBt(v) * native_->body->getLinearFactor());
    native_->body->activate(true);
}
Vector3 Rigidbody::angularVelocity() const {
    native_->body->SettleVelocity();
    return FromBt(native_->body->getAngularVelocity());
}
void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (isKinematic) return;
    native_->body->SettleVelocity();
    native_->body->setAngularVelocity(ToBt(w) * native_->body->getAngularFactor());
    native_->body->activate(true);
}
// A requested pose is reported before the step has moved the Transform.
Vector3 Rigidbody::position() const { return pendingPosition ? *pendingPosition : transform().position(); }
Quaternion Rigidbody::rotation() const { return pendingRotation ? *pendingRotation : transform().rotation(); }

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) { AddForceAtPosition(force, position(), mode); }

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& at, ForceMode mode) {
    if (isKinematic) return;
    auto& w = detail::World();
    w.ApplySettings(*native_);  // the current mass and freeze flags
    btRigidBody& b = *native_->body;
    // The floor keeps a zero or negative mass from cancelling or reversing the mass-independent
    // modes.
    float m = std::max(mass, 1e-7f);
    btVector3 f = ToBt(force);
    btVector3 rel = ToBt(at - position());
    switch (mode) {
        case ForceMode::Force: b.applyForce(f, rel); break;
        // Multiplying by mass cancels Bullet's division: mass 4 and acceleration 2 give force 8,
        // and 8 / 4 = 2. Spin from an off-centre point still depends on the inertia.
        case ForceMode::Acceleration: b.applyForce(f * m, rel); break;
        case ForceMode::Impulse: b.applyImpulse(f, rel); break;
        case ForceMode::VelocityChange: b.applyImpulse(f * m, rel); break;
    }
    b.activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic) return;
    auto& w = detail::World();
    w.ApplySettings(*native_);
    btRigidBody& b = *native_->body;
    // Bullet turns torque into spin through the world inertia tensor, which depends on
    // orientation, so the pose must be set before the tensor is refreshed.
    b.setWorldTransform(btTransform(ToBt(rotation()), ToBt(position())));
    b.updateInertiaTensor();
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: b.applyTorque(t); break;
        case ForceMode::Impulse: b.applyTorqueImpulse(t); break;
        case ForceMode::Acceleration:
        case ForceMode::VelocityChange: {
            // Mass-independent: scale by the inertia so that the angular change is `torque` itself.
            btVector3 inv = b.getInvInertiaDiagLocal();
            btMatrix3x3 basis = b.getWorldTransform().getBasis();
            // Vector times matrix applies the transpose, taking the torque into body axes, where
            // the inertia is diagonal.
            btVector3 local = t * basis;
            // Dividing by inverse inertia multiplies by inertia: torque 3 with inverse 0.5 gives
            // 6, which Bullet turns back into 3. An axis with inverse 0 cannot turn and gets 0
            // instead of a division by zero.
            btVector3 scaled(inv.x() > 0 ? local.x() / inv.x() : 0, inv.y() > 0 ? local.y() / inv.y() : 0,
                             inv.z() > 0 ? local.z() / inv.z() : 0);
            btVector3 world = basis * scaled;
            if (mode == ForceMode::Acceleration) b.applyTorque(world);
            else b.applyTorqueImpulse(world);
            break;
        }
    }
    b.activate(true);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (isKinematic) return;
    // The body's point nearest the centre, over its colliders (its position when it has none).
    Vector3 nearest = position();
    float best = std::numeric_limits<float>::max();
    bool any = false;
    for (Collider* c : figment().GetComponentsInChildren<Collider>(false)) {
        // Descendants may belong to a body of their own, so only colliders attached to this one
        // count.
        if (!c->IsLive() || c->attachedRigidbody() != this) continue;
        Vector3 p = c->ClosestPoint(centre);
        float d = glm::length(p - centre);
        if (d < best) best = d, nearest = p, any = true;
    }
    float distance = any ? best : glm::length(nearest - centre);
    if (radius > 0 && distance > radius) return;
    // At radius 10 and distance 4 the push keeps 0.6 of its force; at the radius it reaches 0.
    float falloff = radius > 0 ? 1.f - distance / radius : 1.f;
    // Lowering the origin tilts only the direction; distance and fall-off still use the real
    // centre.
    Vector3 origin = centre - Vector3(0, upwardsModifier, 0);
    Vector3 dir = nearest - origin;
    if (glm::dot(dir, dir) < 1e-12f) dir = position() - origin;  // the centre lies inside the body
    // Last resort when the body's position coincides with the origin too, since normalising a zero
    // vector gives NaN.
    if (glm::dot(dir, dir) < 1e-12f) dir = Vec3::up;
    AddForceAtPosition(glm::normalize(dir) * (explosionForce * falloff), nearest, mode);
}

// A second call before the step replaces the first.
void Rigidbody::MovePosition(const Vector3& p) { pendingPosition = p; }
void Rigidbody::MoveRotation(const Quaternion& q) { pendingRotation = q; }
bool Rigidbody::IsSleeping() const { return !isKinematic && !native_->body->isActive(); }
void Rigidbody::WakeUp() { native_->body->activate(true); }

}  // namespace vessa

// The combined flags are sums of the axis bits: 2 + 4 + 8 = 14, 16 + 32 + 64 = 112, and 14 + 112 =
// 126.
VESSA_ENUM(vessa::RigidbodyConstraints, "vessa.RigidbodyConstraints",
           (None, FreezePositionX, FreezePositionY, FreezePositionZ, FreezeRotationX, FreezeRotationY, FreezeRotationZ,
            FreezePosition, FreezeRotation, FreezeAll))
VESSA_COMPONENT(vessa::Rigidbody, "vessa.Rigidbody", (mass, drag, angularDrag, useGravity, isKinematic, constraints))
