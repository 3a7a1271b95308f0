/*
 * Checks the runtime's logger through the messages the fixture collects in Logged(): when a
 * message is reported, how its text is formatted and which messages carry a stack. Collection
 * doesn't depend on the output switch, which decides about printing.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "tests/support/runtime_fixture.h"

// Outside the anonymous namespace so that its symbol is exported and appears in stack text.
void ReportFromHere(engine::Logger& log) {
    log.Error("with stack");
}

namespace {

using LogTest = testing_support::RuntimeFixture;

TEST_F(LogTest, MessageEventFiresWhateverTheOutputSwitchSays) {
    ASSERT_FALSE(Rt().Log().OutputEnabled());
    Rt().Log().Warning("quiet");
    Rt().Log().SetOutputEnabled(true);
    // Capturing starts after the quiet warning, so the captured text can show just the message
    // logged with output on.
    testing::internal::CaptureStderr();
    Rt().Log().Log("loud");
    const std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_EQ(Logged().size(), 2u);
    EXPECT_EQ(Logged()[0].type, engine::LogType::Warning);
    EXPECT_EQ(Logged()[1].text, "loud");
    EXPECT_NE(printed.find("loud"), std::string::npos);
}

// Pins the numeric values, so inserting or reordering enumerators fails here.
TEST_F(LogTest, TypeNumbersAreFixed) {
    EXPECT_EQ(static_cast<int>(engine::LogType::Error), 0);
    EXPECT_EQ(static_cast<int>(engine::LogType::Assert), 1);
    EXPECT_EQ(static_cast<int>(engine::LogType::Warning), 2);
    EXPECT_EQ(static_cast<int>(engine::LogType::Log), 3);
    EXPECT_EQ(static_cast<int>(engine::LogType::Exception), 4);
}

TEST_F(LogTest, PositionalFormatAndAMismatchedFormatThatDoesNotThrow) {
    Rt().Log().Format(engine::LogType::Error, "[Tag]: {0} of {1}, again {0}", "MGame", 3);
    EXPECT_EQ(Logged().back().text, "[Tag]: MGame of 3, again MGame");
    // Index 1 needs a second argument, but there is one. The pattern is then expected to stay
    // readable in the logged text.
    Rt().Log().Format(engine::LogType::Log, "missing {1}", 1);
    EXPECT_NE(Logged().back().text.find("missing {1}"), std::string::npos);
}

TEST_F(LogTest, ErrorsCarryDemangledStackText) {
    ReportFromHere(Rt().Log());
    const std::string& stack = Logged().back().stack;
    EXPECT_NE(stack.find("ReportFromHere"), std::string::npos) << stack;
    Rt().Log().Log("plain");
    EXPECT_TRUE(Logged().back().stack.empty());
}

}  // namespace
