#include "common/tasks/task_queue.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/runtime_fixture.h"

namespace {

using Vessmark::Common::ITask;
using Vessmark::Common::TaskQueue;
using Vessmark::Common::TaskQueueMode;

// A task that writes its starts and stops, and reports from inside Start when told to.
class ScriptedTask final : public ITask<ScriptedTask> {
public:
    enum class OnStart { Nothing, Complete, Fail };

    ScriptedTask(std::string name, std::vector<std::string>& journal)
        : name(std::move(name)), journal_(journal) {}

    void Start() override {
        journal_.push_back("start " + name);
        if (onStart == OnStart::Complete) {
            Complete.Invoke(this);
        } else if (onStart == OnStart::Fail) {
            Error.Invoke(this);
        }
    }
    void Stop() override { journal_.push_back("stop " + name); }

    std::string name;
    OnStart onStart = OnStart::Nothing;

private:
    std::vector<std::string>& journal_;
};

std::string Names(const std::vector<ScriptedTask*>& tasks) {
    std::string names;
    for (const ScriptedTask* task : tasks) {
        names += task->name;
    }
    return names;
}

// Runs a script of words against a queue and returns the journal:
//   +A add, ^A add at the front, -A remove, ok A / err A: A reports, A=ok / A=err: A reports
//   from inside its Start, start, stop, now (stop immediately), clear, state (writes the lists).
std::vector<std::string> RunScript(int maxThreads, TaskQueueMode mode, const std::string& script) {
    std::vector<std::string> journal;
    std::map<std::string, std::unique_ptr<ScriptedTask>> tasks;
    auto task = [&](const std::string& name) {
        auto& slot = tasks[name];
        if (!slot) {
            slot = std::make_unique<ScriptedTask>(name, journal);
        }
        return slot.get();
    };
    TaskQueue<ScriptedTask> queue(maxThreads, mode);
    queue.Complete = [&](ScriptedTask* t) {
        journal.push_back(t == nullptr ? "done" : "done " + t->name);
    };
    queue.Error = [&](ScriptedTask* t) { journal.push_back("error " + t->name); };

    std::istringstream words(script);
    std::string word;
    while (words >> word) {
        if (word == "start") {
            queue.Start();
        } else if (word == "stop") {
            queue.Stop();
        } else if (word == "now") {
            queue.StopImmediately();
        } else if (word == "clear") {
            queue.Clear();
        } else if (word == "state") {
            EXPECT_EQ(queue.GetRunningTasksTimeStart().size(),
                      static_cast<std::size_t>(queue.RunningTasks()));
            EXPECT_EQ(queue.TaskCount(), static_cast<int>(queue.GetAllTasks().size()));
            journal.push_back("running " + Names(queue.GetRunningTasks()) + " all " +
                              Names(queue.GetAllTasks()) + (queue.IsRunning() ? " on" : " off"));
        } else if (word == "ok" || word == "err") {
            std::string name;
            words >> name;
            ScriptedTask* t = task(name);
            (word == "ok" ? t->Complete : t->Error).Invoke(t);
        } else if (word[0] == '+') {
            queue.Add(task(word.substr(1)));
        } else if (word[0] == '^') {
            queue.AddFront(task(word.substr(1)));
        } else if (word[0] == '-') {
            queue.Remove(task(word.substr(1)));
        } else if (word.size() > 2 && word[1] == '=') {
            task(word.substr(0, 1))->onStart = word.substr(2) == "ok"
                                                   ? ScriptedTask::OnStart::Complete
                                                   : ScriptedTask::OnStart::Fail;
        } else {
            ADD_FAILURE() << "unknown word " << word;
        }
    }
    return journal;
}

struct Scenario {
    const char* name;
    int maxThreads;
    TaskQueueMode mode;
    // The same run written twice: the tasks reporting later, and reporting inside their Start
    // (empty when the case has no synchronous form).
    const char* deferred;
    const char* synchronous;
    std::vector<std::string> expected;
};

constexpr TaskQueueMode kAll = TaskQueueMode::RunAll;
constexpr TaskQueueMode kOnError = TaskQueueMode::StopOnError;
constexpr TaskQueueMode kOnComplete = TaskQueueMode::StopOnComplete;

TEST(TaskQueueTest, Scenarios) {
    const std::vector<Scenario> scenarios = {
        {"two at a time, then dry once",
         2,
         kAll,
         "+A +B +C start ok B ok A ok C state",
         "",
         {"start A", "start B", "start C", "done", "running  all  off"}},
        {"maxThreads 0 runs one at a time",
         0,
         kAll,
         "+A +B start ok A ok B",
         "A=ok B=ok +A +B start",
         {"start A", "start B", "done"}},
        {"maxThreads -3 runs one at a time",
         -3,
         kAll,
         "+A +B start ok A ok B",
         "A=ok B=ok +A +B start",
         {"start A", "start B", "done"}},
        {"an empty queue stops at once", 1, kAll, "start state", "", {"done", "running  all  off"}},
        {"a stopped queue takes tasks without starting them",
         1,
         kAll,
         "+A +B state",
         "",
         {"running  all AB off"}},
        {"AddFront goes before the waiting task",
         2,
         kAll,
         "+A +B +C start ^D ok A state",
         "",
         {"start A", "start B", "start D", "running BD all BDC on"}},
        {"RunAll ignores errors",
         1,
         kAll,
         "+A +B start err A ok B",
         "A=err B=ok +A +B start",
         {"start A", "start B", "done"}},
        {"StopOnError stops the others and keeps the queued",
         2,
         kOnError,
         "+A +B +C start err B state",
         "B=err +A +B +C start state",
         {"start A", "start B", "stop A", "error B", "running  all C off"}},
        {"StopOnError without errors ends dry",
         1,
         kOnError,
         "+A +B start ok A ok B",
         "A=ok B=ok +A +B start",
         {"start A", "start B", "done"}},
        {"StopOnComplete reports the first completion",
         2,
         kOnComplete,
         "+A +B +C start ok B state",
         "B=ok +A +B +C start state",
         {"start A", "start B", "stop A", "done B", "running  all C off"}},
        {"StopOnComplete ignores errors",
         1,
         kOnComplete,
         "+A +B start err A ok B",
         "A=err B=ok +A +B start",
         {"start A", "start B", "done B"}},
        {"removing a queued task starts nothing",
         1,
         kAll,
         "+A +B start -B state ok A",
         "",
         {"start A", "running A all A on", "done"}},
        {"removing a running task starts the next",
         1,
         kAll,
         "+A +B start -A state",
         "",
         {"start A", "stop A", "start B", "running B all B on"}},
        {"a late report after a stop reaches no handler",
         2,
         kOnError,
         "+A +B start err A ok B err B state",
         "",
         {"start A", "start B", "stop B", "error A", "running  all  off"}},
        {"a late report after a removal reaches no handler",
         1,
         kAll,
         "+A +B start -A ok A state",
         "",
         {"start A", "stop A", "start B", "running B all B on"}},
        {"Stop lets running tasks finish and starts no more",
         1,
         kAll,
         "+A +B start stop ok A state",
         "",
         {"start A", "running  all B off"}},
        {"StopImmediately keeps the queued tasks",
         2,
         kAll,
         "+A +B +C start now state start",
         "",
         {"start A", "start B", "stop A", "stop B", "running  all C off", "start C"}},
        {"Clear keeps the running flag",
         1,
         kAll,
         "+A +B start clear state +C",
         "",
         {"start A", "stop A", "running  all  on", "start C"}},
    };
    for (const Scenario& s : scenarios) {
        EXPECT_EQ(RunScript(s.maxThreads, s.mode, s.deferred), s.expected)
            << s.name << " (deferred)";
        if (*s.synchronous != '\0') {
            EXPECT_EQ(RunScript(s.maxThreads, s.mode, s.synchronous), s.expected)
                << s.name << " (synchronous)";
        }
    }
}

TEST(TaskQueueTest, ANullTaskIsRefusedByName) {
    TaskQueue<ScriptedTask> queue;
    for (auto call : {&TaskQueue<ScriptedTask>::Add, &TaskQueue<ScriptedTask>::AddFront}) {
        try {
            (queue.*call)(nullptr);
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "task");
        }
    }
    EXPECT_THROW(queue.Remove(nullptr), std::invalid_argument);
    EXPECT_EQ(queue.MaxThreads(), 1);
    EXPECT_EQ(queue.Mode(), TaskQueueMode::RunAll);
}

