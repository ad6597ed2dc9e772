/*
 * Runs a controller's state machines, one LayerRun per layer, from parameters that game code sets
 * by hashed id. Binding a controller through Rebind sizes values_ and runs_ to match its
 * parameters and layers, so an index into one is an index into the other. Each update goes through
 * Advance, which moves state times on, finishes blends and looks for a transition to take; Begin
 * then uses up its triggers and StartBlend switches or starts a blend, as it also does for Play
 * and CrossFade. Parameter writes raise valuesVersion_, which tells each layer when its stored
 * condition results are out of date.
 */
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistration.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/core/Figment.h"
#include "engine/core/Time.h"

VESSA_COMPONENT(vessa::Animator, "vessa.Animator", (controller, updateMode, keepAnimatorStateOnDisable))

namespace vessa {

using PT = AnimatorControllerParameterType;

bool AnimatorStateInfo::IsName(std::string_view name) const {
    if (!valid()) return false;
    // The name may be the state's short name or its full path, since both hashes are compared.
    int h = Animator::StringToHash(name);
    return h == shortNameHash || h == fullPathHash;
}
bool AnimatorStateInfo::IsTag(std::string_view tag) const { return valid() && Animator::StringToHash(tag) == tagHash; }

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> c) {
    controller_ = std::move(c);
    // Stored just as ResolveAddress does, so resolved_ matches the field's address after a
    // controller is set directly.
    resolved_ = controller.address();
    Rebind();
}

template <class T> void Animator::Assign(T& slot, T value) {
    // Bit for bit: a float written again with the same bits changes nothing a condition reads.
    if (std::memcmp(&slot, &value, sizeof(T)) == 0) return;
    slot = value;
    // Advance compares this count with each layer's holdsVersion; a parameter write that bypassed
    // it could leave old condition results in use.
    ++valuesVersion_;
}

void Animator::ResolveAddress() {
    // Set before the load, so it names the address even if loading throws. The failure is logged,
    // controller_ stays null, and Rebind leaves no values or layers to run.
    resolved_ = controller.address();
    controller_.reset();
    if (!resolved_.empty()) {
        try {
            controller_ = Assets::LoadNow<AnimatorController>(resolved_);
        } catch (const std::exception& e) {
            Debug::LogError("Animator \"" + name() + "\": " + e.what());
        }
    }
    Rebind();
}

// Returns parameters to their defaults and each layer to its default state, dropping set triggers
// and blends in progress.
void Animator::Rebind() {
    for (ParamSlot& slot : paramSlots_) slot = {};
    values_.clear();
    runs_.clear();
    if (!controller_) return;
    for (auto& p : controller_->parameters) {
        ParamValue v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.defaultBool;
        values_.push_back(v);
    }
    for (auto& layer : controller_->layers) {
        LayerRun run;
        // A layer without states gets -1, which Advance skips and Info answers with a default
        // result.
        run.state = layer.states.empty() ? -1 : layer.defaultState;
        runs_.push_back(run);
    }
}

void Animator::Warn(int id, const char* what) const {
    // Each id is reported once per animator, whichever message came first, so a call repeated
    // every frame does not flood the log.
    if (std::find(warned_.begin(), warned_.end(), id) != warned_.end()) return;
    warned_.push_back(id);
    Debug::LogWarning("Animator \"" + name() + "\": " + what + " " + std::to_string(id));
}

// Callers may use index only when the result is not null. Without a controller it returns null
// silently and leaves index unset; an unknown id or a wrong type also warns.
const AnimatorControllerParameter* Animator::Param(int id, PT type, int& index) const {
    if (!controller_) return nullptr;
    index = ParamIndex(id);
    if (index < 0) {
        Warn(id, "has no parameter with id");
        return nullptr;
    }
    const auto& p = controller_->parameters[static_cast<size_t>(index)];
    if (p.type != type) {
        Warn(id, "parameter of another type, id");
        return nullptr;
    }
    return &p;
}

