/*
 * Implements the rotation, vector and colour helpers on top of glm, and the JSON adapters for
 * quaternions and colours. Angles enter and leave in degrees and are radians only inside. Both
 * adapters read through ReadFloats, which overwrites just the components present in the JSON, and
 * write plain four-number arrays. Colour strings take a separate path through ColorFromHex.
 */
#include "engine/core/MathJson.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace vessa {

HalfAngle HalfAngleOf(float degrees) {
    // glm::angleAxis's own steps, on the angle in radians.
    const float a = degrees * Mathf::Deg2Rad;
    return {std::sin(a * 0.5f), std::cos(a * 0.5f)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) { return AngleAxis(HalfAngleOf(degrees), axis); }

Quaternion Euler(float x, float y, float z) {
    // A quaternion product applies its right factor first, hence z, x, y. EulerAngles undoes
    // exactly this order, so the two must change together.
    return AngleAxis(y, Vec3::up) * AngleAxis(x, Vec3::right) * AngleAxis(z, Vec3::forward);
}

static float Wrap360(float deg) {
    // fmod gives an angle already below a turn back as it is.
    float r = std::fabs(deg) < 360.f ? deg : std::fmod(deg, 360.f);
    // fmod keeps the sign, so -450 becomes -90 and then 270. A tiny negative can round up to 360
    // here, which the next line turns into 0.
    if (r < 0) r += 360.f;
    if (r >= 360.f - 1e-4f) r = 0.f;
    return r;
}

Vector3 EulerAngles(const Quaternion& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto R = [&](int r, int c) { return m[c][r]; };
    // For the y * x * z product this matrix entry is -sin(x). Rounding can push it slightly past
    // 1, where asin would give NaN, hence the clamp.
    float sx = -R(1, 2);
    sx = Mathf::Clamp(sx, -1.f, 1.f);
    float x = std::asin(sx), y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(R(0, 2), R(2, 2));
        z = std::atan2(R(1, 0), R(1, 1));
    } else {
        // With x at 90 or -90 degrees, y and z turn about the same axis and the usual atan2
        // arguments vanish. The whole turn goes into y: Euler(90, 30, 10) comes back as (90, 20,
        // 0).
        y = std::atan2(-R(2, 0), R(0, 0));
        z = 0.f;
    }
    return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

Vector3 Normalized(const Vector3& v) {
    float len = glm::length(v);
    return len > 1e-5f ? v / len : Vector3(0);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Normalized(forward);
    if (glm::length(f) < 1e-6f) return Identity();
    // Normalized(r), with the length the checks took.
    Vector3 r = glm::cross(up, f);
    float length = glm::length(r);
    // An up vector parallel to forward, or zero, gives no right axis, so world forward stands in.
    // If the view also lies along z, world right is used.
    if (length < 1e-6f) {
        r = glm::cross(Vec3::forward, f);
        length = glm::length(r);
    }
    if (length < 1e-6f) {
        r = glm::cross(Vec3::right, f);
        length = glm::length(r);
    }
    r = length > 1e-5f ? r / length : Vector3(0);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    return glm::rotation(Normalized(from), Normalized(to));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, Mathf::Clamp01(t)); }

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value. The cutoff below reports angles
    // under about 0.16 degrees as 0.
    float d = std::min(std::fabs(glm::dot(a, b)), 1.f);
    return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * Mathf::Rad2Deg;
}

float Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.f;
    return std::acos(Mathf::Clamp(glm::dot(from, to) / denom, -1.f, 1.f)) * Mathf::Rad2Deg;
}

Vector3 MoveTowards(const Vector3& cur, const Vector3& target, float maxDelta) {
    Vector3 d = target - cur;
    float len = glm::length(d);
    // The zero test matters for a negative maxDelta, which moves away from the target: without it,
    // equal points would divide by zero.
    if (len <= maxDelta || len == 0.f) return target;
    return cur + d / len * maxDelta;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float len = glm::length(v);
    return len > maxLength ? v / len * maxLength : v;
}

Color Lerp(const Color& a, const Color& b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color ColorFromHex(unsigned rgb, float alpha) {
    // 0xFF8000 gives 1, 128/255 and 0; bits above the low 24 are ignored.
    return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
}

}  // namespace vessa

namespace vessa::json {
namespace detail {
void ReadFloats(const Value& v, float* out, int n, const char* const* names) {
    if (v.is_null()) return;
    if (v.is_array()) {
        // A short array leaves the remaining components as they were, and extra elements are
        // ignored.
        for (int i = 0; i < n && i < static_cast<int>(v.size()); ++i) {
            if (!v[i].is_number()) TypeMismatch("number", v[i]);
            out[i] = v[i].get<float>();
        }
        return;
    }
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it)
            for (int i = 0; i < n; ++i)
                if (NameEquals(it.key(), names[i])) {
                    if (!it.value().is_number()) TypeMismatch("number", it.value());
                    out[i] = it.value().get<float>();
                }
        return;
    }
    TypeMismatch("array", v);
}
}  // namespace detail

void Adapter<glm::quat>::Read(const Value& v, glm::quat& out, Context*) {
    static const char* const names[] = {"x", "y", "z", "w"};
    // Seeded with the current value, so {"y": 1} changes y alone.
    float f[4] = {out.x, out.y, out.z, out.w};
    detail::ReadFloats(v, f, 4, names);
    // glm's constructor takes w first, while the JSON order is x, y, z, w.
    out = glm::quat(f[3], f[0], f[1], f[2]);
}
Value Adapter<glm::quat>::Write(const glm::quat& q, Context*) {
    return Value::array({ShortestFloat(q.x), ShortestFloat(q.y), ShortestFloat(q.z), ShortestFloat(q.w)});
}
void Adapter<Color>::Read(const Value& v, Color& out, Context*) {
    static const char* const names[] = {"r", "g", "b", "a"};
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (!s.empty() && s[0] == '#') s = s.substr(1);
        // Six or eight hex digits and nothing else; anything other is refused, not half-read.
        bool hex = (s.size() == 6 || s.size() == 8) &&
                   s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
        if (!hex) throw JsonError("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"" + v.get<std::string>() + "\"");
        unsigned x = static_cast<unsigned>(std::stoul(s, nullptr, 16));
        // "#FF800080" splits into colour 0xFF8000 and alpha 128/255. Six digits set alpha to 1,
        // unlike a three-element array, which keeps the current alpha.
        out = s.size() == 8 ? ColorFromHex(x >> 8, (x & 0xFF) / 255.f) : ColorFromHex(x);
        return;
    }
    float f[4] = {out.r, out.g, out.b, out.a};
    detail::ReadFloats(v, f, 4, names);
    out = {f[0], f[1], f[2], f[3]};
}
Value Adapter<Color>::Write(const Color& c, Context*) {
    return Value::array({ShortestFloat(c.r), ShortestFloat(c.g), ShortestFloat(c.b), ShortestFloat(c.a)});
}
}  // namespace vessa::json
