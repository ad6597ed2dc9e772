/*
 * Runs actions after a wait counted in seconds or frames. A request becomes a shared entry that
 * goes first into a queue; the matching tick moves it to its list, adds the elapsed amount, fires
 * it once the wait is reached and then removes it. Because ticks walk the lists and new requests
 * go to the queues, an action may schedule another timer while a list is being walked. The
 * caller's handle is the same entry object the lists hold, so a cancel through it takes effect
 * without a search.
 */
#include "framework/utils/TimerManager.h"

#include "engine/core/Time.h"

namespace BrindleUtils {

// IsComplete is set before the action runs, so an entry whose action throws still counts as
// finished and is removed later. The action is moved to a local first: it may then call
// ClearAction on its own handle without destroying the callable that is running.
void WaitTimeActionInstance::Invoke() {
    IsComplete = true;
    auto action = std::move(Action);
    Action = nullptr;
    if (action) action();
}

// The entry is not completed here. It stays in its queue or list, and in ActiveCount once listed,
// until its wait is over and Invoke finds no action.
void WaitTimeActionInstance::ClearAction() {
    Action = nullptr;
    IsClear = true;
}

bool WaitTimeActionInstance::CanInvoke() const {
    if (IsComplete) return false;
    switch (WaitType) {
        case BrindleUtils::WaitType::Update:
        case BrindleUtils::WaitType::UnScaleUpdate:
        case BrindleUtils::WaitType::FixedUpdate:
        // Reaching the wait exactly is enough: a wait of 0.05 with ticks of 0.02 fires on the
        // third tick, at 0.06.
        case BrindleUtils::WaitType::UnScaleFixedUpdate: return CurWaitTIme >= WaitTime;
        case BrindleUtils::WaitType::Frame: return CurFrame >= WaitFrame;
    }
    return false;
}

// Pending timers have to outlast a scene change, so the host object is kept across loads.
void TimerManager::Init() {
    MonoSingleton::Init();
    vessa::Object::DontDestroyOnLoad(&figment());
}

WaitHandle TimerManager::Schedule(WaitHandle entry, bool due, Queue& queue) {
    // A wait of zero or less runs inside the caller's own call, before the handle is returned; the
    // handle then already reads IsComplete.
    if (due) entry->Invoke();
    else queue.push_back(entry);
    return entry;
}

WaitHandle TimerManager::WaitUpdateTimeToDo(float waitTime, std::function<void()> action) {
    return Schedule(std::make_shared<WaitTimeActionInstance>(std::move(action), waitTime, WaitType::Update),
                    waitTime <= 0, _queueUpdate);
}
WaitHandle TimerManager::WaitUnScaleUpdateTimeToDo(float waitTime, std::function<void()> action) {
    return Schedule(std::make_shared<WaitTimeActionInstance>(std::move(action), waitTime, WaitType::UnScaleUpdate),
                    waitTime <= 0, _queueUnScaleUpdate);
}
WaitHandle TimerManager::WaitFixedUpdateTimeToDo(float waitTime, std::function<void()> action) {
    return Schedule(std::make_shared<WaitTimeActionInstance>(std::move(action), waitTime, WaitType::FixedUpdate),
                    waitTime <= 0, _queueFixedUpdate);
}
WaitHandle TimerManager::WaitUnScaleFixedUpdateTimeToDo(float waitTime, std::function<void()> action) {
    return Schedule(
        std::make_shared<WaitTimeActionInstance>(std::move(action), waitTime, WaitType::UnScaleFixedUpdate),
        waitTime <= 0, _queueUnScaleFixUpdate);
}
WaitHandle TimerManager::WaitFrameToDo(int32_t frame, std::function<void()> action) {
    // The int32_t argument selects the constructor that fills WaitFrame. A float here would fill
    // WaitTime and leave WaitFrame at 0.
    return Schedule(std::make_shared<WaitTimeActionInstance>(std::move(action), frame, WaitType::Frame), frame <= 0,
                    _queueFrame);
}

// Keeps the order of requests, so entries of one kind that fall due in the same tick fire in the
// order they were made.
void TimerManager::MoveIn(Queue& queue, List& list) {
    while (!queue.empty()) {
        list.push_back(std::move(queue.front()));
        queue.pop_front();
    }
}

// The list's length is read again at every step; an action that fails ends the tick here.
void TimerManager::TickSeconds(List& list, float amount) {
    for (size_t i = 0; i < list.size(); ++i) {
        // The copied handle keeps the entry alive while its action runs.
        WaitHandle e = list[i];
        e->AddWaitTime(amount);
        if (!e->IsComplete && e->CanInvoke()) e->Invoke();
    }
}
void TimerManager::TickFrames(List& list, int32_t amount) {
    for (size_t i = 0; i < list.size(); ++i) {
        WaitHandle e = list[i];
        e->AddFrame(amount);
        if (!e->IsComplete && e->CanInvoke()) e->Invoke();
    }
}

void TimerManager::RemoveCompleted(List& list) {
    // Walking from the back means an erase shifts just the entries already visited.
    for (size_t i = list.size(); i-- > 0;)
        if (list[i]->IsComplete) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

void TimerManager::Update() {
    const float scaled = vessa::Time::deltaTime();
    const float unscaled = vessa::Time::unscaledDeltaTime();
    // The three queues are emptied before any list ticks, so a timer scheduled by an action in
    // this frame starts counting in the next one.
    MoveIn(_queueUpdate, _updateActionInstances);
    MoveIn(_queueUnScaleUpdate, _unScaleUpdateActionInstances);
    MoveIn(_queueFrame, _frameActionInstance);
    // Entries completed by a tick that failed midway are removed first.
    RemoveCompleted(_updateActionInstances);
    RemoveCompleted(_unScaleUpdateActionInstances);
    RemoveCompleted(_frameActionInstance);
    TickSeconds(_updateActionInstances, scaled);
    TickSeconds(_unScaleUpdateActionInstances, unscaled);
    TickFrames(_frameActionInstance, 1);
    RemoveCompleted(_updateActionInstances);
    RemoveCompleted(_unScaleUpdateActionInstances);
    RemoveCompleted(_frameActionInstance);
    // Raised after the timers, so subscribers see the effects of actions that fired in this frame.
    UpdateEvent.Invoke();
}

// With a fixed step of 0.02 and a time scale of 0.5, unscaled entries gain 0.04 per step. A scale
// of 0 falls back to the plain step to avoid dividing by zero.
void TimerManager::FixedUpdate() {
    const float scaled = vessa::Time::deltaTime();  // the fixed step inside a physics step
    const float scale = vessa::Time::timeScale();
    // The real time a step stands for: the step divided by the time scale.
    const float unscaled = scale > 0 ? vessa::Time::fixedDeltaTime() / scale : vessa::Time::fixedDeltaTime();
    MoveIn(_queueFixedUpdate, _fixedActionInstances);
    MoveIn(_queueUnScaleFixUpdate, _unScaleFixedActionInstances);
    RemoveCompleted(_fixedActionInstances);
    RemoveCompleted(_unScaleFixedActionInstances);
    TickSeconds(_fixedActionInstances, scaled);
    TickSeconds(_unScaleFixedActionInstances, unscaled);
    RemoveCompleted(_fixedActionInstances);
    RemoveCompleted(_unScaleFixedActionInstances);
    FixedUpdateEvent.Invoke();
}

void TimerManager::LateUpdate() { LateUpdateEvent.Invoke(); }

// Entries still waiting in the queues are not counted; they appear after the next tick of their
// kind.
size_t TimerManager::ActiveCount() const {
    return _updateActionInstances.size() + _unScaleUpdateActionInstances.size() + _frameActionInstance.size() +
           _fixedActionInstances.size() + _unScaleFixedActionInstances.size();
}

}  // namespace BrindleUtils
