#pragma once
// Components live on a Figment; Behaviours receive the lifecycle callbacks.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <typeinfo>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace vessa {

class Figment;
class Transform;
class Collider;

class Component : public Object {
public:
    Figment& figment() const { return *figment_; }
    // Defined inline in Figment.h: callers reach a figment's parts there.
    inline Transform& transform() const;
    const std::string& name() const override;
    void SetName(std::string n) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // True for behaviours, the components that receive the lifecycle callbacks.
    virtual bool IsBehaviour() const { return false; }

    // What one module makes of this component's type, kept here by that module: the UI's walk
    // asks it of every component of its trees each update. 0 until the module first stores it.
    uint32_t moduleKinds() const { return moduleKinds_; }
    void SetModuleKinds(uint32_t kinds) const { moduleKinds_ = kinds; }

private:
    mutable uint32_t moduleKinds_ = 0;
    friend class Figment;
    friend class Engine;
    friend void CompactLists();
    Figment* figment_ = nullptr;
};

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    inline bool isActiveAndEnabled() const;  // defined in Figment.h
    bool IsBehaviour() const final { return true; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The per-frame callbacks of this base class only note that a subclass left them out, so
    // the frame loop stops calling them.
    virtual void Update() { frameState_ |= kNoUpdate; }
    virtual void FixedUpdate() { frameState_ |= kNoFixedUpdate; }
    virtual void LateUpdate() { frameState_ |= kNoLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}
    virtual void OnGUI() { frameState_ |= kNoOnGUI; }
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // Starts a routine on this behaviour; its first step has run when this returns.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    bool IsRoutineRunning(const RoutineHandle& handle) const;

    // Delayed calls in scaled seconds, cancelled by CancelInvoke and when the object is destroyed.
    void Invoke(std::function<void()> call, float delay);
    void InvokeRepeating(std::function<void()> call, float delay, float rate);
    void CancelInvoke();
    bool IsInvoking() const;

    bool started() const { return started_; }

    // Frame-loop state in one byte, so that the per-frame passes test one load per behaviour.
    enum : uint8_t {
        kRunning = 1,       // started, enabled and active
        kNoUpdate = 2,
        kNoFixedUpdate = 4,
        kNoLateUpdate = 8,
        kNoOnGUI = 16,
        kUpdateIdle = 32,   // the update pass steps over it for now (Engine::SetUpdateIdle)
    };
    uint8_t frameState() const { return frameState_; }

private:
    friend class Engine;
    friend class Figment;
    friend void CompactLists();
    friend void RemoveFromPasses(Behaviour*);
    friend struct RoutineCounter;
    template <int K, uint8_t Skip, class Call> friend void RunPass(Call);
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    size_t slot_ = 0;             // index in the engine's behaviour list
    uint32_t routineCount_ = 0;
    uint32_t passSlot_[4] = {UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX};  // index in each per-frame pass
    void RefreshRunning() {
        frameState_ = (started_ && enabledCalled_ && !IsDestroying()) ? (frameState_ | kRunning) : (frameState_ & ~kRunning);
    }
};

// The component as a T, or null: what dynamic_cast answers, remembered per dynamic type. Lookups
// by component type run over every component of a figment many times a frame, and a failed
// dynamic_cast compares type names; the answer (null, or the T part's fixed place inside an
// object of that dynamic type) depends on nothing but the two types.
template <class T> T* ComponentCast(Component* c) {
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
        bool castable = false;
    };
    static std::array<Slot, 64> slots{};
    const std::type_info* type = &typeid(*c);
    Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 63];
    if (slot.type != type) {
        T* cast = dynamic_cast<T*>(c);
        slot.type = type;
        slot.castable = cast != nullptr;
        slot.offset = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(c) : 0;
        return cast;
    }
    return slot.castable ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + slot.offset) : nullptr;
}

}  // namespace vessa
