/*
 * Runs UI operations one at a time: the Enqueue overloads append handles to a deque, and Handle
 * starts the front one and pops it once it has finished. An operation that ends later brings
 * control back through the status event, so Initialize must have subscribed before the queue can
 * resume by itself. While _isHandling is set, status changes raised inside the loop are ignored
 * and the loop reads the new status itself.
 */
#include "ui/operation/UIOperationQueue.h"
#include "engine/core/ComponentRegistration.h"

namespace BrindleUI {

UIOperationQueue::~UIOperationQueue() {
    if (subscription_) UIOperation::OnStateChanged().Remove(subscription_);
}

IOperationQueue& UIOperationQueue::Enqueue(std::function<void()> action) {
    // A plain action has no handle to report through, so the wrapper marks the operation finished
    // as soon as the action returns.
    _queue.push_back(UIOperation::Create([action = std::move(action)](UIOperationHandler h) {
        if (action) action();
        h.ToFinishStatus();
    }));
    return *this;
}

IOperationQueue& UIOperationQueue::Enqueue(UIOperation::Work handler) {
    _queue.push_back(UIOperation::Create(std::move(handler)));
    return *this;
}

void UIOperationQueue::Run() {
    if (!_isHandling) Handle();
}

void UIOperationQueue::Interrupt() {
    while (!_queue.empty()) {
        UIOperationHandler h = _queue.front();
        _queue.pop_front();
        h.Release();
    }
    if (!_isHandling) Handle();
}

void UIOperationQueue::Initialize() {
    vessa::Object::DontDestroyOnLoad(&figment());
    if (!subscription_) subscription_ = UIOperation::OnStateChanged().Add([this](int64_t id) { OnStateChanged(id); });
}

void UIOperationQueue::Handle() {
    _isHandling = true;
    while (!_queue.empty()) {
        UIOperationHandler head = _queue.front();
        if (!head.IsValid()) {
            _queue.pop_front();
            continue;
        }
        OperationStatus status = head.GetStatus();
        if (status == OperationStatus::Ready) {
            head.Run();
        } else if (status == OperationStatus::Finish) {
            _queue.pop_front();
            head.Release();
        } else {
            // The front operation is still running; it stays queued until OnStateChanged sees its
            // id again.
            break;
        }
    }
    _isHandling = false;
}

void UIOperationQueue::OnStateChanged(int64_t id) {
    if (_isHandling || _queue.empty() || _queue.front().Id != id) return;
    Handle();
}

}  // namespace BrindleUI

VESSA_COMPONENT(BrindleUI::UIOperationQueue, "BrindleUI.UIOperationQueue")