void Animator::SetTrigger(int id) {
    Resolve();
    int i;
    // The trigger stays set until a transition conditioned on it begins, ResetTrigger clears it or
    // Rebind restores the defaults.
    if (Param(id, PT::Trigger, i)) Assign(values_[static_cast<size_t>(i)].b, true);
}
void Animator::ResetTrigger(int id) {
    Resolve();
    int i;
    if (Param(id, PT::Trigger, i)) Assign(values_[static_cast<size_t>(i)].b, false);
}
bool Animator::IsTriggerSet(int id) const {
    int i;
    return Param(id, PT::Trigger, i) && values_[static_cast<size_t>(i)].b;
}
void Animator::SetBool(int id, bool value) {
    Resolve();
    int i;
    if (Param(id, PT::Bool, i)) Assign(values_[static_cast<size_t>(i)].b, value);
}
bool Animator::GetBool(int id) const {
    int i;
    return Param(id, PT::Bool, i) && values_[static_cast<size_t>(i)].b;
}
void Animator::SetInteger(int id, int value) {
    Resolve();
    int i;
    if (Param(id, PT::Int, i)) Assign(values_[static_cast<size_t>(i)].i, value);
}
int Animator::GetInteger(int id) const {
    int i;
    return Param(id, PT::Int, i) ? values_[static_cast<size_t>(i)].i : 0;
}
void Animator::SetFloat(int id, float value) {
    Resolve();
    int i;
    if (Param(id, PT::Float, i)) Assign(values_[static_cast<size_t>(i)].f, value);
}
float Animator::GetFloat(int id) const {
    int i;
    return Param(id, PT::Float, i) ? values_[static_cast<size_t>(i)].f : 0.f;
}

int Animator::layerCount() const { return controller_ ? static_cast<int>(controller_->layers.size()) : 0; }
int Animator::parameterCount() const { return controller_ ? static_cast<int>(controller_->parameters.size()) : 0; }
std::string Animator::GetLayerName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return controller_->layers[static_cast<size_t>(layer)].name;
}
bool Animator::HasState(int layer, int stateHash) const {
    if (layer < 0 || layer >= layerCount()) return false;
    return controller_->layers[static_cast<size_t>(layer)].FindState(stateHash) >= 0;
}
bool Animator::IsInTransition(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(runs_.size())) return false;
    return runs_[static_cast<size_t>(layer)].inTransition;
}

AnimatorStateInfo Animator::Info(int layer, int state, float time) const {
    AnimatorStateInfo info;
    if (state < 0) return info;
    const AnimatorState& s = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    info.shortNameHash = s.nameHash;
    info.fullPathHash = s.fullPathHash;
    info.tagHash = s.tagHash;
    info.length = s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    // State time is not wrapped, so this counts cycles: 2.5 s into a 1 s state gives 2.5, even
    // when it loops.
    info.normalizedTime = time / s.length;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(runs_.size())) return {};
    const LayerRun& r = runs_[static_cast<size_t>(layer)];
    return Info(layer, r.state, r.time);
}
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(runs_.size())) return {};
    const LayerRun& r = runs_[static_cast<size_t>(layer)];
    return r.inTransition ? Info(layer, r.next, r.nextTime) : AnimatorStateInfo{};
}
AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
    if (!IsInTransition(layer)) return {};
    const LayerRun& r = runs_[static_cast<size_t>(layer)];
    return {r.duration > 0 ? r.elapsed / r.duration : 1.f, r.duration};
}
std::string Animator::GetCurrentStateName(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(runs_.size()) || runs_[static_cast<size_t>(layer)].state < 0) return {};
    return controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(runs_[static_cast<size_t>(layer)].state)].name;
}

