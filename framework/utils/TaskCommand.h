#pragma once
// Asynchronous steps that report completion through a callback, and a queue that runs such steps
// strictly one after another and reports its progress.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

namespace BrindleUtils {

class ITaskCommand {
public:
    virtual ~ITaskCommand() = default;
    virtual bool AutoRelease() const = 0;
    virtual void Execute(std::function<void()> complete) = 0;
    virtual void NoticeComplete() = 0;
    virtual void Release() = 0;
};

class TaskCommand : public ITaskCommand {
public:
    bool AutoRelease() const override { return true; }
    // Stores `complete`, then runs the step.
    void Execute(std::function<void()> complete) override;
    // Calls the stored completion (at most once with AutoRelease).
    void NoticeComplete() override;
    void Release() override { _complete = nullptr; }

protected:
    // The step's work; it ends, now or later, with one NoticeComplete().
    virtual void OnExecute() = 0;

private:
    std::function<void()> _complete;
};

class TaskCommandQueue : public ITaskCommand {
public:
    std::deque<std::shared_ptr<ITaskCommand>> Queue;
    int32_t TotalTaskCount = 0;
    int32_t CompleteTaskCount = 0;

    void Add(std::shared_ptr<ITaskCommand> command) { Queue.push_back(std::move(command)); }
    bool AutoRelease() const override { return true; }
    void Execute(std::function<void()> complete) override;
    void Execute(std::function<void()> complete, std::function<void(float)> onProcessChanged);
    void NoticeComplete() override;
    void Release() override;
    float GetProcess() const;

private:
    void ExecuteNext();
    // The command that runs now, kept alive until it reports completion (it may do so frames later).
    std::shared_ptr<ITaskCommand> _running;
    std::function<void()> _complete;
    std::function<void(float)> _onProcessChanged;
};

}  // namespace BrindleUtils
