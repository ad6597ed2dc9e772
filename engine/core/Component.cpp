/*
 * Forwards name and tag calls to the figment, and routines and delayed calls to the engine, which
 * keeps their state; only the enabled flag is handled here.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Figment.h"
#include "engine/core/Transform.h"

namespace vessa {

const std::string& Component::name() const { return figment_->name(); }
void Component::SetName(std::string n) { figment_->SetName(std::move(n)); }
const std::string& Component::tag() const { return figment_->tag(); }
bool Component::CompareTag(std::string_view t) const { return figment_->CompareTag(t); }

void Behaviour::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (figment().transform().isRect()) Transform::NoteRectTreeChange();
    // On an inactive figment only the flag changes; ActivateBehaviour reads it when it next runs
    // for this behaviour.
    if (!figment().activeInHierarchy() || IsDestroying()) return;
    // Disabling passes false for stopRoutines, so OnDisable runs but routines already started
    // carry on.
    if (on) Engine::ActivateBehaviour(this);
    else Engine::DeactivateBehaviour(this, false);
}


RoutineHandle Behaviour::StartRoutine(Routine routine) { return Engine::StartRoutine(this, std::move(routine)); }
void Behaviour::StopRoutine(const RoutineHandle& handle) { Engine::StopRoutine(this, handle); }
void Behaviour::StopAllRoutines() { Engine::StopAllRoutines(this); }
bool Behaviour::IsRoutineRunning(const RoutineHandle& handle) const { return Engine::IsRoutineRunning(handle); }
void Behaviour::Invoke(std::function<void()> call, float delay) { Engine::Invoke(this, std::move(call), delay, -1); }
// RunInvokes re-arms positive rates only, so a rate of 0 runs once, like Invoke's -1. Delay 1 and
// rate 0.5 fall due after 1, 1.5 and 2 seconds.
void Behaviour::InvokeRepeating(std::function<void()> call, float delay, float rate) {
    Engine::Invoke(this, std::move(call), delay, rate);
}
void Behaviour::CancelInvoke() { Engine::CancelInvoke(this); }
bool Behaviour::IsInvoking() const { return Engine::IsInvoking(this); }

}  // namespace vessa
