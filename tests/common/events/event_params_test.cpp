#include "common/events/event_params.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/events/broadcaster.h"
#include "engine/core/runtime.h"
#include "tests/common/events/reported_errors.h"
#include "tests/support/runtime_fixture.h"

namespace {

using Vessmark::Utils::Broadcaster;
using Vessmark::Utils::EventListener;
using Vessmark::Utils::EventParams;

class EventParamsTest : public testing_support::RuntimeFixture {
protected:
    events_test::ReportedErrors errors{Rt()};
    std::vector<std::string>& reported = errors.lines;
};

TEST_F(EventParamsTest, EachListenerReadsItsOwnCopyFromTheSendersCursor) {
    std::vector<int> reads;
    Broadcaster& hub = Broadcaster::Instance();
    const auto readTwice = EventListener::FromCallable([&](EventParams args) {
        reads.push_back(args.Next<int>());
        reads.push_back(args.Next<int>());
    });
    hub.AddListener(1, readTwice);
    hub.AddListener(1, readTwice);
    EventParams sent = EventParams::Of(5, 7);
    hub.Invoke(1, sent);
    EXPECT_EQ(reads, (std::vector<int>{5, 7, 5, 7}));
    EXPECT_EQ(sent.CurrentPosition(), 0u);
}

TEST_F(EventParamsTest, ReadsGiveTheDefaultForAWrongTypeOrPastTheEnd) {
    EventParams args = EventParams::Of(5, 7, std::string("text"));
    EXPECT_EQ(args.ElementAt<int>(1), 7);
    EXPECT_EQ(args.ElementAt<std::string>(0), "");
    EXPECT_EQ(args.ElementAt<float>(0), 0.0f);
    EXPECT_EQ(args.FirstOf<std::string>(), "text");
    EXPECT_EQ(args.FirstOf<double>(), 0.0);
    EXPECT_TRUE(reported.empty());

    EXPECT_EQ(args.ElementAt<int>(3), 0);
    EXPECT_EQ(reported, (std::vector<std::string>{"Index is 3 but args count is 3"}));

    // Next advances whether or not it read a T.
    EXPECT_EQ(args.Next<std::string>(), "");
    EXPECT_EQ(args.Next<int>(), 7);
    EXPECT_EQ(args.Next<std::string>(), "text");
    EXPECT_EQ(args.Next<int>(), 0);
    EXPECT_EQ(args.CurrentPosition(), 4u);
    EXPECT_EQ(reported.back(), "Index is 3 but args count is 3");
}

TEST_F(EventParamsTest, TheIndexerThrowsOutsideTheArguments) {
    const EventParams args = EventParams::Of(5, 7);
    EXPECT_EQ(std::any_cast<int>(args[1]), 7);
    EXPECT_THROW(args[2], std::out_of_range);
    EXPECT_THROW(args[-1], std::out_of_range);
    EXPECT_THROW(EventParams::Empty()[0], std::out_of_range);
    EXPECT_EQ(static_cast<const std::vector<std::any>&>(args).size(), 2u);
    int count = 0;
    for (const std::any& arg : args) {
        count += std::any_cast<int>(arg);
    }
    EXPECT_EQ(count, 12);
}

}  // namespace
