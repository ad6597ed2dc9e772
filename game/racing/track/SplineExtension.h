/*
 * Declares static helpers that look up a spline by distance, road data that answers a position and
 * rotation for a time, and two behaviours for a jump and a test rider. The spline helpers share
 * one sample collection, so a call for one spline can replace what a previous call left there.
 * TestCharaMove owns its road data, while MotoJump keeps the state of its jump in its own fields.
 * Both behaviours put themselves in a static reference in Awake, so with several in a scene the
 * last to awake is the one found.
 */
#pragma once
// Sampling a spline by distance through one shared sample collection (authoring tools and
// prototypes; not reentrant), and a pre-sampled road with a test rider and a jump prototype.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/spline/SampleCollection.h"
#include "engine/spline/SplineComputer.h"

class SplineExtension {
public:
    static constexpr double ClipFrom = 0, ClipTo = 1;

    static vessa::SplineSample EvaluateByDistance(const vessa::SplineComputer& spline, double distance);
    static vessa::Vector3 EvaluatePositionByDistance(const vessa::SplineComputer& spline, double distance);
    // Neither Travel overload nor the percent calls below name a spline. They depend on the shared
    // collection, so a distance call for the wanted spline has to come first. `moved` is a second
    // result, left out of the shorter overload.
    static double Travel(double start, double distance, vessa::Spline::Direction direction, double& moved);
    static double Travel(double start, double distance, vessa::Spline::Direction direction);
    static void Evaluate(double percent, vessa::SplineSample& result);
    static double ClipPercent(double percent);
    // The unnamed int carries no data. It selects the in-place form: without it, passing a double
    // variable would be ambiguous between the by-value and by-reference overloads.
    static void ClipPercent(double& percent, int);
    static double UnclipPercent(double percent);
    static void UnclipPercent(double& percent, int);
    // The shared collection (filled by the distance calls).
    static vessa::SampleCollection& Samples();
};

namespace Harrowdale {

class RoadSampleData {
public:
    // Index i here and in Rotations describes one sample, so a change to the length or order of
    // one has to be made to both.
    std::vector<vessa::Vector3> Points;
    std::vector<vessa::Quaternion> Rotations;  // parallel to Points
    float ClipLength = 0;
    float RoadLength = 0;
    float SampleTime = 0;
    float MoveSpeed = 0;
    float allDance = 0;
    float sceneDance = 0;

    RoadSampleData(const vessa::SplineComputer& spline, float clipLength, float sampleRate);
    // Each sample lies loopSceneDistance further on, wrapping at the road's end.
    RoadSampleData(const vessa::SplineComputer& spline, float clipLength, float sampleRate, float loopSceneDistance);
    // An empty road still counts as 1, which keeps a division or modulo by the count defined. It
    // does not mean that Points[0] exists.
    int SampleCount() const { return std::max<int>(1, static_cast<int>(Points.size())); }
    void EvaluatePositionRotation(float time, vessa::Vector3& position, vessa::Quaternion& rotation) const;
    vessa::Vector3 EvaluatePosition(float time) const;

private:
    void Append(const vessa::SplineComputer& spline, float distance);
};

class MotoJump : public vessa::Behaviour {
public:
    static constexpr float MAX_INTENSITY_HEIGHT = 40;
    // Static but not constant, unlike the height above: a change here reaches every MotoJump.
    static inline vessa::Vector2 SHAKE_INTENSITY{0.2f, 2.0f};
    float OFFSET_TIME = -0.12f;
    float SHAKE_FRAME_PERCENT = 0.975f;
    vessa::AnimationCurve JumpCurve, AngleCurve;
    bool IsHigh = false;
    float EndHigh = 0;
    float Angle = 0;
    float _duration = 0, _jumpTime = 0, _shakeTime = 0, _dropDownTime = 0;
    bool _isJumping = false, _isShake = false, _isDropDown = false;
    bool IsSpecialJump = false;
    vessa::Vector3 StartPoint{364.1f, -50.7f, 378.9f};
    vessa::Vector3 EndPoint{371.9f, -108.f, 283.4f};
    float elapsedTime = 0;
    float throwHeight = 30;
    float TotalTime = 1.29f;
    static inline vessa::Ref<MotoJump> instance;

    bool IsJumping() const { return _isJumping; }
    void Awake() override { instance = this; }
    void Update() override;
    void Jump(float distance, bool isHigh, float speed, bool isSpecialJump, const vessa::Vector3& startPos,
              const vessa::Vector3& endPos, float totalTime);
};

class TestCharaMove : public vessa::Behaviour {
public:
    bool IsJumping = false;
    vessa::Ref<vessa::SplineComputer> spline;  // authored
    // Null until a road is built. Assigning a new one frees the previous samples.
    std::unique_ptr<RoadSampleData> _roadSampleData;
    static inline vessa::Ref<TestCharaMove> instance;
    float _distance = 0;

    void Awake() override { instance = this; }
    void Start() override;
    void FixedUpdate() override;
    void SyncPositionAndRotation();
    void tste(float startTime, float endTime);
    void CalculatePositionRotation(float time, vessa::Vector3& position, vessa::Quaternion& rotation) const;
};

}  // namespace Harrowdale
