/*
 * Checks that a command passes each Execute on to its subscribers, directly or through a pipe, and
 * sends nothing on subscribing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rx/command.h"
#include "engine/rx/filtering.h"
#include "engine/rx/pipe.h"
#include "tests/support/runtime_fixture.h"

namespace {

using engine::rx::Command;
using engine::rx::Unit;

using CommandTest = testing_support::RuntimeFixture;

TEST_F(CommandTest, NotifiesOnEveryExecuteEvenWithTheSameArgument) {
    Command<std::string> command;
    std::vector<std::string> heard;
    command.Subscribe([&](const std::string& s) { heard.push_back(s); });
    EXPECT_TRUE(heard.empty()) << "a command has no current value";
    command.Execute("go");
    // The repeat matters: a source that dropped equal values in a row would leave only two
    // entries.
    command.Execute("go");
    command.Execute("stop");
    EXPECT_EQ(heard, (std::vector<std::string>{"go", "go", "stop"}));
}

TEST_F(CommandTest, AValuelessCommandNotifiesEachSubscriberEachTime) {
    Command<> clicked;
    int first = 0;
    int second = 0;
    clicked.Subscribe([&](Unit) { ++first; });
    (clicked | engine::rx::Take(1)).Subscribe([&](Unit) { ++second; });
    clicked.Execute();
    clicked.Execute();
    EXPECT_EQ(first, 2);
    // Take(1) ends this subscription after the first Execute while the plain one goes on, so
    // observers remain.
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(clicked.HasObservers());
}

}  // namespace
