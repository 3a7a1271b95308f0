/*
 * Drives an in-memory log through a runtime: a start-up hook creates a persistent object whose
 * component listens to the engine log and keeps the newest lines that pass a severity filter.
 * Lines enter through Rt().Log() and are read back with CurrentMessages, while VessmarkLog's own
 * static logging calls neither store nor print. The hook has to be installed before the first
 * scene loads, so most tests begin with StartUp. The last test covers message formatting alone and
 * needs no runtime.
 */
#include "common/log/vessmark_log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "tests/support/runtime_fixture.h"

namespace {

using engine::LogType;
using Vessmark::Common::VessmarkLog;

// StartUp runs only where a test calls it, because one test installs the hook itself and another
// needs a runtime that has no handler.
class VessmarkLogTest : public testing_support::RuntimeFixture {
protected:
    void StartUp() {
        VessmarkLog::InstallStartupHook(Rt());
        Rt().Scenes().Register("Loader", [](engine::Scene&) {});
        Rt().Scenes().Load("Loader");
    }

    std::string NewestCondition() { return VessmarkLog::CurrentMessages().Peek().Condition; }
};

TEST_F(VessmarkLogTest, StartUpHookRunsBeforeTheFirstSceneAndSilencesTheEngineLog) {
    // Output is switched on first, so the false found later can only come from the hook. The flag
    // below starts as true for the same reason: a scene builder that never ran would fail the
    // check.
    Rt().Log().SetOutputEnabled(true);
    bool outputOnWhileBuilding = true;
    VessmarkLog::InstallStartupHook(Rt());
    Rt().Scenes().Register(
        "Loader", [&](engine::Scene&) { outputOnWhileBuilding = Rt().Log().OutputEnabled(); });
    Rt().Scenes().Register("GameProd", [](engine::Scene&) {});
    Rt().Scenes().Load("Loader");
    Rt().Scenes().Load("GameProd");

    EXPECT_FALSE(outputOnWhileBuilding);
    EXPECT_FALSE(Rt().Log().OutputEnabled());
    // The object belongs to the persistent scene, so loading GameProd after Loader does not take
    // it away.
    engine::SceneObject* object = Rt().Scenes().Find(VessmarkLog::kObjectName);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->OwningScene(), &Rt().Scenes().Persistent());
    EXPECT_NE(object->GetComponent<VessmarkLog>(), nullptr);
    EXPECT_TRUE(VessmarkLog::HandlingEnabled());
    EXPECT_EQ(VessmarkLog::LogFilter(), LogType::Error);
    EXPECT_FALSE(VessmarkLog::GUIEnabled());
}

TEST_F(VessmarkLogTest, KeepsTheNewestHundredErrorsNewestFirst) {
    StartUp();
    // Writes 101 errors, numbered 0 to 100, which is one more than the buffer holds. "error 0" is
    // dropped, leaving "error 100" at the front and "error 1" at the back.
    for (int i = 0; i <= 100; ++i) {
        Rt().Log().Error("error " + std::to_string(i));
    }
    const auto messages = VessmarkLog::CurrentMessages().ToArray();
    ASSERT_EQ(messages.size(), 100u);
    EXPECT_EQ(messages.front().Condition, "error 100");
    EXPECT_EQ(messages.back().Condition, "error 1");
    EXPECT_EQ(messages.front().Type, LogType::Error);
    EXPECT_FALSE(messages.front().StackTrace.empty());
}

TEST_F(VessmarkLogTest, StoresLinesUpToTheFilterAndExceptionsAlways) {
    StartUp();
    struct Case {
        LogType filter;
        LogType delivered;
        bool stored;
    };
    // The rows show the order Error, Assert, Warning, Log, from most to least severe. A line is
    // stored when it is at least as severe as the filter, so Assert fails against Error but passes
    // against Warning. Exception is stored under both filters.
    const Case cases[] = {
        {LogType::Error, LogType::Error, true},       {LogType::Error, LogType::Assert, false},
        {LogType::Error, LogType::Warning, false},    {LogType::Error, LogType::Log, false},
        {LogType::Error, LogType::Exception, true},   {LogType::Warning, LogType::Assert, true},
        {LogType::Warning, LogType::Warning, true},   {LogType::Warning, LogType::Log, false},
        {LogType::Warning, LogType::Exception, true},
    };
    for (const Case& c : cases) {
        // Empties the buffer so that each case counts from zero and expects exactly 1 or 0.
        VessmarkLog::Clear();
        VessmarkLog::SetLogFilter(c.filter);
        Rt().Log().Write(c.delivered, "line");
        EXPECT_EQ(VessmarkLog::CurrentMessages().Count(), c.stored ? 1 : 0)
            << "filter " << engine::LogTypeName(c.filter) << ", line "
            << engine::LogTypeName(c.delivered);
    }
}

