#pragma once
// The timer service: actions run after scaled or unscaled seconds of frame time, after seconds
// counted per physics step, or after a number of frames; and three ticks relayed as events.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "framework/common/Delegate.h"
#include "framework/utils/MonoSingleton.h"

namespace BrindleUtils {

enum class WaitType : int32_t { Update = 0, UnScaleUpdate = 1, FixedUpdate = 2, UnScaleFixedUpdate = 3, Frame = 4 };

// One scheduled action; returned to the caller as its handle.
class WaitTimeActionInstance {
public:
    std::function<void()> Action;
    float WaitTime = 0;
    int32_t WaitFrame = 0;
    BrindleUtils::WaitType WaitType = BrindleUtils::WaitType::Update;
    float CurWaitTIme = 0;
    int32_t CurFrame = 0;
    bool IsComplete = false;
    bool IsClear = false;

    WaitTimeActionInstance(std::function<void()> action, float waitTime, BrindleUtils::WaitType type)
        : Action(std::move(action)), WaitTime(waitTime), WaitType(type) {}
    WaitTimeActionInstance(std::function<void()> action, int32_t waitFrame, BrindleUtils::WaitType type)
        : Action(std::move(action)), WaitFrame(waitFrame), WaitType(type) {}

    // Marks the entry complete, runs the action if any, then drops it.
    void Invoke();
    // Cancels: the entry completes at its time without running anything.
    void ClearAction();
    void AddWaitTime(float seconds) { CurWaitTIme += seconds; }
    void AddFrame(int32_t frames) { CurFrame += frames; }
    bool CanInvoke() const;
};

using WaitHandle = std::shared_ptr<WaitTimeActionInstance>;

class TimerManager : public MonoSingleton<TimerManager> {
public:
    Brindle::Event<> UpdateEvent;
    Brindle::Event<> FixedUpdateEvent;
    Brindle::Event<> LateUpdateEvent;

    void Init() override;

    WaitHandle WaitUpdateTimeToDo(float waitTime, std::function<void()> action);
    WaitHandle WaitUnScaleUpdateTimeToDo(float waitTime, std::function<void()> action);
    WaitHandle WaitFixedUpdateTimeToDo(float waitTime, std::function<void()> action);
    WaitHandle WaitUnScaleFixedUpdateTimeToDo(float waitTime, std::function<void()> action);
    WaitHandle WaitFrameToDo(int32_t frame, std::function<void()> action);

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    size_t ActiveCount() const;  // entries in the five lists (tests)

private:
    using List = std::vector<WaitHandle>;
    using Queue = std::deque<WaitHandle>;
    WaitHandle Schedule(WaitHandle entry, bool due, Queue& queue);
    static void MoveIn(Queue& queue, List& list);
    static void TickSeconds(List& list, float amount);
    static void TickFrames(List& list, int32_t amount);
    static void RemoveCompleted(List& list);

    List _updateActionInstances, _unScaleUpdateActionInstances, _frameActionInstance, _fixedActionInstances,
        _unScaleFixedActionInstances;
    Queue _queueUpdate, _queueUnScaleUpdate, _queueFrame, _queueFixedUpdate, _queueUnScaleFixUpdate;
};

}  // namespace BrindleUtils
