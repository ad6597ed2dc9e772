#include "ui/operation/UIOperation.h"

namespace BrindleUI {

std::map<int64_t, std::shared_ptr<UIOperation>>& UIOperation::Operations() {
    static std::map<int64_t, std::shared_ptr<UIOperation>> ops;
    return ops;
}

Brindle::Event<int64_t>& UIOperation::OnStateChanged() {
    static Brindle::Event<int64_t> event;
    return event;
}

UIOperationHandler UIOperation::Create(Work handler) {
    auto op = std::make_shared<UIOperation>();
    op->OperationId = ++_idCounter;
    op->Handler = std::move(handler);
    Operations()[op->OperationId] = op;
    return UIOperationHandler{op->OperationId};
}

void UIOperation::SetStatus(OperationStatus status) {
    if (Status == status) return;
    Status = status;
    OnStateChanged().Invoke(OperationId);
}

void UIOperation::Run() {
    Status = OperationStatus::Running;
    if (Handler) {
        auto work = Handler;  // the handler may release its own operation
        work(UIOperationHandler{OperationId});
    }
}

void UIOperation::Release() {
    IsValid = false;
    Handler = nullptr;
    Operations().erase(OperationId);  // may drop the last owner: touch nothing afterwards
}

UIOperation* UIOperationHandler::Find() const {
    auto& ops = UIOperation::Operations();
    auto it = ops.find(Id);
    return it == ops.end() ? nullptr : it->second.get();
}

OperationStatus UIOperationHandler::GetStatus() const {
    UIOperation* op = Find();
    return op ? op->Status : OperationStatus::Finish;
}
bool UIOperationHandler::IsValid() const {
    UIOperation* op = Find();
    return op && op->IsValid;
}
void UIOperationHandler::ToFinishStatus() const {
    if (UIOperation* op = Find()) op->SetStatus(OperationStatus::Finish);
}
void UIOperationHandler::ToRunningStatus() const {
    if (UIOperation* op = Find()) op->SetStatus(OperationStatus::Running);
}
void UIOperationHandler::Run() const {
    auto& ops = UIOperation::Operations();
    auto it = ops.find(Id);
    if (it == ops.end()) return;
    auto keep = it->second;
    keep->Run();
}
void UIOperationHandler::Release() const {
    auto& ops = UIOperation::Operations();
    auto it = ops.find(Id);
    if (it == ops.end()) return;
    auto keep = it->second;
    keep->Release();
}

}  // namespace BrindleUI
