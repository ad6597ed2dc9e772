/*
 * Turns distances along a spline into positions and rotations, then plays them back. The
 * SplineExtension functions load a spline's samples into one shared collection and query it.
 * RoadSampleData calls them repeatedly to fill a table of points, which TestCharaMove reads on
 * each fixed step to place itself. MotoJump runs the jump on its own clock and, for special jumps,
 * holds TestCharaMove still through IsJumping.
 */
#include "game/racing/track/SplineExtension.h"
#include "engine/core/ComponentRegistration.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/RefJson.h"
#include "engine/core/Time.h"

namespace Spline = vessa::Spline;

// One collection serves all calls, and each GetSamples replaces its content. Travel, Evaluate and
// ClipPercent therefore answer for the spline loaded last, so load the samples first.
vessa::SampleCollection& SplineExtension::Samples() {
    static vessa::SampleCollection collection;
    return collection;
}

namespace {
vessa::SplineSample& SharedResult() {
    static vessa::SplineSample result;
    return result;
}
}  // namespace

vessa::SplineSample SplineExtension::EvaluateByDistance(const vessa::SplineComputer& spline, double distance) {
    spline.GetSamples(Samples());
    double percent = Travel(0.0, distance, Spline::Direction::Forward);
    Evaluate(percent, SharedResult());
    // Returned by value, so the caller's sample survives the next call that overwrites the shared
    // one.
    return SharedResult();
}

vessa::Vector3 SplineExtension::EvaluatePositionByDistance(const vessa::SplineComputer& spline, double distance) {
    spline.GetSamples(Samples());
    Evaluate(Travel(0.0, distance, Spline::Direction::Forward), SharedResult());
    return SharedResult().position;
}

// Takes and returns percents of the clip range, converting to percents of the whole spline for the
// actual walk. Starting at the end it is heading for, it returns that end with moved at 0.
double SplineExtension::Travel(double start, double distance, Spline::Direction direction, double& moved) {
    moved = 0;
    if (direction == Spline::Direction::Forward && start >= 1) return 1;
    if (direction == Spline::Direction::Backward && start <= 0) return 0;
    if (distance == 0) return std::clamp(start, 0.0, 1.0);
    double reached = Samples().Travel(UnclipPercent(start), distance, direction, moved);
    return ClipPercent(reached);
}

double SplineExtension::Travel(double start, double distance, Spline::Direction direction) {
    double moved;
    return Travel(start, distance, direction, moved);
}

void SplineExtension::Evaluate(double percent, vessa::SplineSample& result) {
    Samples().Evaluate(UnclipPercent(percent), result);
    result.percent = std::clamp(percent, 0.0, 1.0);
}

double SplineExtension::UnclipPercent(double percent) {
    if (percent == 0 || percent == 1) return percent;
    // With ClipFrom 0.2 and ClipTo 0.8, 0.25 becomes 0.2 + 0.6 * 0.25 = 0.35; ClipPercent turns
    // 0.35 back into 0.25.
    return std::clamp(ClipFrom + (ClipTo - ClipFrom) * percent, 0.0, 1.0);
}
// The unnamed int only separates this in-place overload from the one returning a value; without
// it, a call with a double variable would be ambiguous.
void SplineExtension::UnclipPercent(double& percent, int) { percent = UnclipPercent(percent); }

double SplineExtension::ClipPercent(double percent) {
    if (Samples().Count() == 0) return 0;
    return std::clamp((percent - ClipFrom) / (ClipTo - ClipFrom), 0.0, 1.0);
}
void SplineExtension::ClipPercent(double& percent, int) { percent = ClipPercent(percent); }

