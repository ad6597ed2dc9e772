#include "game/services/TaskQueueManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace Harrowdale {
namespace {
// A fresh engine (tests) starts without queues.
[[maybe_unused]] const int g_resetHook = vessa::Engine::AddHook(vessa::Hook::Reset, [] { TaskQueueManager::ResetForTests(); });
}  // namespace

std::map<std::string, std::deque<std::shared_ptr<TaskQueue>>>& TaskQueueManager::Queues() {
    static std::map<std::string, std::deque<std::shared_ptr<TaskQueue>>> queues;
    return queues;
}
std::map<std::string, std::function<void()>>& TaskQueueManager::Callbacks() {
    static std::map<std::string, std::function<void()>> callbacks;
    return callbacks;
}

void TaskQueueManager::AddTask(const std::string& queueName, std::shared_ptr<TaskQueue> task) {
    Queues()[queueName].push_back(std::move(task));
}

void TaskQueueManager::SetQueueCompleteCallback(const std::string& queueName, std::function<void()> callback) {
    Callbacks()[queueName] = std::move(callback);
}

int TaskQueueManager::GetTaskNum(const std::string& queueName) {
    auto it = Queues().find(queueName);
    return it == Queues().end() ? 0 : static_cast<int>(it->second.size());
}

void TaskQueueManager::StartTask(const std::string& queueName) {
    if (!Queues().count(queueName)) {
        vessa::Debug::Log("队列 '" + queueName + "' 不存在。");
        return;
    }
    RunNext(queueName);
}

void TaskQueueManager::RunNext(const std::string& queueName) {
    auto& queue = Queues()[queueName];
    if (!queue.empty()) {
        std::shared_ptr<TaskQueue> task = queue.front();
        queue.pop_front();
        auto previous = std::move(task->OnTaskComplete);
        task->OnTaskComplete = [previous = std::move(previous), queueName] {
            if (previous) previous();
            RunNext(queueName);
        };
        task->Execute();
        return;
    }
    vessa::Debug::Log("队列 '" + queueName + "' 中的所有任务已完成。");
    auto it = Callbacks().find(queueName);
    if (it != Callbacks().end()) {
        auto callback = std::move(it->second);
        if (callback) callback();
        // Removed after it ran, so each callback runs at most once.
        Callbacks().erase(queueName);
    }
}

void TaskQueueManager::ResetForTests() {
    Queues().clear();
    Callbacks().clear();
}

}  // namespace Harrowdale
