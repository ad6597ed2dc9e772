#pragma once
// A body moved by the physics step (dynamic) or by its Transform (kinematic). Its colliders are
// those on its object and on descendants without a body of their own.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vessa {

enum class ForceMode {
    Force = 0,           // continuous, mass-dependent (applied over the next step)
    Impulse = 1,         // instant, mass-dependent
    VelocityChange = 2,  // instant, mass-independent
    Acceleration = 5,    // continuous, mass-independent
};

// Freeze flags; values as authored in templates.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

namespace detail {
struct BodyNative;
struct BodyNativeDeleter {
    void operator()(BodyNative* n) const;
};
}  // namespace detail

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Serialised settings, read by every physics step.
    float mass = 1.f;
    float drag = 0.f;          // linear damping per second
    float angularDrag = 0.05f; // angular damping per second
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(const Vector3& w);
    Vector3 position() const;
    Quaternion rotation() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // Pushes the body away from `position`: the push acts at the body's point closest to the
    // centre, scaled by 1 - distance / radius (no fall-off when radius is 0), along the direction
    // from the centre lowered by `upwardsModifier`. Nothing happens beyond the radius.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.f, ForceMode mode = ForceMode::Force);
    // Kinematic bodies move there in the next physics step; dynamic bodies are placed there.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
    bool IsSleeping() const;
    void WakeUp();

    detail::BodyNative* native() const { return native_.get(); }
    // Pose requested by MovePosition / MoveRotation, taken by the next step.
    std::optional<Vector3> pendingPosition;
    std::optional<Quaternion> pendingRotation;

private:
    std::unique_ptr<detail::BodyNative, detail::BodyNativeDeleter> native_;
};

}  // namespace vessa

VESSA_ENUM(vessa::ForceMode, "vessa.ForceMode", (Force, Impulse, VelocityChange, Acceleration))