void Animator::StartBlend(int layer, int state, float seconds, float normalizedTime) {
    LayerRun& r = runs_[static_cast<size_t>(layer)];
    const AnimatorState& s = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    // With no duration, or no state to blend from, the layer switches at once and any running
    // blend is dropped.
    if (seconds <= 0 || r.state < 0) {
        r.state = state;
        r.time = normalizedTime * s.length;
        r.inTransition = false;
        r.next = -1;
        return;
    }
    // The source stays the current state until Advance completes the blend. Starting another blend
    // meanwhile replaces the destination and restarts elapsed.
    r.inTransition = true;
    r.next = state;
    // A start of 0.25 in a 2 s state begins at 0.5 s.
    r.nextTime = normalizedTime * s.length;
    r.elapsed = 0;
    r.duration = seconds;
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    Resolve();
    for (int l = 0; l < static_cast<int>(runs_.size()); ++l) {
        // A negative layer searches them all, and the first one that has the state plays it.
        if (layer >= 0 && l != layer) continue;
        int s = controller_->layers[static_cast<size_t>(l)].FindState(stateHash);
        if (s < 0) continue;
        StartBlend(l, s, 0, normalizedTime);
        return;
    }
    Warn(stateHash, "has no state with id");
}
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer) {
    Resolve();
    int hash = StringToHash(stateName);
    for (int l = 0; l < static_cast<int>(runs_.size()); ++l) {
        if (layer >= 0 && l != layer) continue;
        int s = controller_->layers[static_cast<size_t>(l)].FindState(hash);
        if (s < 0) continue;
        StartBlend(l, s, seconds, 0);
        return;
    }
    Warn(hash, "has no state with id");
}
void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer) {
    // The duration is a fraction of the current state's length, measured on layer 0 when layer is
    // negative: 0.25 of a 2 s state blends for 0.5 s. Without a current state the fraction counts
    // as seconds.
    int l = layer < 0 ? 0 : layer;
    float length = 1;
    if (l < static_cast<int>(runs_.size()) && runs_[static_cast<size_t>(l)].state >= 0)
        length = controller_->layers[static_cast<size_t>(l)].states[static_cast<size_t>(runs_[static_cast<size_t>(l)].state)].length;
    CrossFadeInFixedTime(stateName, normalizedDuration * length, layer);
}

// All conditions must hold, and an empty list holds, leaving the exit time alone to decide. Exit
// times are not checked here, because the result is kept across frames.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    using M = AnimatorConditionMode;
    for (const AnimatorCondition& c : t.conditions) {
        const auto& p = controller_->parameters[static_cast<size_t>(c.parameter)];
        const ParamValue& v = values_[static_cast<size_t>(c.parameter)];
        float number = p.type == PT::Int ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case M::If: ok = v.b; break;
            case M::IfNot: ok = !v.b; break;
            case M::Greater: ok = number > c.threshold; break;
            case M::Less: ok = number < c.threshold; break;
            // Equality is tested on integers with the threshold rounded to the nearest: 2.6
            // matches 3.
            case M::Equals: ok = v.i == static_cast<int>(std::lround(c.threshold)); break;
            case M::NotEqual: ok = v.i != static_cast<int>(std::lround(c.threshold)); break;
        }
        if (!ok) return false;
    }
    return true;
}

// An exit time of 1 or more is reached once; below 1 it comes round in every cycle.
bool Animator::ExitTimeReached(const AnimatorStateTransition& t, float before, float after) const {
    if (!t.hasExitTime) return true;
    if (t.exitTime >= 1.f) return after >= t.exitTime;
    if (after < t.exitTime) return false;
    // True for the rest of the cycle, not just at the crossing: with exit time 0.75, a condition
    // first met at 2.8 cycles passes at once.
    if (after - std::floor(after) >= t.exitTime) return true;
    // A large step may pass a cycle's exit point and the end of that cycle at once.
    return std::floor(after - t.exitTime) + t.exitTime > before;
}

void Animator::Begin(LayerRun& run, const AnimatorControllerLayer& layer, const AnimatorStateTransition& t) {
    // Only the triggers this transition tests are used up, and only once it is taken. Assign
    // raises the version, so layers later in the same Advance test their conditions again and find
    // the trigger cleared.
    for (const AnimatorCondition& c : t.conditions)
        if (controller_->parameters[static_cast<size_t>(c.parameter)].type == PT::Trigger)
            Assign(values_[static_cast<size_t>(c.parameter)].b, false);
    const AnimatorState& src = layer.states[static_cast<size_t>(run.state)];
    // A duration that is not fixed is a fraction of the source state: 0.25 of 2 s is 0.5 s.
    float seconds = t.hasFixedDuration ? t.duration : t.duration * src.length;
    // The layer index comes from the run's position, so run must be an element of runs_, not a
    // copy.
    size_t index = static_cast<size_t>(&run - runs_.data());
    StartBlend(static_cast<int>(index), t.destination, seconds, t.offset);
}

