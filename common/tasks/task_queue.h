#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "common/tasks/itask.h"
#include "common/tasks/task_queue_tick.h"

namespace Vessmark::Common {

enum class TaskQueueMode { RunAll = 0, StopOnComplete = 1, StopOnError = 2 };

// Runs queued tasks, at most `maxThreads` at a time, on the caller's thread. RunAll runs every
// task whatever fails and raises Complete(null) when the last one is done; StopOnComplete stops
// everything at the first completion and reports it through Complete; StopOnError does the same
// at the first error through Error, and otherwise ends with Complete(null). The queue's handlers
// are always detached from a task before the task is stopped, so a stopped task that still
// reports reaches no queue. Tasks are the caller's and must outlive their time in the queue; the
// queue holds pointers to them and detaches from the running ones when it goes.
template <class TTask>
class TaskQueue {
    static_assert(std::is_base_of_v<ITask<TTask>, TTask>, "a task implements ITask<itself>");

public:
    using Handler = std::function<void(TTask*)>;
    using TaskListener = engine::Listener<void(TTask*)>;

    // Raised with null when the queue has run dry, and with the finished task in StopOnComplete.
    Handler Complete;
    // Raised with the failed task in StopOnError.
    Handler Error;

    TaskQueue() : TaskQueue(1, TaskQueueMode::RunAll) {}
    TaskQueue(int maxThreads, TaskQueueMode mode)
        : _maxThreads(maxThreads < 2 ? 1 : maxThreads), _mode(mode) {}
    TaskQueue(const TaskQueue&) = delete;
    TaskQueue& operator=(const TaskQueue&) = delete;
    virtual ~TaskQueue() {
        for (TTask* task : _runningTasks) {
            Detach(*task);
        }
    }

    void Start() {
        if (!_running) {
            _running = true;
            CheckQueue();
        }
    }

    // No new task starts; the running ones go on and still leave the lists when they report.
    void Stop() { _running = false; }

    // Detaches and stops every running task; queued tasks stay queued.
    void StopImmediately() {
        StopRunningTasks();
        _running = false;
    }

    // Drops the queued tasks and detaches and stops the running ones; the running flag stays.
    void Clear() {
        _queuedTasks.clear();
        StopRunningTasks();
    }

    virtual TTask* Add(TTask* task) {
        RequireTask(task);
        _queuedTasks.push_back(task);
        CheckQueue();
        return task;
    }

    virtual TTask* AddFront(TTask* task) {
        RequireTask(task);
        _queuedTasks.push_front(task);
        CheckQueue();
        return task;
    }

    void Remove(TTask* task) {
        RequireTask(task);
        if (const auto queued = std::find(_queuedTasks.begin(), _queuedTasks.end(), task);
            queued != _queuedTasks.end()) {
            _queuedTasks.erase(queued);
            return;
        }
        if (!TakeOutOfRunning(*task)) {
            return;
        }
        task->Stop();
        CheckQueue();
    }

    std::vector<TTask*> GetRunningTasks() const { return _runningTasks; }
    std::vector<TTask*> GetAllTasks() const {
        std::vector<TTask*> all = _runningTasks;
        all.insert(all.end(), _queuedTasks.begin(), _queuedTasks.end());
        return all;
    }
    int TaskCount() const { return RunningTasks() + QueuedTasks(); }
    int RunningTasks() const { return static_cast<int>(_runningTasks.size()); }
    int QueuedTasks() const { return static_cast<int>(_queuedTasks.size()); }
    // Entry i is the masked millisecond tick at which running task i started.
    const std::vector<std::int32_t>& GetRunningTasksTimeStart() const {
        return _runningTasksTimeStart;
    }
    bool IsRunning() const { return _running; }
    int MaxThreads() const { return _maxThreads; }
    TaskQueueMode Mode() const { return _mode; }

protected:
    virtual void OnTaskComplete(TTask* task) { OnTaskReport(task, TaskQueueMode::StopOnComplete); }

private:
    void OnTaskError(TTask* task) { OnTaskReport(task, TaskQueueMode::StopOnError); }

    void OnTaskReport(TTask* task, TaskQueueMode stoppingMode) {
        TakeOutOfRunning(*task);
        if (_mode != stoppingMode) {
            CheckQueue();
            return;
        }
        StopImmediately();
        const Handler& report = stoppingMode == TaskQueueMode::StopOnComplete ? Complete : Error;
        if (report) {
            report(task);
        }
    }

    void CheckQueue() {
        while (_running) {
            if (!_queuedTasks.empty() && RunningTasks() < _maxThreads) {
                StartNextTask();
                continue;
            }
            if (_runningTasks.empty()) {
                _running = false;
                if (Complete) {
                    Complete(nullptr);
                }
            }
            return;
        }
    }

    void StartNextTask() {
        TTask* task = _queuedTasks.front();
        _queuedTasks.pop_front();
        task->Complete.Add(CompleteListener());
        task->Error.Add(ErrorListener());
        _runningTasks.push_back(task);
        _runningTasksTimeStart.push_back(TaskQueueTick());
        // A report from inside Start is handled here, within the check that started the task.
        task->Start();
    }

    // Detaches the queue from a running task and forgets it with its start time; false when
    // the task is not running.
    bool TakeOutOfRunning(TTask& task) {
        Detach(task);
        const auto it = std::find(_runningTasks.begin(), _runningTasks.end(), &task);
        if (it == _runningTasks.end()) {
            return false;
        }
        const auto index = it - _runningTasks.begin();
        _runningTasks.erase(it);
        _runningTasksTimeStart.erase(_runningTasksTimeStart.begin() + index);
        return true;
    }

    void StopRunningTasks() {
        // Taken first: a task's Stop may call back into the queue.
        const std::vector<TTask*> running = std::move(_runningTasks);
        _runningTasks.clear();
        _runningTasksTimeStart.clear();
        for (TTask* task : running) {
            Detach(*task);
            task->Stop();
        }
    }

    void Detach(TTask& task) {
        task.Complete.Remove(CompleteListener());
        task.Error.Remove(ErrorListener());
    }

    TaskListener CompleteListener() {
        return TaskListener::template Member<&TaskQueue::OnTaskComplete>(*this, "OnTaskComplete");
    }
    TaskListener ErrorListener() {
        return TaskListener::template Member<&TaskQueue::OnTaskError>(*this, "OnTaskError");
    }

    static void RequireTask(const TTask* task) {
        if (task == nullptr) {
            throw std::invalid_argument("task");
        }
    }

    std::deque<TTask*> _queuedTasks;
    std::vector<TTask*> _runningTasks;
    std::vector<std::int32_t> _runningTasksTimeStart;
    bool _running = false;
    int _maxThreads;
    TaskQueueMode _mode;
};

}  // namespace Vessmark::Common
