/*
 * Covers delays in scaled and real time, waits for frame phases and physics steps, polled
 * conditions, cancellation, and the order of continuations queued in one step. Helper coroutines
 * wrap a wait and, when it ends, write to a Finish, a flag or a list owned by the test. The tests
 * then move frames with Step and RunFrames, or real time alone with AdvanceRealTime, and check
 * which move ended the wait. Finish is stamped from the current Runtime's clock after the
 * co_await, so it holds the time of the resumption.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/delay.h"
#include "engine/async/frame_waits.h"
#include "engine/async/operation_canceled.h"
#include "engine/async/task.h"
#include "engine/async/task_completion_source.h"
#include "engine/async/wait_until.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "tests/support/runtime_fixture.h"

namespace {

using engine::Task;
using WaitsTest = testing_support::RuntimeFixture;

// Records the frame (or real time) at which the wait ended.
struct Finish {
    bool done = false;
    // Frame 0 is a valid result, for a wait that ends before the first frame, so -1 marks one that
    // has not ended.
    std::int64_t frame = -1;
    double realTime = -1.0;
};

// The wait is taken by value and so lives in the coroutine frame; finish is a reference and must
// outlive the task.
template <class Wait>
Task<> RecordEnd(Wait wait, Finish& finish) {
    co_await wait;
    finish.done = true;
    finish.frame = engine::Runtime::Current()->Clock().FrameCount();
    finish.realTime = engine::Runtime::Current()->Clock().RealtimeSinceStartup();
}

TEST_F(WaitsTest, ScaledDelaysFreezeAtTimeScaleZeroWhileRealDelaysFire) {
    Finish scaled;
    Finish real;
    Task<> a = RecordEnd(engine::Delay(1.0), scaled);
    Task<> b = RecordEnd(engine::DelayReal(1.0), real);
    Rt().Clock().SetTimeScale(0.0f);
    // Three frames of 0.25 s make 0.75 s, just short of the delay; the fourth brings it to 1.0 s.
    RunFrames(3, 0.25f);
    EXPECT_FALSE(real.done);
    Step(0.25f);
    EXPECT_TRUE(real.done) << "one second of real time passed";
    RunFrames(100, 0.25f);
    EXPECT_FALSE(scaled.done) << "scaled time stood still";

    Rt().Clock().SetTimeScale(1.0f);
    // The 104 frames at scale 0 have added nothing, so the scaled delay still needs its full four
    // frames of 0.25 s.
    RunFrames(3, 0.25f);
    EXPECT_FALSE(scaled.done);
    Step(0.25f);
    EXPECT_TRUE(scaled.done);
}

TEST_F(WaitsTest, RealDelaysFireWhenRealTimeMovesWithoutFrames) {
    Finish real;
    Task<> task = RecordEnd(engine::DelayReal(2.0), real);
    AdvanceRealTime(1.5);
    EXPECT_FALSE(real.done);
    AdvanceRealTime(0.5);
    EXPECT_TRUE(real.done);
    // No frame has run, so the deadline was met by the advance of real time itself: 1.5 + 0.5 =
    // 2.0 s.
    EXPECT_EQ(real.frame, 0);
    EXPECT_DOUBLE_EQ(real.realTime, 2.0);
}

TEST_F(WaitsTest, ZeroDelaysDoNotWait) {
    Finish scaled;
    Finish real;
    Task<> a = RecordEnd(engine::Delay(0.0), scaled);
    // A negative delay counts as already over, like zero.
    Task<> b = RecordEnd(engine::DelayReal(-1.0), real);
    EXPECT_TRUE(scaled.done);
    EXPECT_TRUE(real.done);
}

// Starts a next-frame wait from inside its update in frame `startFrame`.
class NextFrameFromUpdate : public engine::Behaviour {
public:
    std::int64_t startFrame = 1;
    Finish finish;
    // Must be set before the first frame, because the update writes through it without a null
    // check.
    std::vector<std::string>* journal = nullptr;
    Task<> task;

protected:
    void OnObjectUpdate() override {
        journal->push_back("update " + std::to_string(Frame()));
        if (Frame() == startFrame) {
            task = RecordEnd(engine::NextFrame(), finish);
        }
    }
    void OnObjectLateUpdate() override {
        // Holds only in the frame of the resumption. The wait must therefore have ended before
        // this late update, and the journal order shows that it ended after the update.
        if (finish.done && finish.frame == Frame()) {
            journal->push_back("late update after the resumption");
        }
    }

private:
    static std::int64_t Frame() { return engine::Runtime::Current()->Clock().FrameCount(); }
};

TEST_F(WaitsTest, ANextFrameWaitResumesInTheFollowingFrameBetweenUpdateAndLateUpdate) {
    std::vector<std::string> journal;
    auto& behaviour = Rt().CreateObject("A").AddComponent<NextFrameFromUpdate>();
    behaviour.journal = &journal;
    // Update 1 starts the wait, frame 2 resumes it after update 2, and frame 3 adds just its own
    // update.
    RunFrames(3);
    EXPECT_EQ(behaviour.finish.frame, 2) << "not in the frame the wait began";
    EXPECT_EQ(journal, (std::vector<std::string>{"update 1", "update 2",
                                                 "late update after the resumption", "update 3"}));

    Finish fromOutside;
    Task<> task = RecordEnd(engine::NextFrame(), fromOutside);
    Step();
    // Three frames have run by now, so the next one is frame 4.
    EXPECT_EQ(fromOutside.frame, 4) << "a wait begun between frames ends in the next one";
}

TEST_F(WaitsTest, EndOfFrameAndPhysicsStepWaits) {
    Finish endOfFrame;
    Finish physics;
    Task<> a = RecordEnd(engine::EndOfFrame(), endOfFrame);
    Task<> b = RecordEnd(engine::NextPhysicsStep(), physics);
    Step(0.01f);
    EXPECT_TRUE(endOfFrame.done);
    EXPECT_FALSE(physics.done) << "a 10 ms frame runs no 20 ms step";
    // The second 10 ms brings the accumulated time to 20 ms, enough for one physics step.
    Step(0.01f);
    EXPECT_TRUE(physics.done);
    EXPECT_EQ(physics.frame, 2);

    Finish frozen;
    Task<> c = RecordEnd(engine::NextPhysicsStep(), frozen);
    Rt().Clock().SetTimeScale(0.0f);
    RunFrames(10);
    EXPECT_FALSE(frozen.done) << "no physics steps at time scale 0";
}

TEST_F(WaitsTest, WaitUntilChecksOnceAFrame) {
    int checks = 0;
    bool open = false;
    auto predicate = [&] {
        ++checks;
        return open;
    };
    Finish finish;
    Task<> task = RecordEnd(engine::WaitUntil(predicate), finish);
    // The first check happens inside the WaitUntil call. Three frames then make 4 checks, and the
    // frame that finds the predicate true makes 5.
    EXPECT_EQ(checks, 1);
    RunFrames(3);
    EXPECT_EQ(checks, 4);
    open = true;
    Step();
    EXPECT_TRUE(finish.done);
    EXPECT_EQ(finish.frame, 4);
    EXPECT_EQ(checks, 5);

    open = true;
    // The condition already holds at that first check, so the task completes without a frame.
    Task<> atOnce = engine::WaitUntil(predicate);
    EXPECT_TRUE(atOnce.IsCompleted());

    // An exception from the predicate does not leave the WaitUntil call; it is stored in the task
    // and comes out at Result.
    Task<> throwing = engine::WaitUntil([]() -> bool { throw std::runtime_error("bad check"); });
    EXPECT_THROW(throwing.Result(), std::runtime_error);
}

// Awaits `wait`, turning cancellation into a flag.
template <class Wait>
Task<> RecordCancel(Wait wait, bool& canceled, Finish& finish) {
    try {
        co_await wait;
        // Reached only when the wait ends normally, so done and canceled cannot both be set by one
        // wait.
        finish.done = true;
    } catch (const engine::OperationCanceled&) {
        canceled = true;
        finish.realTime = engine::Runtime::Current()->Clock().RealtimeSinceStartup();
        finish.frame = engine::Runtime::Current()->Clock().FrameCount();
    }
}

TEST_F(WaitsTest, ATimeLimitOfThirtyRealSecondsEndsAWaitWithNoFramesRun) {
    engine::CancellationSource timeout;
    timeout.CancelAfter(30.0);
    // At scale 0 the 1000 s delay makes no progress, which leaves the time limit as the one thing
    // that can end the wait.
    Rt().Clock().SetTimeScale(0.0f);
    bool canceled = false;
    Finish finish;
    Task<> task = RecordCancel(engine::Delay(1000.0, timeout.Token()), canceled, finish);
    AdvanceRealTime(29.9);
    EXPECT_FALSE(canceled);
    AdvanceRealTime(0.1);
    EXPECT_TRUE(canceled);
    EXPECT_FALSE(finish.done);
    EXPECT_DOUBLE_EQ(finish.realTime, 30.0);
    EXPECT_EQ(finish.frame, 0);
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(WaitsTest, CancellingEndsEveryKindOfWaitInsideTheCall) {
    engine::CancellationSource source;
    const engine::CancellationToken token = source.Token();
    bool canceled[5] = {};
    Finish finishes[5];
    Task<> tasks[] = {
        RecordCancel(engine::Delay(5.0, token), canceled[0], finishes[0]),
        RecordCancel(engine::DelayReal(5.0, token), canceled[1], finishes[1]),
        RecordCancel(engine::NextFrame(token), canceled[2], finishes[2]),
        RecordCancel(engine::EndOfFrame(token), canceled[3], finishes[3]),
        RecordCancel(engine::WaitUntil([] { return false; }, token), canceled[4], finishes[4]),
    };
    // The flags are checked with no Step in between, so the awaiters must have caught the
    // cancellation before Cancel returns.
    source.Cancel();
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(canceled[i]) << "wait " << i;
        EXPECT_TRUE(tasks[i].IsCompleted()) << "wait " << i;
    }
    // Goes past the points where the waits could have ended by themselves, including the 5 s real
    // delay, to show that no leftover registration resumes them.
    RunFrames(2);
    AdvanceRealTime(10.0);
    for (const Finish& finish : finishes) {
        EXPECT_FALSE(finish.done) << "a cancelled wait never ends normally as well";
    }
}

TEST_F(WaitsTest, AnAlreadyCancelledTokenThrowsWithoutWaiting) {
    engine::CancellationSource source;
    source.Cancel();
    // Setting a deadline on a source that is already cancelled must not undo the cancellation.
    source.CancelAfter(1.0);
    bool canceled = false;
    Finish finish;
    Task<> task = RecordCancel(engine::NextFrame(source.Token()), canceled, finish);
    EXPECT_TRUE(canceled);
    EXPECT_THROW(source.Token().ThrowIfCancellationRequested(), engine::OperationCanceled);
    // A default token has no source behind it and so reports no cancellation.
    EXPECT_FALSE(engine::CancellationToken().IsCancellationRequested());
}

TEST_F(WaitsTest, ALaterDeadlineReplacesTheEarlierOneAndADestroyedSourceCancelsNothing) {
    bool canceled = false;
    Finish finish;
    Task<> task;
    {
        engine::CancellationSource source;
        source.CancelAfter(1.0);
        // Replaces the 1 s deadline: at 2 s nothing has happened, and at 3 s the wait is
        // cancelled, long before its own 10 s are over.
        source.CancelAfter(3.0);
        task = RecordCancel(engine::DelayReal(10.0, source.Token()), canceled, finish);
        AdvanceRealTime(2.0);
        EXPECT_FALSE(canceled);
        AdvanceRealTime(1.0);
        EXPECT_TRUE(canceled);
    }
    bool laterCanceled = false;
    Finish later;
    engine::CancellationToken orphan;
    {
        engine::CancellationSource source;
        source.CancelAfter(1.0);
        // The token outlives its source. The 1 s deadline goes with the source, so the 2 s delay
        // below ends normally.
        orphan = source.Token();
    }
    Task<> waiting = RecordCancel(engine::DelayReal(2.0, orphan), laterCanceled, later);
    AdvanceRealTime(5.0);
    EXPECT_FALSE(laterCanceled);
    EXPECT_TRUE(later.done);
}

}  // namespace

namespace {

// The gate is a by-value handle kept in the coroutine frame, while order is a reference to the
// test's list.
Task<> Note(std::vector<std::string>& order, std::string what,
            engine::TaskCompletionSource<> gate) {
    co_await gate.GetTask();
    order.push_back(std::move(what));
}

// Awaits a task, as a caller one level up does: its continuation is queued once more.
Task<> NoteAfter(std::vector<std::string>& order, std::string what, Task<> inner) {
    co_await inner;
    order.push_back(std::move(what));
}

Task<> NoteAfterQueued(std::vector<std::string>& order, engine::TaskCompletionSource<> gate) {
    co_await gate.GetTask();
    co_await engine::AfterQueuedContinuations();
    order.push_back("after queued");
}

TEST_F(WaitsTest, AfterQueuedContinuationsWaitsForEverythingTheRunningStepQueued) {
    std::vector<std::string> order;
    engine::TaskCompletionSource<> first;
    engine::TaskCompletionSource<> second;
    engine::TaskCompletionSource<> third;
    Task<> early = NoteAfterQueued(order, first);
    Task<> chained = NoteAfter(order, "chained", Note(order, "queued", second));
    Task<> late = Note(order, "queued last", third);
    // The sources are passed as parameters because the closure is a temporary that dies with this
    // statement. Captures would dangle once the coroutine resumes after its frame wait.
    Task<> step = [](engine::TaskCompletionSource<> a, engine::TaskCompletionSource<> b,
                     engine::TaskCompletionSource<> c) -> Task<> {
        // Moves the three SetResult calls into a running step, where continuations are queued
        // instead of being resumed inside the call.
        co_await engine::NextFrame();
        a.SetResult();
        b.SetResult();
        c.SetResult();
    }(first, second, third);

    Step();
    // The queue starts as early, queued, queued last. Early runs first but steps back behind what
    // is queued. Finishing "queued" then adds "chained" behind "queued last", and early still has
    // to let that newly queued one pass before it writes.
    EXPECT_EQ(order,
              (std::vector<std::string>{"queued", "queued last", "chained", "after queued"}));
}

TEST_F(WaitsTest, AfterQueuedContinuationsGoesOnAtOnceWhenNoStepRuns) {
    std::vector<std::string> order;
    engine::TaskCompletionSource<> gate;
    Task<> task = NoteAfterQueued(order, gate);
    // Called outside a step, so the awaiter resumes inside SetResult and its second wait finds
    // nothing to let pass.
    gate.SetResult();
    EXPECT_EQ(order, std::vector<std::string>{"after queued"});
    EXPECT_TRUE(task.IsCompleted());
}

}  // namespace