TEST_F(VessmarkLogTest, ExceptionsThroughTheLoggerAreStored) {
    StartUp();
    Rt().Log().Exception(std::runtime_error("broken"));
    ASSERT_EQ(VessmarkLog::CurrentMessages().Count(), 1);
    EXPECT_EQ(VessmarkLog::CurrentMessages().Peek().Type, LogType::Exception);
    EXPECT_EQ(NewestCondition(), "broken");
}

TEST_F(VessmarkLogTest, HandlingIsAttachedOnceAndStopsWhenDisabledOrDestroyed) {
    StartUp();
    // StartUp has already enabled handling, so both calls repeat it. A handler attached again
    // would store the one error more than once.
    VessmarkLog::SetHandlingEnabled(true);
    VessmarkLog::SetHandlingEnabled(true);
    Rt().Log().Error("once");
    EXPECT_EQ(VessmarkLog::CurrentMessages().Count(), 1);

    VessmarkLog::SetHandlingEnabled(false);
    EXPECT_FALSE(VessmarkLog::HandlingEnabled());
    Rt().Log().Error("not kept");
    EXPECT_EQ(VessmarkLog::CurrentMessages().Count(), 1);

    // Handling is turned back on so that the false checked below comes from the destruction and
    // not from the earlier disable.
    VessmarkLog::SetHandlingEnabled(true);
    Rt().Destroy(*Rt().Scenes().Find(VessmarkLog::kObjectName));
    Step();
    EXPECT_FALSE(VessmarkLog::HandlingEnabled());
    Rt().Log().Error("after destroy");
    // The stored messages outlive the component: "once" is still the newest after the object is
    // gone.
    EXPECT_EQ(NewestCondition(), "once");
}

TEST_F(VessmarkLogTest, FacadeCallsChangeNothing) {
    StartUp();
    Rt().Log().Error("kept");
    // Taken after the real error, so that the comparison below measures the facade calls alone.
    const std::size_t loggedBefore = Logged().size();
    engine::SceneObject& context = Rt().CreateObject("context");

    VessmarkLog::Log(42);
    VessmarkLog::Log(std::string("text"));
    VessmarkLog::Log("text", &context);
    VessmarkLog::LogWarning("warning");
    VessmarkLog::LogWarning("warning", &context);
    VessmarkLog::LogError("error");
    VessmarkLog::LogError("error", &context);
    VessmarkLog::LogFormat("{0} {1}", 1, "two");
    VessmarkLog::LogWarningFormat("{0}", 1.5);
    VessmarkLog::LogErrorFormat("{0}", "x");
    VessmarkLog::LogException(std::runtime_error("thrown"));

    EXPECT_EQ(Logged().size(), loggedBefore);
    ASSERT_EQ(VessmarkLog::CurrentMessages().Count(), 1);
    EXPECT_EQ(NewestCondition(), "kept");
}

TEST_F(VessmarkLogTest, ClearEmptiesTheBuffer) {
    StartUp();
    Rt().Log().Error("one");
    Rt().Log().Error("two");
    VessmarkLog::Clear();
    EXPECT_EQ(VessmarkLog::CurrentMessages().Count(), 0);
}

TEST_F(VessmarkLogTest, StateBelongsToTheRuntime) {
    EXPECT_FALSE(VessmarkLog::HandlingEnabled());
    EXPECT_EQ(VessmarkLog::CurrentMessages().Count(), 0);
    // StartUp was not called, so nothing listens to the engine log and the error is not stored. A
    // handler or message carried over from another test in the same process would show up here.
    Rt().Log().Error("no handler yet");
    EXPECT_EQ(VessmarkLog::CurrentMessages().Count(), 0);
}

TEST(VessmarkLogMessageTest, FormatsWithTheTypeAndItsColour) {
    struct Case {
        LogType type;
        const char* colored;
    };
    // Error and Exception share red, and Assert and Log share gray. The value 9 matches no named
    // type and falls back to "Unknown" in gray instead of failing.
    const Case cases[] = {
        {LogType::Error, "<color=red>[Error] text : stack</color>"},
        {LogType::Assert, "<color=gray>[Assert] text : stack</color>"},
        {LogType::Warning, "<color=yellow>[Warning] text : stack</color>"},
        {LogType::Log, "<color=gray>[Log] text : stack</color>"},
        {LogType::Exception, "<color=red>[Exception] text : stack</color>"},
        {static_cast<LogType>(9), "<color=gray>[Unknown] text : stack</color>"},
    };
    for (const Case& c : cases) {
        const VessmarkLog::Message message{c.type, "text", "stack"};
        EXPECT_EQ(message.ToColoredString(), c.colored);
    }
    EXPECT_EQ((VessmarkLog::Message{LogType::Warning, "a", "b"}.ToString()), "[Warning] a : b");
}

}  // namespace
