/*
 * Keeps the transform tree and works out world poses lazily from local position, rotation and
 * scale. A read climbs to the parent as needed, stores its result and sets a bit in cached_; a
 * change clears those bits down the subtree through Dirty. World setters convert to local values
 * through the parent's inverse, so the local values stay the one source of truth. Code that writes
 * them directly must report the change afterwards, or stale world poses remain.
 */
#include "engine/core/Transform.h"

#include <immintrin.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Figment.h"

namespace vessa {

namespace {
// glm's own matrix steps done four lanes at a time: each lane takes the same products and sums
// in the same order as glm's scalar code, so the results are the same floats.
inline __m128 Column(const Matrix4x4& m, int c) { return _mm_loadu_ps(&m[c][0]); }
inline __m128 Splat(float f) { return _mm_set1_ps(f); }

// a * b as glm's mat4 product: column c is ((a0 * b[c].x + a1 * b[c].y) + a2 * b[c].z) + a3 * b[c].w.
void Multiply(const Matrix4x4& a, const Matrix4x4& b, Matrix4x4& out) {
    const __m128 a0 = Column(a, 0), a1 = Column(a, 1), a2 = Column(a, 2), a3 = Column(a, 3);
    // The columns are gathered here and stored only at the end, so `out` may be the same matrix as
    // `a` or `b`.
    __m128 r[4];
    for (int c = 0; c < 4; ++c) {
        __m128 sum = _mm_add_ps(_mm_mul_ps(a0, Splat(b[c][0])), _mm_mul_ps(a1, Splat(b[c][1])));
        sum = _mm_add_ps(sum, _mm_mul_ps(a2, Splat(b[c][2])));
        r[c] = _mm_add_ps(sum, _mm_mul_ps(a3, Splat(b[c][3])));
    }
    for (int c = 0; c < 4; ++c) _mm_storeu_ps(&out[c][0], r[c]);
}

// Vector3(m * Vector4(p, w)) as glm's mat4 x vec4: (m0 * x + m1 * y) + (m2 * z + m3 * w).
Vector3 Apply(const Matrix4x4& m, const Vector3& p, float w) {
    const __m128 lo = _mm_add_ps(_mm_mul_ps(Column(m, 0), Splat(p.x)), _mm_mul_ps(Column(m, 1), Splat(p.y)));
    const __m128 hi = _mm_add_ps(_mm_mul_ps(Column(m, 2), Splat(p.z)), _mm_mul_ps(Column(m, 3), Splat(w)));
    alignas(16) float r[4];
    _mm_store_ps(r, _mm_add_ps(lo, hi));
    return {r[0], r[1], r[2]};
}

// Lanes are named in result order, the reverse of _MM_SHUFFLE: Pick<1, 0, 0, 0> of (a, b, c, d)
// gives (b, a, a, a).
template <int i0, int i1, int i2, int i3>
inline __m128 Pick(__m128 v) { return _mm_shuffle_ps(v, v, _MM_SHUFFLE(i3, i2, i1, i0)); }

// glm's 2x2 minors of rows a and b: (m2a m3b - m3a m2b) twice, then (m1a m3b - m3a m1b) and
// (m1a m2b - m2a m1b), from the rows ra and rb (ra[c] = m[c][a]).
inline __m128 Minors(__m128 ra, __m128 rb) {
    return _mm_sub_ps(_mm_mul_ps(Pick<2, 2, 1, 1>(ra), Pick<3, 3, 3, 2>(rb)),
                      _mm_mul_ps(Pick<3, 3, 3, 2>(ra), Pick<2, 2, 1, 1>(rb)));
}

// glm::inverse of a 4x4 matrix: the cofactors, the determinant from the first row and the
// cofactors scaled by its reciprocal, each float as glm computes it.
void Invert(const Matrix4x4& m, Matrix4x4& out) {
    __m128 r0 = Column(m, 0), r1 = Column(m, 1), r2 = Column(m, 2), r3 = Column(m, 3);
    // Kept aside because the transpose overwrites r0 to r3 in place, and the determinant below
    // needs the untransposed first column.
    const __m128 c0 = r0;
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
    const __m128 fac0 = Minors(r2, r3), fac1 = Minors(r1, r3), fac2 = Minors(r1, r2);
    const __m128 fac3 = Minors(r0, r3), fac4 = Minors(r0, r2), fac5 = Minors(r0, r1);
    const __m128 vec0 = Pick<1, 0, 0, 0>(r0), vec1 = Pick<1, 0, 0, 0>(r1);
    const __m128 vec2 = Pick<1, 0, 0, 0>(r2), vec3 = Pick<1, 0, 0, 0>(r3);
    // The cofactor signs alternate like a chessboard, so neighbouring result columns start with
    // opposite signs.
    const __m128 signA = _mm_setr_ps(1.f, -1.f, 1.f, -1.f), signB = _mm_setr_ps(-1.f, 1.f, -1.f, 1.f);
    auto cofactors = [](__m128 va, __m128 fa, __m128 vb, __m128 fb, __m128 vc, __m128 fc, __m128 sign) {
        const __m128 d = _mm_sub_ps(_mm_mul_ps(va, fa), _mm_mul_ps(vb, fb));
        return _mm_mul_ps(_mm_add_ps(d, _mm_mul_ps(vc, fc)), sign);
    };
    const __m128 inv0 = cofactors(vec1, fac0, vec2, fac1, vec3, fac2, signA);
    const __m128 inv1 = cofactors(vec0, fac0, vec2, fac3, vec3, fac4, signB);
    const __m128 inv2 = cofactors(vec0, fac1, vec1, fac3, vec3, fac5, signA);
    const __m128 inv3 = cofactors(vec0, fac2, vec1, fac4, vec2, fac5, signB);
    // Collects the first lane of each cofactor column; its dot product with c0 is the determinant.
    // For a diagonal of 2, 4, 5, 1 the first cofactor is 4 * 5 * 1 = 20, the determinant 2 * 20 =
    // 40, and the first result 20 / 40 = 0.5.
    const __m128 row0 = _mm_movelh_ps(_mm_unpacklo_ps(inv0, inv1), _mm_unpacklo_ps(inv2, inv3));
    alignas(16) float dot[4];
    _mm_store_ps(dot, _mm_mul_ps(c0, row0));
    const __m128 scale = Splat(1.f / ((dot[0] + dot[1]) + (dot[2] + dot[3])));
    _mm_storeu_ps(&out[0][0], _mm_mul_ps(inv0, scale));
    _mm_storeu_ps(&out[1][0], _mm_mul_ps(inv1, scale));
    _mm_storeu_ps(&out[2][0], _mm_mul_ps(inv2, scale));
    _mm_storeu_ps(&out[3][0], _mm_mul_ps(inv3, scale));
}
}  // namespace

Transform::~Transform() {
    if (isRect_) NoteRectTreeChange();
}

// Clears cached world values here and below. The plain walk may stop at a transform with nothing
// cached, because reading a matrix or position further down caches this one's matrix first. It
// leaves the local matrices of descendants alone, since an ancestor's move does not alter them.
void Transform::Dirty(bool whole) const {
    // A whole walk follows a write of the local values themselves (a new parent, a replaced
    // transform), so it drops the local matrices too.
    if (whole) localCached_ = false;
    if (cached_ == 0 && !whole) return;
    cached_ = 0;
    // Every pose read since the last change left this transform cached, so a reader that stored
    // the version sees it change here.
    poseVersion_ = NextPoseVersion();
    for (const Transform* c : children_)
        if (whole || c->cached_ != 0) c->Dirty(whole);
}

// Builds translation * rotation * scale once per change of the local values, then puts the
// parent's world matrix in front. With scale 2 and position x = 1 under an unrotated, unscaled
// parent at x = 5, local x = 1 becomes 2, then 3, then 8. The returned reference is to the cache
// itself, so a later change and read overwrite what it shows.
const Matrix4x4& Transform::WorldMatrix() const {
    if (cached_ & kMatrix) return world_;
    if (!localCached_) {
        Matrix4x4 moved;
        Multiply(glm::translate(Matrix4x4(1.f), localPosition_), glm::mat4_cast(localRotation_), moved);
        Multiply(moved, glm::scale(Matrix4x4(1.f), localScale_), local_);
        localCached_ = true;
    }
    if (parent_) Multiply(parent_->WorldMatrix(), local_, world_);
    else world_ = local_;
    cached_ |= kMatrix;
    return world_;
}
const Matrix4x4& Transform::WorldInverse() const {
    if (cached_ & kInverse) return worldInverse_;
    Invert(WorldMatrix(), worldInverse_);
    cached_ |= kInverse;
    return worldInverse_;
}
Matrix4x4 Transform::localToWorldMatrix() const { return WorldMatrix(); }
Matrix4x4 Transform::worldToLocalMatrix() const { return WorldInverse(); }

// Needs a parent, which is used without a test. Only the parent's matrix is required, so this
// transform's own matrix is not built for a position alone.
Vector3 Transform::ComputePosition() const {
    worldPosition_ = parent_->TransformPoint(localPosition_);
    cached_ |= kPosition;
    return worldPosition_;
}
void Transform::SetPosition(const Vector3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }
Quaternion Transform::ComputeRotation() const {
    worldRotation_ = parent_ ? Multiply(parent_->rotation(), localRotation_) : localRotation_;
    cached_ |= kRotation;
    return worldRotation_;
}
Quaternion Transform::inverseRotation() const {
    if (cached_ & kInverseRotation) return worldInverseRotation_;
    worldInverseRotation_ = glm::inverse(rotation());
    cached_ |= kInverseRotation;
    return worldInverseRotation_;
}
// The local rotation that gives world rotation q: the parent's inverse comes first in the product.
// Normalizing keeps rounding errors from building up when a rotation is set again and again.
Quaternion Transform::LocalRotationFor(const Quaternion& q) const {
    return glm::normalize(parent_ ? Multiply(parent_->inverseRotation(), q) : q);
}
void Transform::SetRotation(const Quaternion& q) {
    Quaternion local = LocalRotationFor(q);
    // An equal value returns early, so the subtree's caches and pose version survive a write that
    // changes nothing.
    if (local == localRotation_) return;
    localRotation_ = local;
    Changed();
}
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    // SetPosition(p), then SetRotation(q): neither reads this transform's own pose, so both local
    // values are found first and the change is noted once.
    const Vector3 position = parent_ ? parent_->InverseTransformPoint(p) : p;
    const Quaternion rotation = LocalRotationFor(q);
    const bool moves = !(position == localPosition_), turns = !(rotation == localRotation_);
    if (!moves && !turns) return;
    if (moves) localPosition_ = position;
    if (turns) localRotation_ = rotation;
    Changed();
}
// Multiplies scales axis by axis up the tree and ignores rotations between levels: a parent of (2,
// 1, 1) and a child of (3, 1, 1) give (6, 1, 1) even if the child is turned. It is not cached, so
// each call climbs to the root.
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

