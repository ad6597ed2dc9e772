#pragma once
// A curve of keys with tangents (cubic Hermite between keys), evaluated at a time. Outside the
// keys it holds the end values, or repeats (Loop) or mirrors (PingPong) the keyed range.
#include <cstddef>
#include <vector>

#include "engine/reflect/Reflect.h"

namespace vessa {

struct Keyframe {
    float time = 0, value = 0;
    float inTangent = 0, outTangent = 0;  // slopes (value per second); an infinite one makes a step
    Keyframe() = default;
    Keyframe(float t, float v, float in = 0, float out = 0) : time(t), value(v), inTangent(in), outTangent(out) {}
    bool operator==(const Keyframe&) const = default;
};

enum class WrapMode { Clamp = 0, Loop = 1, PingPong = 2 };

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // v from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float v);
    // Smooth start and end (flat tangents) from (t0, v0) to (t1, v1).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;

    // Keeps the keys sorted by time; a key at an existing time is refused (-1).
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    int length() const { return static_cast<int>(keys.size()); }
    const Keyframe& operator[](int index) const { return keys.at(static_cast<size_t>(index)); }

    std::vector<Keyframe> keys;  // sorted by time
    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

private:
    void Sort();
};

}  // namespace vessa

// Serialised as fields of components and records: {"keys": [{"time":..,"value":..,"inTangent":..,
// "outTangent":..}], "preWrapMode": 0, "postWrapMode": 0}.
VESSA_FIELDS(vessa::Keyframe, (time, value, inTangent, outTangent))
VESSA_FIELDS(vessa::AnimationCurve, (keys, preWrapMode, postWrapMode))
