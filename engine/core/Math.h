#pragma once
// Vector, rotation and colour types of the engine (glm underneath) with the conventions the game
// expects: y up, z forward, Euler angles in degrees applied z, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace vessa {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

namespace Vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};
}  // namespace Vec3

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
inline constexpr float Epsilon = 1.401298e-45f;
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.f; }
inline float MoveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
}
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.f);
    return d > 180.f ? d - 360.f : d;
}
inline float Sign(float f) { return f >= 0.f ? 1.f : -1.f; }
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed = INFINITY) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    float t = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = t + (change + temp) * exp;
    if ((target - current > 0.f) == (output > target)) {
        output = target;
        velocity = (output - target) / deltaTime;
    }
    return output;
}
}  // namespace Mathf

// Rotation from Euler angles in degrees (z, then x, then y).
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
// Euler angles in degrees, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// The sine and cosine of half an angle given in degrees, as AngleAxis takes them. A caller that
// turns by one angle about changing axes computes them once and builds each turn from them.
struct HalfAngle {
    float sin = 0.f, cos = 1.f;
};
HalfAngle HalfAngleOf(float degrees);
// The same rotation as AngleAxis(degrees, axis) when `half` is HalfAngleOf(degrees).
inline Quaternion AngleAxis(const HalfAngle& half, const Vector3& axis);
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
float Angle(const Quaternion& a, const Quaternion& b);
float Angle(const Vector3& from, const Vector3& to);
inline Quaternion Identity() { return Quaternion(1, 0, 0, 0); }
Vector3 MoveTowards(const Vector3& cur, const Vector3& target, float maxDelta);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector3 Normalized(const Vector3& v);  // zero for a near-zero vector
Color Lerp(const Color& a, const Color& b, float t);
Color ColorFromHex(unsigned rgb, float alpha = 1.f);

inline Quaternion AngleAxis(const HalfAngle& half, const Vector3& axis) {
    return Quaternion(half.cos, Normalized(axis) * half.sin);
}

// a * b as glm's quaternion product, four lanes at a time: each lane takes glm's products (a's
// factor first) and its sums and differences in glm's order, so the result is the same floats.
inline Quaternion Multiply(const Quaternion& a, const Quaternion& b) {
    static_assert(offsetof(Quaternion, x) == 0 && offsetof(Quaternion, w) == 3 * sizeof(float), "x, y, z, w in lanes");
    const __m128 p = _mm_loadu_ps(&a.x), q = _mm_loadu_ps(&b.x);
    // Lanes x, y, z add the second and third products and w subtracts them.
    const __m128 wLane = _mm_castsi128_ps(_mm_setr_epi32(0, 0, 0, -1));
    auto addSub = [wLane](__m128 l, __m128 r) {
        return _mm_or_ps(_mm_andnot_ps(wLane, _mm_add_ps(l, r)), _mm_and_ps(wLane, _mm_sub_ps(l, r)));
    };
    const __m128 t1 = _mm_mul_ps(_mm_shuffle_ps(p, p, _MM_SHUFFLE(3, 3, 3, 3)), q);
    const __m128 t2 = _mm_mul_ps(_mm_shuffle_ps(p, p, _MM_SHUFFLE(0, 2, 1, 0)), _mm_shuffle_ps(q, q, _MM_SHUFFLE(0, 3, 3, 3)));
    const __m128 t3 = _mm_mul_ps(_mm_shuffle_ps(p, p, _MM_SHUFFLE(1, 0, 2, 1)), _mm_shuffle_ps(q, q, _MM_SHUFFLE(1, 1, 0, 2)));
    const __m128 t4 = _mm_mul_ps(_mm_shuffle_ps(p, p, _MM_SHUFFLE(2, 1, 0, 2)), _mm_shuffle_ps(q, q, _MM_SHUFFLE(2, 0, 2, 1)));
    Quaternion out;
    _mm_storeu_ps(&out.x, _mm_sub_ps(addSub(addSub(t1, t2), t3), t4));
    return out;
}

// q * v as glm's rotation of a vector, lanes x, y and z at once: the two cross products, the
// scaling and the sums in glm's order, each product with glm's operands, so the same floats.
inline Vector3 RotateVector(const Quaternion& q, const Vector3& v) {
    const __m128 u = _mm_loadu_ps(&q.x), w = _mm_shuffle_ps(u, u, _MM_SHUFFLE(3, 3, 3, 3));
    const __m128 p = _mm_setr_ps(v.x, v.y, v.z, 0.f);
    auto cross = [](__m128 a, __m128 b) {
        const __m128 ayzx = _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 0, 2, 1)), azxy = _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 1, 0, 2));
        const __m128 byzx = _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 0, 2, 1)), bzxy = _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 1, 0, 2));
        return _mm_sub_ps(_mm_mul_ps(ayzx, bzxy), _mm_mul_ps(byzx, azxy));
    };
    const __m128 uv = cross(u, p), uuv = cross(u, uv);
    const __m128 r = _mm_add_ps(p, _mm_mul_ps(_mm_add_ps(_mm_mul_ps(uv, w), uuv), _mm_set1_ps(2.f)));
    alignas(16) float out[4];
    _mm_store_ps(out, r);
    return {out[0], out[1], out[2]};
}

// The last input and result of a pure function, so that a call with the same input gives the
// kept result without computing it again. Inputs compare bit for bit: -0 and +0 (which can lead
// to results of different signs) are different inputs, and a NaN matches its own bits.
template <class In, class Out>
class LastCall {
    static_assert(std::is_trivially_copyable_v<In>, "inputs compare by their bytes");

public:
    template <class F>
    const Out& operator()(const In& in, F&& compute) {
        if (!held_ || std::memcmp(&in, &in_, sizeof(In)) != 0) {
            out_ = compute(in);
            in_ = in;
            held_ = true;
        }
        return out_;
    }

private:
    In in_{};
    Out out_{};
    bool held_ = false;
};

}  // namespace vessa
