#include "framework/utils/TaskCommand.h"

namespace BrindleUtils {

void TaskCommand::Execute(std::function<void()> complete) {
    _complete = std::move(complete);
    OnExecute();
}

void TaskCommand::NoticeComplete() {
    if (!_complete) return;
    if (AutoRelease()) {
        auto complete = std::move(_complete);
        _complete = nullptr;
        complete();
    } else {
        auto complete = _complete;  // the callable may replace itself
        complete();
    }
}

void TaskCommandQueue::Execute(std::function<void()> complete) {
    CompleteTaskCount = -1;
    TotalTaskCount = static_cast<int32_t>(Queue.size());
    _complete = std::move(complete);
    ExecuteNext();
}

void TaskCommandQueue::Execute(std::function<void()> complete, std::function<void(float)> onProcessChanged) {
    _onProcessChanged = std::move(onProcessChanged);
    Execute(std::move(complete));
}

void TaskCommandQueue::ExecuteNext() {
    ++CompleteTaskCount;
    if (_onProcessChanged) _onProcessChanged(GetProcess());
    if (Queue.empty()) {
        NoticeComplete();
        return;
    }
    // Held here too: a command that completes inside its own Execute is still on the stack after
    // the queue has moved on to the next one.
    std::shared_ptr<ITaskCommand> command = std::move(Queue.front());
    Queue.pop_front();
    _running = command;
    command->Execute([this] {
        // The finished command stays alive until its completion call has returned.
        std::shared_ptr<ITaskCommand> finished = std::move(_running);
        ExecuteNext();
    });
}

void TaskCommandQueue::NoticeComplete() {
    if (AutoRelease()) {
        auto complete = std::move(_complete);
        _complete = nullptr;
        _onProcessChanged = nullptr;
        if (complete) complete();
    } else if (_complete) {
        auto complete = _complete;
        complete();
    }
}

void TaskCommandQueue::Release() {
    _complete = nullptr;
    _onProcessChanged = nullptr;
}

float TaskCommandQueue::GetProcess() const {
    if (TotalTaskCount <= 0) return 1.f;
    return static_cast<float>(CompleteTaskCount) / static_cast<float>(TotalTaskCount);
}

}  // namespace BrindleUtils
