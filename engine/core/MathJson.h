#pragma once
// JSON of the engine's vector, rotation and colour types.
#include "engine/core/Math.h"
#include "engine/json/Json.h"

// JSON: vectors and quaternions as arrays; reading also takes {"x":..,"y":..} objects.
namespace vessa::json {
namespace detail {
void ReadFloats(const Value& v, float* out, int n, const char* const* names);
}
template <glm::length_t N, glm::qualifier Q> struct Adapter<glm::vec<N, float, Q>> {
    static void Read(const Value& v, glm::vec<N, float, Q>& out, Context*) {
        static const char* const names[] = {"x", "y", "z", "w"};
        detail::ReadFloats(v, &out[0], N, names);
    }
    static Value Write(const glm::vec<N, float, Q>& in, Context*) {
        Value a = Value::array();
        for (int i = 0; i < N; ++i) a.push_back(ShortestFloat(in[i]));
        return a;
    }
};
template <> struct Adapter<glm::quat> {
    static void Read(const Value& v, glm::quat& out, Context*);
    static Value Write(const glm::quat& in, Context*);
};
template <> struct Adapter<Color> {
    static void Read(const Value& v, Color& out, Context*);
    static Value Write(const Color& in, Context*);
};
}  // namespace vessa::json
