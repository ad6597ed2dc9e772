/*
 * Runs timed value changes in one pass per frame over a shared list of cores. A factory such as To
 * or Path fills a core with a begin closure that captures the start and an apply closure that
 * writes the value; Update adds the frame time and Goto decides what is due. Handles hold weak
 * references, so the runner's list, or the sequence a tween was inserted into, keeps the core
 * alive. Callbacks may create, kill or restart tweens during the pass, so flags are read again
 * after them and removal from the list waits until the pass ends.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace vessa {

namespace detail {

// Completion is allowed this much early, so that frame-sized steps end on the frame they should.
constexpr double kTimeSlack = 1e-5;
// A time past the end of any tween.
constexpr double kPastEnd = 1e300;

// The state behind a handle. started is set when the delay is over, completed at the end, killed
// when the core is to be dropped; completed without killed is a tween kept for Restart. running is
// true while Goto steps, which lets KillCore notice a kill that comes from the tween's own
// callback.
struct TweenCore {
    bool isSequence = false;
    double duration = 0, delay = 0;
    double elapsed = 0;  // seconds since creation in the tween's own time, delay included
    Ease ease = Ease::Unset;
    std::shared_ptr<AnimationCurve> curve;
    bool unscaled = false, paused = false;
    bool started = false, completed = false, killed = false, nested = false, running = false;
    // Remembers that a target was set, so that TargetLost can tell a destroyed target from none at
    // all.
    bool hasTarget = false;
    bool autoKill = true;       // false: kept after completion until killed
    // Compared with Runner::pass. The counter is raised before the comparison, so the initial 0
    // does not match the first pass.
    uint64_t restartedIn = 0;   // the update pass during which it was restarted
    Ref<Object> target;
    std::function<void()> begin;             // captures the start value
    std::function<void(float)> apply;        // writes the value at eased progress
    std::function<void()> onStart, onUpdate, onComplete, onKill;

    // Holds either a tween or a callback. done takes a finished entry out of later steps and out
    // of TargetLost.
    struct Entry {
        double at = 0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        bool done = false;
    };
    std::vector<Entry> entries;  // sequences: in time order once started
    // cursor is the end of the timeline, where Append and AppendCallback place things. lastAt is
    // the start of the tween inserted last, which Join uses; callbacks leave it alone.
    double cursor = 0, lastAt = 0;

    // Looks through unfinished entries recursively, so a sequence counts as lost once one tween
    // still to finish has lost its target. Finished entries are passed over: a sequence may move
    // an object, destroy it in a callback and still play on.
    bool TargetLost() const {
        if (hasTarget && !target) return true;
        for (auto& e : entries)
            if (e.tween && !e.done && e.tween->TargetLost()) return true;
        return false;
    }
    double Span() const { return delay + duration; }

    float Eased(double p) const {
        if (p >= 1) return 1.f;
        if (p <= 0) return 0.f;
        // A custom curve wins over the named ease. The curve is not asked at the two ends, so a
        // tween lands on its end value even if the curve does not finish at 1.
        if (curve) return curve->Evaluate(static_cast<float>(p));
        return Easing::Evaluate(ease, static_cast<float>(p));
    }

    // Moves to `t` seconds after creation (delay included), calling what comes due.
    void Goto(double t) {
        // With a delay of 0.5, a time of 0.499995 already counts as due, since 0.50000500 is not
        // below the delay. A completed core ignores further steps until Restart clears the flag.
        if (t + kTimeSlack < delay || completed) return;
        running = true;
        if (!started) {
            started = true;
            if (isSequence) {
                // The sort is stable, so entries with equal times keep the order in which they
                // were added; two callbacks at 1.0 run first added, first called.
                std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.at < b.at; });
                // Measured at the start because a nested tween's delay can still change after
                // insertion. A tween placed at 1.0 with a delay of 0.5 and a duration of 2 makes
                // the sequence at least 3.5 long.
                duration = 0;
                for (auto& e : entries) duration = std::max(duration, e.at + (e.tween ? e.tween->Span() : 0.0));
            }
            // The start value is captured before OnStart, so what that callback changes does not
            // alter the captured start.
            if (begin) begin();
            if (onStart) onStart();
        }
        double local = std::max(0.0, t - delay);
        // A duration of 0 makes this true on the first step after the delay. When it is false,
        // duration is above zero, so the division for a plain tween has a valid divisor.
        bool end = local + kTimeSlack >= duration;
        if (isSequence) {
            // A sequence's ease bends its timeline instead of a value. With InQuad over 2 seconds,
            // local time 1 gives 0.25 * 2 = 0.5, so entries up to 0.5 have come due.
            double at = end ? duration : duration > 0 ? Eased(local / duration) * duration : 0;
            // Insert and InsertCallback refuse a started sequence, so the callbacks run below
            // cannot grow this vector through them while it is being walked.
            for (auto& e : entries) {
                // An entry may kill the sequence itself; the entries after it then stay unplayed.
                if (killed) break;
                if (e.done || at + kTimeSlack < e.at) continue;
                if (e.callback) {
                    e.done = true;
                    e.callback();
                } else {
                    // The nested tween gets time measured from its own place, its delay included:
                    // at 2.5 on the timeline, a tween inserted at 1 is moved to 1.5. At the end it
                    // gets a time past any end, so rounding cannot leave it short.
                    e.tween->Goto(end ? kPastEnd : at - e.at);
                    e.done = e.tween->completed;
                }
            }
        } else {
            float eased = end ? 1.f : Eased(local / duration);
            if (apply) apply(eased);
        }
        // The setter or an entry may have killed the tween a moment ago, so the flag is read again
        // before calling out.
        if (onUpdate && !killed) onUpdate();
        running = false;
        if (end && !killed) {
            // Set before OnComplete, so a Kill(true) inside the callback does not jump to the end
            // again, and a Restart there clears the flag and keeps the tween in play.
            completed = true;
            if (onComplete) onComplete();
        }
    }
};

namespace {
// The list is in creation order, which is also the order of updating. defaultEase is copied into
// new cores, so changing it leaves existing tweens as they are.
struct Runner {
    std::vector<std::shared_ptr<TweenCore>> active;
    uint64_t pass = 0;  // counts updates; nonzero while one runs
    bool updating = false;
    Ease defaultEase = Ease::OutQuad;
    bool hooked = false;
};
Runner& R() {
    static Runner r;
    return r;
}

void Finish(const std::shared_ptr<TweenCore>& c) {
    // Marked before OnKill runs, so the handle already reads inactive inside the callback and a
    // further Kill returns at once. The function is moved out first, so it is called at most once.
    c->killed = true;
    if (c->onKill) {
        auto fn = std::move(c->onKill);
        fn();
    }
}

// Registers with the engine when the first core is made; the flag keeps later cores from adding
// the hooks again.
void EnsureHooked() {
    Runner& r = R();
    if (r.hooked) return;
    r.hooked = true;
    Engine::AddHook(Hook::Input, [] { Tweens::Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
    Engine::AddHook(Hook::Reset, [] {
        // The list is emptied before the cores are let go, because destroying their closures can
        // run outside code. clear gives the moved-from vector a known state. Cores are marked
        // killed without OnKill, so a reference still held elsewhere reads inactive.
        auto dropped = std::move(R().active);
        R().active.clear();
        for (auto& c : dropped) c->killed = true;
    });
}

std::shared_ptr<TweenCore> NewCore(float duration) {
    EnsureHooked();
    auto c = std::make_shared<TweenCore>();
    // Negative, NaN and infinite durations become 0, which completes on the first step after the
    // delay.
    c->duration = std::max(0.f, std::isfinite(duration) ? duration : 0.f);
    c->ease = R().defaultEase;
    R().active.push_back(c);
    return c;
}

// Runs a step, stopping the tween when one of its callbacks throws.
void Guard(const std::shared_ptr<TweenCore>& c, double t) {
    try {
        c->Goto(t);
    } catch (const std::exception& e) {
        // An exception leaves Goto before it can reset running, so that is done here. The killed
        // mark lets the cleanup at the end of Update drop the core.
        c->running = false;
        c->killed = true;
        Debug::LogException(e);
    }
}

void KillCore(const std::shared_ptr<TweenCore>& c, bool complete) {
    // A nested tween belongs to its sequence, so a kill through its own handle is ignored.
    if (c->killed || c->nested) return;
    if (c->TargetLost()) {
        c->killed = true;  // nothing of a destroyed target is touched
        return;
    }
    // Inside the tween's own step the jump is left out, since Goto would re-enter itself; the kill
    // alone takes effect. Otherwise a tween still waiting in its delay plays through in this one
    // call: begin, OnStart, the end value, OnUpdate, OnComplete, and then OnKill from Finish.
    if (complete && !c->running && !c->completed) Guard(c, kPastEnd);
    Finish(c);
}
}  // namespace
}  // namespace detail

using detail::TweenCore;

// ---- handle ------------------------------------------------------------------------------

bool Tween::IsActive() const {
    auto c = Lock();
    return c && !c->killed && !c->completed;
}
bool Tween::IsPlaying() const {
    auto c = Lock();
    return c && !c->killed && !c->completed && !c->paused;
}
Tween& Tween::SetEase(Ease ease) {
    if (auto c = Lock()) {
        c->ease = ease;
        // Eased prefers a curve over the ease, so a curve left in place would hide the ease set
        // here.
        c->curve.reset();
    }
    return *this;
}
Tween& Tween::SetEase(std::string_view name) {
    if (auto e = Easing::Parse(name)) return SetEase(*e);
    Debug::LogWarning("unknown ease \"" + std::string(name) + "\"");
    return *this;
}
Tween& Tween::SetEase(const AnimationCurve& curve) {
    // The curve is copied, so later edits to the caller's curve do not reach the tween. The stored
    // ease stays, and ease() keeps reporting it.
    if (auto c = Lock()) c->curve = std::make_shared<AnimationCurve>(curve);
    return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
    if (auto c = Lock()) c->unscaled = unscaledTime;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // Refused after the start, because elapsed time is measured against the delay; changing it
    // then would shift the progress. Negative values become 0.
    if (auto c = Lock(); c && !c->started) c->delay = std::max(0.f, seconds);
    return *this;
}
Tween& Tween::SetTarget(Object* target) {
    if (auto c = Lock()) {
        c->hasTarget = target != nullptr;
        c->target = Ref<Object>(target);
    }
    return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
    if (auto c = Lock()) c->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto c = Lock()) c->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto c = Lock()) c->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (auto c = Lock()) c->onKill = std::move(fn);
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto c = Lock()) c->autoKill = autoKill;
    return *this;
}
// A kept tween is still in the runner's list, so resetting its time and flags is enough to make it
// play. The delay stays and runs again, begin captures a new start value, and a paused tween is
// released.
bool Tween::Restart(float duration) {
    auto c = Lock();
    if (!c || c->killed || c->nested || c->isSequence) return false;
    if (c->TargetLost()) {
        c->killed = true;
        return false;
    }
    c->duration = std::max(0.f, std::isfinite(duration) ? duration : 0.f);
    c->elapsed = 0;
    c->started = c->completed = c->paused = false;
    // Restarted from inside an update: it waits for the next one, as a tween made there would.
    if (detail::R().updating) c->restartedIn = detail::R().pass;
    return true;
}

void Tween::Kill(bool complete) {
    if (auto c = Lock()) detail::KillCore(c, complete);
}
void Tween::Pause() {
    if (auto c = Lock()) c->paused = true;
}
void Tween::Play() {
    if (auto c = Lock()) c->paused = false;
}
// A sequence works out its length on its first step and reports 0 before that.
float Tween::Duration() const {
    auto c = Lock();
    return c ? static_cast<float>(c->duration) : 0.f;
}
float Tween::Delay() const {
    auto c = Lock();
    return c ? static_cast<float>(c->delay) : 0.f;
}
float Tween::Elapsed() const {
    auto c = Lock();
    // With a delay of 0.5 and a duration of 2, a raw time of 0.3 gives 0, 1.5 gives 1, and 4 gives
    // 2.
    return c ? static_cast<float>(std::clamp(c->elapsed - c->delay, 0.0, c->duration)) : 0.f;
}
Ease Tween::ease() const {
    auto c = Lock();
    return c ? c->ease : Ease::Unset;
}

// ---- sequences ---------------------------------------------------------------------------

Sequence& Sequence::Insert(float at, Tween tween) {
    auto s = Lock();
    auto t = tween.IsActive() ? tween.Lock() : nullptr;
    // Besides inactive tweens and started sequences, this refuses the sequence itself, which would
    // step itself without end, and a tween that already belongs to a sequence, which would be
    // driven twice.
    if (!s || !t || s->started || t == s || t->nested) return *this;
    // From here the entry owns the tween. The runner skips nested cores and drops them from its
    // list at the end of its next pass.
    t->nested = true;
    s->entries.push_back({std::max(0.0, static_cast<double>(at)), t, nullptr, false});
    s->lastAt = std::max(0.0, static_cast<double>(at));
    // The cursor only moves forward: inserting a 0.3 second tween at 0.2 into a 2 second timeline
    // leaves it at 2.
    s->cursor = std::max(s->cursor, s->lastAt + t->Span());
    return *this;
}
// Tweens of 0.5 and 1 second appended to an empty sequence start at 0 and 0.5 and leave the cursor
// at 1.5; a Join after them starts at 0.5.
Sequence& Sequence::Append(Tween tween) {
    auto s = Lock();
    return s ? Insert(static_cast<float>(s->cursor), tween) : *this;
}
Sequence& Sequence::Join(Tween tween) {
    auto s = Lock();
    return s ? Insert(static_cast<float>(s->lastAt), tween) : *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    // Adds no entry; it moves the place where the next Append lands.
    if (auto s = Lock(); s && !s->started) s->cursor += std::max(0.f, seconds);
    return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    auto s = Lock();
    if (!s || s->started || !fn) return *this;
    double when = std::max(0.0, static_cast<double>(at));
    s->entries.push_back({when, nullptr, std::move(fn), false});
    // lastAt is left alone, so a Join after a callback still pairs with the last tween.
    s->cursor = std::max(s->cursor, when);
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    auto s = Lock();
    return s ? InsertCallback(static_cast<float>(s->cursor), std::move(fn)) : *this;
}

// ---- creation ----------------------------------------------------------------------------

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
    auto c = detail::NewCore(duration);
    // begin and apply are separate closures, so the captured start lives in a shared value that
    // both hold.
    auto start = std::make_shared<float>(0.f);
    c->begin = [getter = std::move(getter), start] { *start = getter ? getter() : 0.f; };
    c->apply = [setter = std::move(setter), start, endValue](float e) {
        if (setter) setter(e >= 1.f ? endValue : *start + (endValue - *start) * e);
    };
    return Tween(c);
}

Tween Tweens::To(std::function<int()> getter, std::function<void(int)> setter, int endValue, float duration) {
    auto c = detail::NewCore(duration);
    auto start = std::make_shared<int>(0);
    c->begin = [getter = std::move(getter), start] { *start = getter ? getter() : 0; };
    c->apply = [setter = std::move(setter), start, endValue](float e) {
        if (!setter) return;
        if (e >= 1.f) return setter(endValue);
        // The difference is taken in double, so far-apart integers do not overflow. The result is
        // rounded to the nearest: from 0 to 10 at 0.26 the value 2.6 is handed on as 3.
        double v = *start + (static_cast<double>(endValue) - *start) * e;
        setter(static_cast<int>(std::lround(v)));
    };
    return Tween(c);
}

// Needs no begin, since both ends are given; a Restart plays from the same start value again.
Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    auto c = detail::NewCore(duration);
    c->apply = [onValue = std::move(onValue), from, to](float e) {
        if (onValue) onValue(e >= 1.f ? to : from + (to - from) * e);
    };
    return Tween(c);
}

Tween Tweens::Scale(Transform& target, const Vector3& endScale, float duration) {
    auto c = detail::NewCore(duration);
    Ref<Transform> t(&target);
    auto start = std::make_shared<Vector3>(0.f);
    c->begin = [t, start] { *start = t->localScale(); };
    c->apply = [t, start, endScale](float e) {
        if (t) t->SetLocalScale(e >= 1.f ? endScale : *start + (endScale - *start) * e);
    };
    Tween tw(c);
    // With the target set, Tweens::Kill and IsTweening can find the tween, and the runner checks
    // that the target still exists before stepping it.
    tw.SetTarget(&target);
    return tw;
}

Tween Tweens::Scale(Transform& target, float endScale, float duration) {
    return Scale(target, Vector3(endScale), duration);
}

Tween Tweens::Move(Transform& target, const Vector3& endPosition, float duration) {
    auto c = detail::NewCore(duration);
    Ref<Transform> t(&target);
    auto start = std::make_shared<Vector3>(0.f);
    // Works on the world position, unlike Scale, which reads and writes the local scale.
    c->begin = [t, start] { *start = t->position(); };
    c->apply = [t, start, endPosition](float e) {
        if (t) t->SetPosition(e >= 1.f ? endPosition : *start + (endPosition - *start) * e);
    };
    Tween tw(c);
    tw.SetTarget(&target);
    return tw;
}

namespace {
// Gives p1 at s = 0 and p2 at s = 1; p0 and p3 only shape the bend. Evenly spaced points 0, 1, 2,
// 3 give 1.5 at s = 0.5.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float s) {
    float s2 = s * s, s3 = s2 * s;
    return 0.5f * ((2.f * p1) + (-p0 + p2) * s + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * s2 +
                   (-p0 + 3.f * p1 - 3.f * p2 + p3) * s3);
}

// A polyline with cumulative lengths, walked by distance.
struct Polyline {
    std::vector<Vector3> points;
    std::vector<float> lengths;  // from the first point to each point
    // Has to run again after points change, because At reads both vectors by the same index.
    // Points (0,0,0), (3,0,0), (3,4,0) give lengths 0, 3, 7.
    void Measure() {
        lengths.assign(points.size(), 0.f);
        for (size_t i = 1; i < points.size(); ++i) lengths[i] = lengths[i - 1] + glm::length(points[i] - points[i - 1]);
    }
    // With lengths 0, 3, 7 a fraction of 0.5 is the distance 3.5. That falls in the last segment,
    // 0.5 / 4 = 0.125 of the way, which gives (3, 0.5, 0).
    Vector3 At(float fraction) const {
        if (points.empty()) return Vector3(0.f);
        float total = lengths.back();
        if (total <= 0.f || fraction <= 0.f) return points.front();
        if (fraction >= 1.f) return points.back();
        float d = fraction * total;
        // Finds the first length strictly above d. The first length is 0 and d is not negative, so
        // i is at least 1 and i - 1 is valid; repeated points, which add no length, are stepped
        // over.
        auto it = std::upper_bound(lengths.begin(), lengths.end(), d);
        size_t i = static_cast<size_t>(it - lengths.begin());
        if (i >= points.size()) return points.back();
        float seg = lengths[i] - lengths[i - 1];
        float u = seg > 0.f ? (d - lengths[i - 1]) / seg : 1.f;
        return points[i - 1] + (points[i] - points[i - 1]) * u;
    }
};
}  // namespace

Tween Tweens::Path(Transform& target, std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
    auto c = detail::NewCore(duration);
    Ref<Transform> t(&target);
    auto line = std::make_shared<Polyline>();
    // The sample count is a divisor below, so it has to be at least 1.
    resolution = std::max(1, resolution);
    // The line is built when the tween starts and not here, because its first point is where the
    // transform stands at that time. A Restart builds it again from the new position.
    c->begin = [t, line, waypoints = std::move(waypoints), type, resolution] {
        std::vector<Vector3> pts;
        pts.reserve(waypoints.size() + 1);
        pts.push_back(t->position());
        pts.insert(pts.end(), waypoints.begin(), waypoints.end());
        // Two points form a single segment with no neighbours to bend it, so they stay a straight
        // line.
        if (type == PathType::Linear || pts.size() < 3) {
            line->points = std::move(pts);
        } else {
            line->points.clear();
            line->points.push_back(pts.front());
            for (size_t i = 0; i + 1 < pts.size(); ++i) {
                // The first and last segments lack an outer neighbour, so the end point is used
                // twice.
                const Vector3& p0 = i == 0 ? pts[0] : pts[i - 1];
                const Vector3& p3 = i + 2 < pts.size() ? pts[i + 2] : pts[i + 1];
                // Sampling starts at 1 because sample 0 is the previous segment's end, which is
                // already stored. Five points at resolution 10 make 1 + 4 * 10 = 41 points.
                for (int k = 1; k <= resolution; ++k)
                    line->points.push_back(CatmullRom(p0, pts[i], pts[i + 1], p3, static_cast<float>(k) / resolution));
            }
        }
        line->Measure();
    };
    c->apply = [t, line](float e) {
        if (t) t->SetPosition(line->At(e));
    };
    Tween tw(c);
    tw.SetTarget(&target);
    return tw;
}

Sequence Tweens::NewSequence() {
    // The length is worked out from the entries at the start. Linear replaces the default ease, so
    // that entry times are not bent on top of the nested tweens' own eases.
    auto c = detail::NewCore(0);
    c->isSequence = true;
    c->ease = Ease::Linear;
    return Sequence(c);
}

Tween Tweens::DelayedCall(float delay, std::function<void()> fn) {
    // A tween of no length with nothing to apply: the first step after the delay completes it and
    // calls fn. Kill(true) on the handle therefore calls fn at once, while a plain Kill drops it.
    auto c = detail::NewCore(0);
    Tween t(c);
    t.SetDelay(delay).OnComplete(std::move(fn));
    return t;
}

// ---- the runner --------------------------------------------------------------------------

int Tweens::Kill(const Object* target, bool complete) {
    // Tweens without a target hold a null one, so a null argument must not be matched against
    // them.
    if (!target) return 0;
    // Collected first, because KillCore runs callbacks that may add tweens to the list. A hit that
    // an earlier callback has killed is passed over by KillCore but still counted.
    std::vector<std::shared_ptr<TweenCore>> hits;
    for (auto& c : detail::R().active)
        if (!c->killed && !c->completed && !c->nested && c->hasTarget && c->target.get() == target) hits.push_back(c);
    for (auto& c : hits) detail::KillCore(c, complete);
    return static_cast<int>(hits.size());
}

int Tweens::KillAll(bool complete) {
    std::vector<std::shared_ptr<TweenCore>> hits;
    // Completed tweens kept for Restart are not hits, so they stay available.
    for (auto& c : detail::R().active)
        if (!c->killed && !c->completed && !c->nested) hits.push_back(c);
    for (auto& c : hits) detail::KillCore(c, complete);
    return static_cast<int>(hits.size());
}

bool Tweens::IsTweening(const Object* target) {
    if (!target) return false;
    for (auto& c : detail::R().active)
        if (!c->killed && !c->completed && !c->nested && c->hasTarget && c->target.get() == target) return true;
    return false;
}

int Tweens::ActiveCount() {
    int n = 0;
    for (auto& c : detail::R().active) n += !c->killed && !c->completed && !c->nested;
    return n;
}

Ease Tweens::defaultEase() { return detail::R().defaultEase; }
// Unset is replaced by OutQuad, so new tweens copy a concrete ease. Existing tweens keep theirs.
void Tweens::SetDefaultEase(Ease ease) { detail::R().defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease; }

void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
    auto& runner = detail::R();
    auto& list = runner.active;
    // Raised before the loop, so a Restart made by a callback records this pass and the check
    // below holds that tween back until the next one.
    ++runner.pass;
    runner.updating = true;
    const size_t n = list.size();  // tweens made during this update wait for the next one
    // The size is read again on each turn because the Reset hook can empty the list while a
    // callback runs.
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        // The checks call nothing that changes the list; the step does, so it holds its own share.
        TweenCore* t = list[i].get();
        // A completed tween that is being kept would be skipped by the next check for good.
        // Marking it here when its target is gone lets the cleanup remove it.
        if (t->completed && !t->autoKill && !t->killed && t->TargetLost()) t->killed = true;
        if (t->killed || t->completed || t->nested || t->paused || t->restartedIn == runner.pass) continue;
        if (t->TargetLost()) {
            t->killed = true;
            continue;
        }
        std::shared_ptr<TweenCore> c = list[i];
        c->elapsed += c->unscaled ? unscaledDeltaTime : deltaTime;
        detail::Guard(c, c->elapsed);
        // OnComplete may have killed the tween or restarted it, and Restart clears completed; in
        // both cases it is not finished here. OnKill thus follows OnComplete.
        if (c->completed && !c->killed && c->autoKill) detail::Finish(c);
    }
    runner.updating = false;
    // Removal waits until here so that the indices in the loop stay valid. Nested cores leave the
    // list too, as their sequence now holds them.
    std::erase_if(list, [](const std::shared_ptr<TweenCore>& c) { return c->killed || (c->completed && c->autoKill) || c->nested; });
}

}  // namespace vessa
