#pragma once
// Value tweens: a value moves from where it stands when the tween starts to an end value over a
// duration, shaped by an ease. Tweens advance once per frame, at the start of the frame (with the
// input hooks, before the fixed steps and the Updates), by the scaled frame time, or the unscaled
// one after SetUpdate(true); one created during a frame first moves in the next frame. A tween
// whose target object has been destroyed stops without calling anything. Sequences place tweens,
// intervals and callbacks on one timeline and run them in time order.
//
//   Tweens::To([&] { return bar; }, [&](float v) { bar = v; }, 1.f, 0.5f).SetEase(Ease::OutCubic);
//   Sequence s = Tweens::NewSequence();
//   s.Append(Tweens::Path(icon, points, 0.6f).SetEase(Ease::InSine));
//   s.AppendCallback([ref = Ref<Figment>(&icon.figment())] { if (ref) Object::Destroy(ref.get()); });
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace vessa {

class Transform;
namespace detail {
struct TweenCore;
}

enum class PathType { Linear, CatmullRom };

// Handle of a tween or sequence; reads inactive once the tween has completed or been killed.
// Calls on an inactive handle do nothing.
class Tween {
public:
    Tween() = default;
    explicit Tween(const std::shared_ptr<detail::TweenCore>& core) : core_(core) {}

    bool IsActive() const;
    bool IsPlaying() const;  // active and not paused
    explicit operator bool() const { return IsActive(); }

    Tween& SetEase(Ease ease);
    Tween& SetEase(std::string_view easeName);  // an unknown name keeps the ease (warning)
    Tween& SetEase(const AnimationCurve& curve);  // the curve over [0, 1]
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetDelay(float seconds);
    Tween& SetTarget(Object* target);  // the tween stops when `target` is destroyed
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);  // after completion or a kill (not a destroyed target)
    // With false the tween outlives its completion (resting at its end, no longer active) until it
    // is killed, so that Restart can play it again without making a new one.
    Tween& SetAutoKill(bool autoKill);
    // Plays the tween again from its beginning over `duration` seconds, as from the next update
    // (its start is taken afresh); running, completed or kept, its callbacks and settings stay.
    // False, changing nothing, when the tween was killed (or its target destroyed) or is a
    // sequence or inside one.
    bool Restart(float duration);

    // Stops the tween; with `complete` it first jumps to the end (end value, remaining sequence
    // callbacks in order, OnComplete). Tweens inside a sequence are controlled by the sequence.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    float Duration() const;  // without the delay
    float Delay() const;
    float Elapsed() const;   // seconds since the end of the delay
    Ease ease() const;

protected:
    friend class Sequence;
    std::shared_ptr<detail::TweenCore> Lock() const { return core_.lock(); }
    std::weak_ptr<detail::TweenCore> core_;
};

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<detail::TweenCore>& core) : Tween(core) {}

    // Appends at the end of the timeline. Configure a tween (delay, ease) before adding it.
    Sequence& Append(Tween tween);
    // Starts with the last tween added.
    Sequence& Join(Tween tween);
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
};

class Tweens {
public:
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
    static Tween To(std::function<int()> getter, std::function<void(int)> setter, int endValue, float duration);
    // From `from` to `to`, handing each value to `onValue`.
    static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
    static Tween Scale(Transform& target, const Vector3& endScale, float duration);
    static Tween Scale(Transform& target, float endScale, float duration);
    static Tween Move(Transform& target, const Vector3& endPosition, float duration);
    // Moves the world position from where it stands through `waypoints` at a steady speed along
    // the path. CatmullRom smooths the path, with `resolution` samples per segment.
    static Tween Path(Transform& target, std::vector<Vector3> waypoints, float duration,
                      PathType type = PathType::Linear, int resolution = 10);
    static Sequence NewSequence();
    // Calls `fn` after `delay` seconds.
    static Tween DelayedCall(float delay, std::function<void()> fn);

    // Kills the tweens and sequences whose target is `target`; returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    static int ActiveCount();  // running tweens and sequences, not counting those inside sequences

    // The ease of tweens that set none (OutQuad unless changed). Sequences default to Linear.
    static Ease defaultEase();
    static void SetDefaultEase(Ease ease);

    // Advances every tween by one frame; the engine's frame hook calls it.
    static void Update(float deltaTime, float unscaledDeltaTime);
};

}  // namespace vessa
