/*
 * Tests what a subject promises while it is delivering: the order of calls, subscribers added or
 * disposed from inside a handler, nested sends, handlers that throw, and the subject's own end
 * midway. Handlers write what they hear into local lists, so one comparison shows who was called
 * and in which order. The fixture supplies the log in which uncaught handler exceptions and
 * unhandled stream errors are counted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/rx/disposable_group.h"
#include "engine/rx/subject.h"
#include "tests/support/runtime_fixture.h"

namespace {

using engine::rx::Disposable;
using engine::rx::Subject;

using NotificationTest = testing_support::RuntimeFixture;

TEST_F(NotificationTest, SubscribersHearInSubscriptionOrder) {
    Subject<int> subject;
    std::vector<std::string> heard;
    subject.Subscribe([&](int v) { heard.push_back("a" + std::to_string(v)); });
    subject.Subscribe([&](int v) { heard.push_back("b" + std::to_string(v)); });
    subject.OnNext(1);
    subject.OnNext(2);
    // Each value reaches all subscribers before the next is sent, hence b1 comes before a2.
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a2", "b2"}));
}

TEST_F(NotificationTest, ASubscriberAddedDuringANotificationHearsOnlyTheNextOne) {
    Subject<int> subject;
    std::vector<int> late;
    bool added = false;
    subject.Subscribe([&](int) {
        // The flag limits the additions to the first value; without it the second value would add
        // eight more subscribers.
        if (!added) {
            added = true;
            // Several, so the subscriber vector has to grow while it is being walked.
            for (int i = 0; i < 8; ++i) {
                subject.Subscribe([&](int v) { late.push_back(v); });
            }
        }
    });
    subject.OnNext(1);
    EXPECT_TRUE(late.empty());
    subject.OnNext(2);
    // Each of the eight heard the 2 once, and none heard the 1 during which it was added.
    EXPECT_EQ(late, std::vector<int>(8, 2));
}

TEST_F(NotificationTest, DisposingDuringANotificationStopsDeliveryWithinIt) {
    Subject<int> subject;
    std::vector<std::string> heard;
    // Declared empty so that the first handler can capture it by reference before the second
    // subscription exists. It is assigned further down, ahead of the first OnNext.
    Disposable second;
    subject.Subscribe([&](int v) {
        heard.push_back("first" + std::to_string(v));
        second.Dispose();
    });
    second = subject.Subscribe([&](int v) { heard.push_back("second" + std::to_string(v)); });
    subject.Subscribe([&](int v) { heard.push_back("third" + std::to_string(v)); });
    subject.OnNext(1);
    subject.OnNext(2);
    // The second subscriber was in place when the 1 was sent, yet it hears nothing because it was
    // disposed before its turn came. The third is not skipped by that removal.
    EXPECT_EQ(heard, (std::vector<std::string>{"first1", "third1", "first2", "third2"}));
}

TEST_F(NotificationTest, AHandlerMayDisposeItsOwnSubscription) {
    Subject<int> subject;
    int calls = 0;
    auto kept = std::make_shared<int>(0);
    Disposable self;
    // The pointer is captured by value and so lives inside the handler. If Dispose destroyed the
    // handler on the spot, the read after it would touch freed memory; the release has to wait
    // until the call returns.
    self = subject.Subscribe([&, kept](int) {
        ++calls;
        self.Dispose();
        EXPECT_EQ(*kept, 0) << "what the running handler holds stays alive until it returns";
    });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(kept.use_count(), 1) << "the disposed handler was released";
    EXPECT_FALSE(subject.HasObservers());
}

TEST_F(NotificationTest, ANestedNotificationReachesEveryoneAndTheOuterOneCarriesOn) {
    Subject<int> subject;
    std::vector<std::string> heard;
    subject.Subscribe([&](int v) {
        heard.push_back("a" + std::to_string(v));
        if (v == 1) {
            subject.OnNext(2);
        }
    });
    Disposable b = subject.Subscribe([&](int v) {
        heard.push_back("b" + std::to_string(v));
        if (v == 2) {
            b.Dispose();
        }
    });
    subject.Subscribe([&](int v) { heard.push_back("c" + std::to_string(v)); });
    subject.OnNext(1);
    // The 2 is sent while the 1 has reached only the first subscriber, and it runs through all
    // three: a2, b2, c2. The second one disposes itself on that 2, so when the outer delivery
    // resumes it skips b1 and ends with c1.
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "a2", "b2", "c2", "c1"}));
    EXPECT_EQ(subject.HasObservers(), true);
}

TEST_F(NotificationTest, AThrowingHandlerIsLoggedAndTheOthersStillHear) {
    Subject<int> subject;
    std::vector<int> heard;
    subject.Subscribe([&](int v) { heard.push_back(v); });
    subject.Subscribe([](int) { throw std::runtime_error("handler broke"); });
    // C++ allows any type to be thrown, so catching only std::exception would let this one escape.
    // It is logged under a generic text instead.
    subject.Subscribe([](int) { throw 42; });
    subject.Subscribe([&](int v) { heard.push_back(v * 10); });
    subject.OnNext(1);
    subject.OnNext(2);
    // The last subscriber sits behind both throwing ones and still gets each value, here times
    // ten: 1 gives 1 and 10, 2 gives 2 and 20.
    EXPECT_EQ(heard, (std::vector<int>{1, 10, 2, 20}));
    // Two entries for two values: a handler that throws stays subscribed and is called again.
    EXPECT_EQ(CountLogged(engine::LogType::Exception, "handler broke"), 2);
    EXPECT_EQ(CountLogged(engine::LogType::Exception, "not an exception"), 2);
}

TEST_F(NotificationTest, AnUnhandledErrorIsLoggedAndAHandledOneIsNot) {
    Subject<int> subject;
    std::exception_ptr received;
    // This subscriber passes no error handler, so the single log entry comes from it; the next one
    // receives the error itself.
    subject.Subscribe([](int) {});
    subject.Subscribe([](int) {}, [&](std::exception_ptr error) { received = error; });
    subject.OnError(std::make_exception_ptr(std::runtime_error("stream failed")));
    EXPECT_TRUE(received);
    EXPECT_EQ(CountLogged(engine::LogType::Exception, "stream failed"), 1);
}

TEST_F(NotificationTest, AnEndedSubjectReleasesItsSubscribersAndEndsLateOnesAtOnce) {
    Subject<int> subject;
    auto held = std::make_shared<int>(0);
    int completions = 0;
    // The empty second argument means no error handler; the third one runs on completion.
    subject.Subscribe([held](int) {}, {}, [&] { ++completions; });
    subject.OnCompleted();
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_FALSE(subject.HasObservers());

    int lateValues = 0;
    subject.Subscribe([&](int) { ++lateValues; }, {}, [&] { ++completions; });
    // The subject has ended, so this value goes nowhere. The second completion was delivered by
    // the late Subscribe itself.
    subject.OnNext(1);
    EXPECT_EQ(lateValues, 0);
    EXPECT_EQ(completions, 2);
}

TEST_F(NotificationTest, DestroyingASubjectCompletesItsSubscribersEvenMidNotification) {
    auto subject = std::make_unique<Subject<int>>();
    std::vector<std::string> heard;
    subject->Subscribe(
        [&](int) {
            heard.push_back("first");
            // Destroys the subject inside its own OnNext, so the delivery under way must not use
            // the object after this handler returns. Both subscribers are completed in order, and
            // the 1 is no longer handed to the second.
            subject.reset();
        },
        {}, [&] { heard.push_back("first done"); });
    subject->Subscribe([&](int) { heard.push_back("second"); }, {},
                       [&] { heard.push_back("second done"); });
    subject->OnNext(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first done", "second done"}));
}

TEST_F(NotificationTest, ASubjectCopyHasNoSubscribers) {
    Subject<int> original;
    int heard = 0;
    original.Subscribe([&](int) { ++heard; });
    // Copying leaves the subscribers with the original, so a value sent through the copy is heard
    // by nobody.
    const Subject<int> copy = original;
    copy.OnNext(1);
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(copy.HasObservers());
}

}  // namespace
