#pragma once
// Position, rotation and scale of a figment, its parent and its ordered children.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vessa {

class Transform : public Component {
public:
    ~Transform() override;
    // Changes whenever this transform's world pose may have changed (its own or an ancestor's
    // move, a new parent), as seen by a reader of position(), rotation() or the world matrix
    // (those cache the pose the change drops). Unique across transforms, so a stored value names
    // one pose of one.
    uint64_t poseVersion() const { return poseVersion_; }

    Vector3 localPosition() const { return localPosition_; }
    // A write of the value already held changes nothing: the cached world pose, the pose version
    // and the children's caches stay (the canvases place their roots again every frame).
    void SetLocalPosition(const Vector3& p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        Changed();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) {
        Quaternion n = glm::normalize(q);
        if (n == localRotation_) return;
        localRotation_ = n;
        Changed();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        if (s == localScale_) return;
        localScale_ = s;
        Changed();
    }
    Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Euler(e)); }

    // World position and rotation; read again before a change, they are the kept values.
    Vector3 position() const {
        if (!parent_) return localPosition_;
        return (cached_ & kPosition) ? worldPosition_ : ComputePosition();
    }
    void SetPosition(const Vector3& p);
    Quaternion rotation() const { return (cached_ & kRotation) ? worldRotation_ : ComputeRotation(); }
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Euler(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return RotateVector(rotation(), Vec3::forward); }
    Vector3 right() const { return RotateVector(rotation(), Vec3::right); }
    Vector3 up() const { return RotateVector(rotation(), Vec3::up); }
    void SetForward(const Vector3& f) { SetRotation(LookRotation(f)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return RotateVector(rotation(), d); }
    Vector3 InverseTransformDirection(const Vector3& d) const { return RotateVector(inverseRotation(), d); }
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& d, bool selfSpace = true);
    void Rotate(const Vector3& eulerDegrees, bool selfSpace = true);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    // The same turn when `half` is HalfAngleOf(degrees) (a caller turning by one angle each frame
    // keeps it). SetPosition(point + q * (position() - point)), then SetRotation(q * rotation()):
    // moving the position leaves the world rotation as it was, so the pose is read once and
    // changed once.
    void RotateAround(const Vector3& point, const Vector3& axis, const HalfAngle& half) {
        const Quaternion q = AngleAxis(half, axis);
        SetPositionAndRotation(point + RotateVector(q, position() - point), Multiply(q, rotation()));
    }
    void LookAt(const Vector3& worldPoint, const Vector3& up = Vec3::up);

    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;
    // Finds a descendant by a path of names ("Body/Wheel_F"); nullptr when absent.
    Transform* Find(std::string_view path) const;
    // Path of names from `ancestor` (exclusive) down to this; empty for the ancestor itself.
    std::string PathFrom(const Transform* ancestor) const;

    // True for the UI's rect transforms (set by their constructor): the UI's walks up and down
    // the tree ask this rather than cast.
    bool isRect() const { return isRect_; }

    // Counts the changes that can alter what a walk over the UI's rect trees finds: a rect
    // figment activated or deactivated, a component added to one or a behaviour on one enabled or
    // disabled, a rect transform moved to another parent or place among its siblings or destroyed.
    // The UI adds its own (its components made and destroyed, group alphas, canvas settings), so a
    // walk whose inputs kept this count can keep its result.
    static uint64_t rectTreeVersion() { return rectTreeVersion_; }
    static void NoteRectTreeChange() { ++rectTreeVersion_; }

    // Overridden by layout-aware transforms (the UI's rect transform).
    virtual void OnParentChanged() {}
    virtual void OnTransformChanged() {}

private:
    friend class Figment;
    friend class Engine;
    void Changed() {
        localCached_ = false;
        poseVersion_ = NextPoseVersion();
        if (cached_ != 0) Dirty();
        OnTransformChanged();
    }
    // Drops the cached world pose of this transform and its descendants. A cached descendant
    // implies a cached ancestor (each is computed from its parent's), so an uncached transform
    // stops the walk unless `whole` asks for every descendant.
    void Dirty(bool whole = false) const;
    // The world position and rotation computed and kept, for the reads above.
    Vector3 ComputePosition() const;
    Quaternion ComputeRotation() const;
    // glm::inverse(rotation()), kept with the world pose (children turned in world space ask it).
    Quaternion inverseRotation() const;
    // The local rotation that gives world rotation `q` under the current parent.
    Quaternion LocalRotationFor(const Quaternion& q) const;
    // The kept world matrix and its inverse, computed first when dropped.
    const Matrix4x4& WorldMatrix() const;
    const Matrix4x4& WorldInverse() const;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // World pose computed from the local values up the chain, kept until something changes.
    enum : uint8_t { kMatrix = 1, kInverse = 2, kRotation = 4, kInverseRotation = 8, kPosition = 16 };
    mutable uint8_t cached_ = 0;
    // The local matrix (translation x rotation x scale) is kept apart from the world pose: a move
    // above this transform drops the world pose but not it.
    mutable bool localCached_ = false;

protected:
    bool isRect_ = false;

private:
    mutable Matrix4x4 local_{1.f};
    mutable Matrix4x4 world_{1.f};
    mutable Matrix4x4 worldInverse_{1.f};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable Quaternion worldInverseRotation_{1, 0, 0, 0};
    mutable Vector3 worldPosition_{0, 0, 0};  // kept for a transform with a parent
    mutable uint64_t poseVersion_ = NextPoseVersion();
    static uint64_t NextPoseVersion() { return ++lastPoseVersion_; }
    static inline uint64_t lastPoseVersion_ = 0;
    static inline uint64_t rectTreeVersion_ = 0;
};

}  // namespace vessa