Vector3 Transform::TransformPoint(const Vector3& p) const { return Apply(WorldMatrix(), p, 1.f); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return Apply(WorldInverse(), p, 1.f); }
Vector3 Transform::TransformVector(const Vector3& v) const { return Apply(WorldMatrix(), v, 0.f); }
Vector3 Transform::InverseTransformVector(const Vector3& v) const { return Apply(WorldInverse(), v, 0.f); }

void Transform::Translate(const Vector3& d, bool selfSpace) { SetPosition(position() + (selfSpace ? TransformDirection(d) : d)); }
void Transform::Rotate(const Vector3& e, bool selfSpace) {
    Quaternion q = Euler(e);
    // The order picks the axes: q on the right turns about the transform's own axes, q on the left
    // about the world's.
    if (selfSpace) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * rotation());
}
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    RotateAround(point, axis, HalfAngleOf(degrees));
}
void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) { SetRotation(LookRotation(worldPoint - position(), up)); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose has to be read while the old parent is still linked; after the switch it
    // would be computed from the new one.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    bool wasRoot = parent_ == nullptr;
    if (isRect_ || (parent_ && parent_->isRect_) || (parent && parent->isRect_)) NoteRectTreeChange();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    // World values cached under the old parent no longer hold, so they are dropped before anything
    // below can read them.
    Dirty(true);
    if (parent_) parent_->children_.push_back(this);
    // Reported only when the transform becomes a root or stops being one, not on a move between
    // two parents.
    if (wasRoot != (parent_ == nullptr)) Engine::OnRootChanged(figment(), parent_ == nullptr);
    // Otherwise the local values stay as they are and the object takes up a new world pose under
    // its new parent.
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
        localRotation_ = LocalRotationFor(wr);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1.f);
        // Divides the old world scale by the new parent's, so 6 under a parent of 2 becomes 3. An
        // axis on which the parent's scale is 0 gets 0 instead of a division by zero.
        localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
        // Needed a second time: the local values were just written directly, and poses may have
        // been cached since the first walk.
        Dirty(true);
    }
    figment().RefreshActiveInHierarchy();
    OnParentChanged();
    Changed();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) throw std::out_of_range("Transform child out of bounds");
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    // A root has no sibling list here, so the engine supplies its position.
    if (!parent_) return Engine::RootIndex(figment());
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    if (isRect_ || parent_->isRect_) NoteRectTreeChange();
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The index counts positions after the removal: in [A, B, C], moving A to 1 gives [B, A, C].
    // Values out of range go to the nearest end, which SetAsLastSibling relies on when it passes
    // the full child count.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    OnParentChanged();
}
void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->childCount() : 0); }

// A transform counts as a child of itself. SetParent uses this to refuse a parent from its own
// subtree.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

// Follows names separated by '/' through direct children, one level per part; an empty path
// returns this transform. The first child with a matching name is taken for good: if two are
// called "Arm" and only the second has a "Hand", "Arm/Hand" finds nothing.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->figment().name() == part) { next = c; break; }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

std::string Transform::PathFrom(const Transform* ancestor) const {
    std::vector<const Transform*> chain;
    // The ancestor's own name is left out, so the path can be given to its Find. From itself the
    // path is empty; with null, or a transform that is not above this one, it starts with the
    // root's name.
    for (const Transform* t = this; t && t != ancestor; t = t->parent_) chain.push_back(t);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += (*it)->figment().name();
    }
    return out;
}

}  // namespace vessa
