/*
 * Checks engine::Lifetime, which opens a stretch with Begin, ties tasks, a token and subscriptions
 * to it, and closes them together with End. The tests note every ending in a journal or counter,
 * because the order of the endings is part of the behaviour. They also cover a Begin without an
 * End, use while nothing is open, copying, and a Begin called from within End.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/delay.h"
#include "engine/async/frame_waits.h"
#include "engine/async/lifetime.h"
#include "engine/async/operation_canceled.h"
#include "engine/async/task.h"
#include "engine/rx/disposable.h"
#include "tests/support/runtime_fixture.h"

namespace {

using testing::ElementsAre;
using LifetimeTest = testing_support::RuntimeFixture;

// Never returns, so the counter stops only when the coroutine's frame is dropped. The counter is
// held by reference and must outlive the task.
engine::Task<> CountFrames(int& frames) {
    while (true) {
        co_await engine::NextFrame();
        ++frames;
    }
}

// Notes its end in the journal: a coroutine local that shows when its frame was destroyed.
struct Farewell {
    std::vector<std::string>& journal;
    const char* text;
    ~Farewell() { journal.push_back(text); }
};

TEST_F(LifetimeTest, EndingCancelsThenStopsTheTasksAndTiedWorkThenDisposesTheSubscriptions) {
    engine::Lifetime lifetime;
    std::vector<std::string> journal;
    lifetime.Begin();
    // Registered first but expected last in the journal: what is in Disposables() ends after the
    // tasks and after the work tied to the stretch itself.
    engine::rx::Disposable::Create([&] {
        journal.push_back("subscription disposed");
    }).AddTo(lifetime.Disposables());
    // The closure is a temporary that is gone after this statement while the coroutine still
    // waits. The journal and token are therefore parameters, which live in the coroutine's frame,
    // and not captures.
    engine::Task<> waiting = [](std::vector<std::string>& journal,
                                engine::CancellationToken token) -> engine::Task<> {
        try {
            co_await engine::Delay(100.0, token);
        } catch (const engine::OperationCanceled&) {
            journal.push_back("wait cancelled");
        }
    }(journal, lifetime.Token());
    engine::Task<> task = lifetime.Run([&]() -> engine::Task<> {
        Farewell farewell{journal, "task stopped"};
        while (true) {
            co_await engine::NextFrame();
        }
    });
    // Tied to the object that stands for the stretch and not to Disposables(), so it ends when
    // that object does, before the other subscription.
    engine::rx::Disposable::Create([&] {
        journal.push_back("tied subscription disposed");
    }).AddTo(*lifetime.Current());
    RunFrames(2);
    EXPECT_TRUE(journal.empty());

    lifetime.End();
    EXPECT_THAT(journal, ElementsAre("wait cancelled", "task stopped", "tied subscription disposed",
                                     "subscription disposed"));
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_TRUE(waiting.IsCompleted());
    EXPECT_FALSE(lifetime.IsOpen());
    EXPECT_TRUE(lifetime.Token().IsCancellationRequested());
}

TEST_F(LifetimeTest, EndingOrBeginningAnewStopsTheTasksOfTheStretch) {
    engine::Lifetime lifetime;
    int first = 0;
    int second = 0;
    lifetime.Begin();
    // Turns false once the object behind the stretch is destroyed, which lets the test see the old
    // stretch end.
    const engine::Ref<engine::Object> stretch = lifetime.Current();
    const engine::CancellationToken firstToken = lifetime.Token();
    engine::Task<> firstTask = lifetime.Run([&] { return CountFrames(first); });
    RunFrames(2);
    // There is no End before this, so Begin itself has to close the open stretch: its token is
    // cancelled and its task dropped.
    lifetime.Begin();
    EXPECT_FALSE(stretch) << "a new stretch ends the old one";
    EXPECT_TRUE(firstToken.IsCancellationRequested());
    EXPECT_FALSE(lifetime.Token().IsCancellationRequested());
    engine::Task<> secondTask = lifetime.Run([&] { return CountFrames(second); });
    RunFrames(2);
    lifetime.End();
    // Two frames more, in which a task that was still alive would raise its count above 2.
    RunFrames(2);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
    EXPECT_TRUE(firstTask.IsCanceled());
    EXPECT_TRUE(secondTask.IsCanceled());
}

TEST_F(LifetimeTest, WithNoStretchOpenNothingRunsTheTokenIsCancelledAndCopiesStartClosed) {
    engine::Lifetime lifetime;
    bool ran = false;
    engine::Task<> task = lifetime.Run([&]() -> engine::Task<> {
        ran = true;
        co_return;
    });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_TRUE(lifetime.Token().IsCancellationRequested());

    lifetime.Begin();
    // The source is open at this point, yet the copy has no stretch of its own and does not share
    // the source's.
    engine::Lifetime copy = lifetime;
    EXPECT_FALSE(copy.Current());
    EXPECT_FALSE(copy.IsOpen());
}

TEST_F(LifetimeTest, AStretchBegunByTheEndingKeepsItsSubscriptions) {
    engine::Lifetime lifetime;
    int disposed = 0;
    lifetime.Begin();
    engine::rx::Disposable::Create([&] { ++disposed; }).AddTo(lifetime.Disposables());
    // This runs in the middle of End, while the old stretch is being taken down, and opens a new
    // one with a subscription worth 100.
    engine::rx::Disposable::Create([&] {
        lifetime.Begin();
        engine::rx::Disposable::Create([&] { disposed += 100; }).AddTo(lifetime.Disposables());
    }).AddTo(*lifetime.Current());
    lifetime.End();
    // If End cleared the new stretch's subscriptions along with the old ones, the count would
    // already be 101 here.
    EXPECT_EQ(disposed, 1) << "the old stretch's subscription ends, the new one's stays";
    EXPECT_TRUE(lifetime.IsOpen());
    lifetime.End();
    EXPECT_EQ(disposed, 101);
}

}  // namespace
