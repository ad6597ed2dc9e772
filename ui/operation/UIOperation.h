#pragma once
// Operations of the sequential UI queue: each is a callback that finishes when it returns or
// reports its own end later through its handle.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "framework/common/Delegate.h"

namespace BrindleUI {

enum class OperationStatus : int32_t { Ready = 0, Running = 1, Finish = 2 };

struct UIOperationHandler;

class UIOperation {
public:
    using Work = std::function<void(UIOperationHandler)>;

    static std::map<int64_t, std::shared_ptr<UIOperation>>& Operations();
    static Brindle::Event<int64_t>& OnStateChanged();
    static UIOperationHandler Create(Work handler);

    OperationStatus Status = OperationStatus::Ready;
    int64_t OperationId = 0;
    bool IsValid = true;
    Work Handler;

    // Sets the status and raises OnStateChanged when it changes.
    void SetStatus(OperationStatus status);
    void Run();
    void Release();

private:
    static inline int64_t _idCounter = 0;
};

// The public handle of one operation; every call looks the operation up by its id.
struct UIOperationHandler {
    int64_t Id = 0;

    OperationStatus GetStatus() const;
    bool IsValid() const;
    void ToFinishStatus() const;
    void ToRunningStatus() const;
    void Run() const;
    void Release() const;

private:
    UIOperation* Find() const;
};

class IOperationQueue {
public:
    virtual ~IOperationQueue() = default;
    virtual IOperationQueue& Enqueue(std::function<void()> action) = 0;
    virtual IOperationQueue& Enqueue(UIOperation::Work handler) = 0;
    virtual void Interrupt() = 0;
    virtual void Run() = 0;
};

}  // namespace BrindleUI