class TaskQueueTickTest : public testing_support::RuntimeFixture {};

TEST_F(TaskQueueTickTest, StartTimesAreTheMaskedTickAtEachStart) {
    std::vector<std::string> journal;
    ScriptedTask a("A", journal);
    ScriptedTask b("B", journal);
    TaskQueue<ScriptedTask> queue(2, TaskQueueMode::RunAll);
    queue.Start();
    queue.Add(&a);
    const auto first = queue.GetRunningTasksTimeStart();
    ASSERT_EQ(first.size(), 0u);  // the empty start had stopped the queue
    queue.Start();
    AdvanceRealTime(1.5);
    queue.Add(&b);
    const auto times = queue.GetRunningTasksTimeStart();
    ASSERT_EQ(times.size(), 2u);
    EXPECT_GE(times[0], 0);
    EXPECT_EQ(times[1] - times[0], 1500);
}

TEST(TaskQueueTest, AQueueGoingAwayDetachesFromItsRunningTasks) {
    std::vector<std::string> journal;
    ScriptedTask a("A", journal);
    {
        TaskQueue<ScriptedTask> queue;
        queue.Add(&a);
        queue.Start();
    }
    EXPECT_TRUE(a.Complete.Empty());
    EXPECT_TRUE(a.Error.Empty());
}

}  // namespace
