/*
 * Builds keyed curves and samples them. The builders turn end points into keys whose tangents give
 * the wanted shape; Evaluate brings a time outside the keys back into range through Wrap, finds
 * the two keys around it and blends their values and slopes. Its binary search needs ascending key
 * times, which the constructor and AddKey provide and direct writes to keys must preserve.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/json/Json.h"


namespace vessa {

AnimationCurve::AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) { Sort(); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero in the slope, so a single key with v0 is returned.
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    return AnimationCurve({Keyframe(t0, v), Keyframe(t1, v)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

void AnimationCurve::Sort() {
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

int AnimationCurve::AddKey(const Keyframe& key) {
    for (auto& k : keys)
        if (k.time == key.time) return -1;
    auto it = std::upper_bound(keys.begin(), keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    auto at = keys.insert(it, key);
    return static_cast<int>(at - keys.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return -1;
    keys.erase(keys.begin() + index);
    int at = AddKey(key);
    return at;
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < length()) keys.erase(keys.begin() + index);
}

namespace {
// Maps t into [start, end] by the wrap mode.
float Wrap(float t, float start, float end, WrapMode mode) {
    float len = end - start;
    if (len <= 0) return start;
    switch (mode) {
        // Over [0, 2], t = 5 gives 5 - 2 * 2 = 1; floor rounds down, so t = -0.5 gives 1.5.
        case WrapMode::Loop: return start + (t - start) - std::floor((t - start) / len) * len;
        case WrapMode::PingPong: {
            // Over [0, 2] the period is 4: t = 3 mirrors to 1, and t = 5 gives 1 again.
            float u = std::fmod(std::fabs(t - start), 2 * len);
            return start + (u <= len ? u : 2 * len - u);
        }
        case WrapMode::Clamp: break;
    }
    return std::clamp(t, start, end);
}
}  // namespace

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.f;
    if (keys.size() == 1) return keys[0].value;
    float start = keys.front().time, end = keys.back().time;
    // NaN fails every comparison below, so the search would return end() and b would be read past
    // the keys.
    if (std::isnan(time)) return keys[0].value;
    if (time < start) time = Wrap(time, start, end, preWrapMode);
    else if (time > end) time = Wrap(time, start, end, postWrapMode);
    if (time <= start) return keys.front().value;
    if (time >= end) return keys.back().value;

    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // An infinite slope on either side holds a's value until b's time.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    float s = (time - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Slopes are per second while s runs from 0 to 1, so each tangent is scaled by dt.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace vessa
