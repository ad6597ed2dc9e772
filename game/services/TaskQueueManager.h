#pragma once
// Named serial task queues: tasks of a queue run one after another, each starting when the one
// before it reports completion; a queue's completion callback runs once when it next runs empty.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Harrowdale {

class TaskQueue {
public:
    TaskQueue(std::string name, std::function<void(TaskQueue&)> action)
        : taskAction(std::move(action)), _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    std::function<void()> OnTaskComplete;
    std::function<void(TaskQueue&)> taskAction;

    void Execute() {
        if (taskAction) taskAction(*this);
    }
    // The action calls this exactly once when its work is done.
    void Complete() {
        if (OnTaskComplete) OnTaskComplete();
    }

private:
    std::string _name;
};

class TaskQueueManager {
public:
    static void AddTask(const std::string& queueName, std::shared_ptr<TaskQueue> task);
    static void SetQueueCompleteCallback(const std::string& queueName, std::function<void()> callback);
    static int GetTaskNum(const std::string& queueName);
    static void StartTask(const std::string& queueName);
    static void ResetForTests();

private:
    static void RunNext(const std::string& queueName);
    static std::map<std::string, std::deque<std::shared_ptr<TaskQueue>>>& Queues();
    static std::map<std::string, std::function<void()>>& Callbacks();
};

}  // namespace Harrowdale
