#pragma once
// Plays an animator controller: parameters by hashed id, one state machine per layer, advanced
// once per frame in the animator's Update by the frame time (scaled, or unscaled in
// UnscaledTime mode) times `speed`. Each frame and layer: the current state (or the running
// transition) advances; a finished transition makes its destination current; otherwise the
// any-state transitions and then the current state's transitions are tried in authored order and
// the first whose conditions hold (and whose exit time has come, when it has one) starts,
// consuming the triggers it tests. A transition runs to its end (no interruption). Parameters or
// states the controller lacks are ignored (a warning once per animator and id).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace vessa {

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 2 };

// What a layer is playing.
struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;
    int tagHash = 0;
    float normalizedTime = 0;  // cycles played; the integer part counts loops
    float length = 0;
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view name) const;  // the state's name, or "Layer.Name"
    bool IsTag(std::string_view tag) const;
    bool valid() const { return shortNameHash != 0 || fullPathHash != 0; }
};

struct AnimatorTransitionInfo {
    float normalizedTime = 0;  // 0 to 1 through the transition
    float duration = 0;        // seconds
};

class Animator : public Behaviour {
public:
    // Stable 32-bit id of a parameter or state name (FNV-1a of the UTF-8 bytes).
    static constexpr int StringToHash(std::string_view name) {
        uint32_t h = 2166136261u;
        for (char ch : name) {
            h ^= static_cast<uint8_t>(ch);
            h *= 16777619u;
        }
        return static_cast<int>(h);
    }

    // The controller asset (kind "animator" in the catalog), loaded at creation or first use.
    AssetRef<AnimatorController> controller;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepAnimatorStateOnDisable = false;

    std::shared_ptr<const AnimatorController> runtimeAnimatorController() const { return controller_; }
    // Uses `c` from now on, from its default states and parameter values.
    void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> c);
    // Loads `controller` when it names another asset than the one in use; a failure is logged.
    void Resolve() {
        if (controller.address() != resolved_) ResolveAddress();
    }

    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }

    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetInteger(int id, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(int id) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    // Whether a trigger is set and not yet consumed.
    bool IsTriggerSet(int id) const;
    bool IsParameterControlledByCurve(int) const { return false; }

    int layerCount() const;
    std::string GetLayerName(int layer) const;
    int parameterCount() const;
    bool HasState(int layer, int stateHash) const;
    bool IsInTransition(int layer) const;
    // During a transition the current state is its source and the next state its destination.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
    // Name of the current state (empty when there is none); for logs and tests.
    std::string GetCurrentStateName(int layer) const;

    // Jumps to a state (layer -1: the first layer that has it), ending any transition.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
    void Play(int stateHash, int layer = -1, float normalizedTime = 0);
    // Blends into a state over `seconds` (or a fraction of the current state's length).
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1);
    void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1);
    // Back to the default states and parameter values.
    void Rebind();

    // Advances every layer by `deltaTime` seconds (times `speed`); the per-frame update calls it.
    void Tick(float deltaTime);

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    struct ParamValue {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct LayerRun {
        int state = -1;
        float time = 0;  // seconds into the current state, times its speed
        bool inTransition = false;
        int next = -1;
        float nextTime = 0;
        float elapsed = 0, duration = 0;
        // Which transitions out of `holdsState` had their conditions hold at parameter version
        // `holdsVersion`: the any-state ones first, then the state's own, one bit each in
        // authored order (the first 64 in `holds`, any further ones in `holdsMore`). Conditions
        // read nothing but the parameters, which change seldom.
        int holdsState = -1;
        uint64_t holdsVersion = 0;
        uint64_t holds = 0;
        std::vector<uint64_t> holdsMore;
    };
    void ResolveAddress();  // loads the controller `controller` names now
    void Advance(float deltaTime);  // what Tick does
    // Writes a parameter value; a change is counted.
    template <class T> void Assign(T& slot, T value);
    const AnimatorControllerParameter* Param(int id, AnimatorControllerParameterType type, int& index) const;
    void Warn(int id, const char* what) const;
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    // Marks the transitions of the layer's current state (not in a transition) that may start now;
    // Tick asks it only when the state or a parameter changed since the last marks.
    void TransitionsThatHold(LayerRun& run, const AnimatorControllerLayer& layer, const AnimatorState& cur) const;
    bool ExitTimeReached(const AnimatorStateTransition& t, float before, float after) const;
    void Begin(LayerRun& run, const AnimatorControllerLayer& layer, const AnimatorStateTransition& t);
    void StartBlend(int layer, int state, float seconds, float normalizedTime);
    AnimatorStateInfo Info(int layer, int state, float time) const;

    // The controller's index of a parameter id (-1: none), remembered for a few ids: scripts ask
    // for the same parameters every frame, and the controller never changes them.
    int ParamIndex(int id) const {
        ParamSlot& s = paramSlots_[static_cast<uint32_t>(id) & (kParamSlots - 1)];
        if (s.filled && s.id == id) return s.index;
        s = {true, id, controller_->FindParameter(id)};
        return s.index;
    }
    struct ParamSlot {
        bool filled = false;
        int id = 0;
        int index = -1;
    };
    static constexpr size_t kParamSlots = 64;
    mutable ParamSlot paramSlots_[kParamSlots];

    std::shared_ptr<const AnimatorController> controller_;
    std::string resolved_;  // address that controller_ came from
    std::vector<ParamValue> values_;
    uint64_t valuesVersion_ = 1;  // counts writes to values_, so that a layer notices them
    std::vector<LayerRun> runs_;
    float speed_ = 1;
    mutable std::vector<int> warned_;
};

}  // namespace vessa