// Stores one bit per transition whose conditions hold, any-state ones first and then the current
// state's, each in authored order. Bit order is therefore priority order when Advance searches.
void Animator::TransitionsThatHold(LayerRun& run, const AnimatorControllerLayer& layer, const AnimatorState& cur) const {
    const size_t count = layer.anyStateTransitions.size() + cur.transitions.size();
    run.holds = 0;
    // The first 64 bits live in holds: 64 transitions need no extra word, 65 need one and 130 need
    // two. The count test also keeps count - 1 from wrapping at zero.
    run.holdsMore.assign(count > 64 ? (count - 1) / 64 : 0, 0);
    size_t bit = 0;
    auto mark = [&] {
        if (bit < 64) run.holds |= uint64_t{1} << bit;
        else run.holdsMore[bit / 64 - 1] |= uint64_t{1} << (bit & 63);
    };
    for (const auto& t : layer.anyStateTransitions) {
        // An any-state transition into the state already playing is skipped unless it allows that;
        // otherwise it could restart the state over and over while its conditions hold.
        if (!(t.destination == run.state && !t.canTransitionToSelf) && ConditionsHold(t)) mark();
        ++bit;
    }
    for (const auto& t : cur.transitions) {
        if (ConditionsHold(t)) mark();
        ++bit;
    }
    // These two identify what the bits were computed for; a change in either makes Advance compute
    // them again.
    run.holdsState = run.state;
    run.holdsVersion = valuesVersion_;
}

// Every animator's update runs it each frame: inlined there and into Tick.
[[gnu::always_inline]] inline void Animator::Advance(float deltaTime) {
    Resolve();
    if (!controller_) return;
    float dt = deltaTime * speed_;
    for (size_t l = 0; l < runs_.size(); ++l) {
        LayerRun& run = runs_[l];
        const AnimatorControllerLayer& layer = controller_->layers[l];
        if (run.state < 0) continue;
        const AnimatorState& cur = layer.states[static_cast<size_t>(run.state)];
        // While blending, both states' times advance and no transition is considered, not even in
        // the step that ends the blend. Triggers set meanwhile stay set for later.
        if (run.inTransition) {
            run.time += dt * cur.speed;
            run.nextTime += dt * layer.states[static_cast<size_t>(run.next)].speed;
            run.elapsed += dt;
            if (run.elapsed >= run.duration) {
                run.state = run.next;
                // The destination has been running since the blend began, so it carries on from
                // its own time instead of restarting.
                run.time = run.nextTime;
                run.inTransition = false;
                run.next = -1;
            }
            continue;
        }
        // Taken before the time moves on, so before and after span this step for ExitTimeReached.
        float before = run.time / cur.length;
        run.time += dt * cur.speed;
        float after = run.time / cur.length;
        const AnimatorStateTransition* chosen = nullptr;
        const size_t anyCount = layer.anyStateTransitions.size();
        // Conditions depend only on parameters and the current state, so in a quiet frame the
        // stored bits serve and only exit times are tested.
        if (run.holdsState != run.state || run.holdsVersion != valuesVersion_) TransitionsThatHold(run, layer, cur);
        // The first transition in authored order that holds and whose exit time has come.
        for (size_t w = 0, words = 1 + run.holdsMore.size(); w < words && !chosen; ++w)
            for (uint64_t holds = w == 0 ? run.holds : run.holdsMore[w - 1]; holds != 0; holds &= holds - 1) {
                // The lowest set bit is the earliest transition left, and the loop then clears it.
                // Bit 3 of word 1 is k = 67; with 5 any-state transitions that is the state's own
                // number 62.
                const size_t k = w * 64 + static_cast<size_t>(__builtin_ctzll(holds));
                const AnimatorStateTransition& t = k < anyCount ? layer.anyStateTransitions[k] : cur.transitions[k - anyCount];
                if (ExitTimeReached(t, before, after)) {
                    chosen = &t;
                    break;
                }
            }
        // At most one transition starts per layer in a step, however large the step is.
        if (chosen) Begin(run, layer, *chosen);
    }
}

// Steps by the caller's time, still scaled by speed_ but regardless of updateMode.
void Animator::Tick(float deltaTime) { Advance(deltaTime); }

void Animator::Awake() { Resolve(); }

void Animator::Update() {
    Advance(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::OnDisable() {
    // Unless told to keep its state, a disabled animator starts again from default states and
    // parameters.
    if (!keepAnimatorStateOnDisable) Rebind();
}

}  // namespace vessa