namespace Harrowdale {

namespace {
// Equal bounds give 0 instead of a division by zero, which happens below whenever both
// neighbouring samples are the same.
float InverseLerp(float a, float b, float v) { return a == b ? 0.f : std::clamp((v - a) / (b - a), 0.f, 1.f); }
}  // namespace

void RoadSampleData::Append(const vessa::SplineComputer& spline, float distance) {
    vessa::SplineSample s = SplineExtension::EvaluateByDistance(spline, distance);
    Points.push_back(s.position);
    Rotations.push_back(s.rotation);
}

// Samples the road at even time steps. ClipLength 1 and sampleRate 0.5 give times 0, 0.5, 1 and
// 1.5; the last is clamped to the road's end, so four points are stored and SampleTime is 1.5. A
// rate of zero or less stores one point and stops, which prevents an endless loop.
RoadSampleData::RoadSampleData(const vessa::SplineComputer& spline, float clipLength, float sampleRate) {
    RoadLength = static_cast<float>(spline.CalculateLength(0.0, 1.0));
    ClipLength = clipLength;
    MoveSpeed = ClipLength != 0 ? RoadLength / ClipLength : 0.f;
    float sum = 0;
    while (true) {
        float t = ClipLength != 0 ? std::clamp(sum / ClipLength, 0.f, 1.f) : 1.f;
        Append(spline, RoadLength * t);
        if (sum > ClipLength || sampleRate <= 0) break;
        sum += sampleRate;
    }
    SampleTime = sum;
}

RoadSampleData::RoadSampleData(const vessa::SplineComputer& spline, float clipLength, float sampleRate,
                               float loopSceneDistance) {
    RoadLength = static_cast<float>(spline.CalculateLength(0.0, 1.0));
    ClipLength = clipLength;
    MoveSpeed = ClipLength != 0 ? RoadLength / ClipLength : 0.f;
    float sum = 0;
    while (true) {
        allDance += loopSceneDistance;
        sceneDance += loopSceneDistance;
        // Wraps round to the start of the road: on a road of 100 with step 30, 90 is followed by
        // 120 - 100 = 20. Only one length is taken off, so the step must not exceed the road
        // length.
        if (allDance > RoadLength) allDance -= RoadLength;
        Append(spline, allDance);
        if (sum > ClipLength || sampleRate <= 0) break;
        sum += sampleRate;
    }
    SampleTime = sum;
}

void RoadSampleData::EvaluatePositionRotation(float time, vessa::Vector3& position, vessa::Quaternion& rotation) const {
    if (Points.empty()) {
        position = {0, 0, 0};
        rotation = {1, 0, 0, 0};
        return;
    }
    int count = static_cast<int>(Points.size());
    float s = InverseLerp(0.f, SampleTime, time);
    float x = s * static_cast<float>(SampleCount());
    // The two samples around x: 3.4 gives lo 3 and hi 4. Clamping keeps both inside the table at
    // its ends.
    int hi = std::clamp(static_cast<int>(std::ceil(x)), 0, count - 1);
    int lo = std::clamp(static_cast<int>(x), 0, count - 1);
    float step = vessa::Time::fixedDeltaTime();
    // Measures the time against both samples in units of the fixed step; the result runs from 0 at
    // lo to 1 at hi.
    float w = InverseLerp(static_cast<float>(lo) * step, static_cast<float>(hi) * step, time);
    position = Points[lo] + (Points[hi] - Points[lo]) * w;
    rotation = glm::slerp(Rotations[lo], Rotations[hi], w);
}

vessa::Vector3 RoadSampleData::EvaluatePosition(float time) const {
    vessa::Vector3 p;
    vessa::Quaternion q;
    EvaluatePositionRotation(time, p, q);
    return p;
}

void MotoJump::Jump(float distance, bool isHigh, float speed, bool isSpecialJump, const vessa::Vector3& startPos,
                    const vessa::Vector3& endPos, float totalTime) {
    IsHigh = isHigh;
    IsSpecialJump = isSpecialJump;
    TotalTime = totalTime / 1000.f;
    StartPoint = startPos;
    EndPoint = endPos;
    // Distance 20 at speed 10 gives a duration of 2.1 and a peak height factor of 2.4. The speed
    // must not be zero.
    _duration = distance / speed + 0.1f;
    _isJumping = true;
    _jumpTime = elapsedTime = 0;
    _isShake = _isDropDown = false;
    _shakeTime = _duration * SHAKE_FRAME_PERCENT;
    _dropDownTime = _duration + OFFSET_TIME;
    EndHigh = distance * 0.12f;
    vessa::Debug::Log([&] { return "获取持续的时间" + std::to_string(TotalTime); });
}

void MotoJump::Update() {
    if (!_isJumping) return;
    if (!IsSpecialJump) {
        // The ordinary jump clock runs ten times as fast as game time, so a duration of 2.1 is
        // over after 0.21 seconds. Only the local height changes; x and z stay with whatever else
        // moves the object.
        _jumpTime += vessa::Time::deltaTime() * 10.f;
        float t = _duration > 0 ? std::clamp(_jumpTime / _duration, 0.f, 1.f) : 1.f;
        float y = EndHigh * JumpCurve.Evaluate(t);
        vessa::Debug::Log([&] { return "Y的值" + std::to_string(y); });
        vessa::Vector3 p = transform().localPosition();
        transform().SetLocalPosition({p.x, y, p.z});
        if (!_isDropDown && _jumpTime > _dropDownTime) _isDropDown = true;
        if (t >= 1.f) _isJumping = false;
        return;
    }
    // A special jump does not move this object. It stops the rider's advance along the road until
    // TotalTime has passed, then releases it. With a TotalTime of 0 this happens on the first
    // update.
    if (TestCharaMove* rider = TestCharaMove::instance.get()) rider->IsJumping = true;
    elapsedTime += vessa::Time::deltaTime();
    float t = TotalTime > 0 ? std::clamp(elapsedTime / TotalTime, 0.f, 1.f) : 1.f;
    if (!_isShake && elapsedTime > _shakeTime) _isShake = true;
    if (!_isDropDown && elapsedTime > TotalTime - 0.02f) _isDropDown = true;
    if (t >= 1.f) {
        _isJumping = false;
        if (TestCharaMove* rider = TestCharaMove::instance.get()) rider->IsJumping = false;
        vessa::Debug::Log("摩托车落地");
    }
}

void TestCharaMove::Start() {
    // Passing the road length as clip length makes the move speed 1, so a time in the table equals
    // a distance along the road. At 0.01 spacing, a road of 50 takes about 5000 samples.
    if (vessa::SplineComputer* s = spline.get())
        _roadSampleData = std::make_unique<RoadSampleData>(*s, static_cast<float>(s->CalculateLength()), 0.01f);
}

void TestCharaMove::FixedUpdate() {
    if (!_roadSampleData) return;
    if (!IsJumping) {
        _distance += 1;
        SyncPositionAndRotation();
    }
    // The ordinary jump started here leaves IsJumping alone, so the next step moves on to 1001 and
    // the jump is not started again.
    if (_distance == 1000) tste(1000, 1100);
}

void TestCharaMove::SyncPositionAndRotation() {
    vessa::Vector3 p;
    vessa::Quaternion q;
    CalculatePositionRotation(_distance, p, q);
    transform().SetPosition(p);
    transform().SetRotation(q);
}

void TestCharaMove::CalculatePositionRotation(float time, vessa::Vector3& position, vessa::Quaternion& rotation) const {
    // Without sample data the outputs stay untouched, so FixedUpdate checks for it before asking.
    if (_roadSampleData) _roadSampleData->EvaluatePositionRotation(time, position, rotation);
}

void TestCharaMove::tste(float startTime, float endTime) {
    MotoJump* jump = MotoJump::instance.get();
    if (!jump || !_roadSampleData) return;
    vessa::Vector3 a = _roadSampleData->EvaluatePosition(startTime), b = _roadSampleData->EvaluatePosition(endTime);
    // The difference of 100 becomes a TotalTime of 0.1 inside Jump. On a road shorter than 1000
    // both points are the last sample, so the jump has no length or height.
    jump->Jump(glm::distance(a, b), true, 1, false, a, b, endTime - startTime);
}

}  // namespace Harrowdale

VESSA_COMPONENT(Harrowdale::MotoJump, "Harrowdale.MotoJump",
                (OFFSET_TIME, SHAKE_FRAME_PERCENT, JumpCurve, AngleCurve, IsHigh, EndHigh, Angle, IsSpecialJump, StartPoint,
                 EndPoint, elapsedTime, throwHeight, TotalTime))
VESSA_COMPONENT(Harrowdale::TestCharaMove, "Harrowdale.TestCharaMove", (IsJumping, spline))
