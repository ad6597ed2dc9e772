#pragma once
// Components live on a Figment; Behaviours receive the lifecycle callbacks.
#include <functional>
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
    Transform& transform() const;
    const std::string& name() const override;
    void SetName(std::string n) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Called once the component has been attached and its fields set; Behaviour hooks Awake here.
    virtual bool IsBehaviour() const { return false; }

private:
    friend class Figment;
    friend class Engine;
    friend void CompactLists();
    Figment* figment_ = nullptr;
};

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool IsBehaviour() const final { return true; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}
    virtual void OnGUI() {}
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

private:
    friend class Engine;
    friend class Figment;
    friend void CompactLists();
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    size_t slot_ = 0;             // index in the engine's behaviour list
};

}  // namespace vessa
