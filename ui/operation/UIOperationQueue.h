#pragma once
// Runs queued UI operations one after another; the next starts once the previous has finished.
#include <deque>

#include "engine/core/Figment.h"
#include "ui/operation/UIOperation.h"

namespace BrindleUI {

class UIOperationQueue : public vessa::Behaviour, public IOperationQueue {
public:
    ~UIOperationQueue() override;

    IOperationQueue& Enqueue(std::function<void()> action) override;
    IOperationQueue& Enqueue(UIOperation::Work handler) override;
    void Interrupt() override;
    void Run() override;
    // Keeps the object across scene loads and follows the operations' status changes.
    void Initialize();

    size_t Count() const { return _queue.size(); }
    bool IsHandling() const { return _isHandling; }

private:
    void Handle();
    void OnStateChanged(int64_t id);

    std::deque<UIOperationHandler> _queue;
    bool _isHandling = false;
    int subscription_ = 0;
};

}  // namespace BrindleUI
