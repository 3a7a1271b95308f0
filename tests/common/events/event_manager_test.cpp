#include "common/events/event_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "tests/support/runtime_fixture.h"

namespace {

using testing::ElementsAre;

class EventManagerTest : public testing_support::RuntimeFixture {
protected:
    EventManager& Place() { return Rt().CreateObject("Events").AddComponent<EventManager>(); }

    // Listeners of every kind on "X", each writing what it got.
    void ListenToEverything() {
        EventManager::StartListening(
            "X", EventManager::Action::FromCallable([this] { journal.push_back("none"); }));
        EventManager::StartListening(
            "X", EventManager::ParamAction::FromCallable(
                     [this](std::any p) { journal.push_back("untyped " + Describe(p)); }));
        EventManager::StartListening<int>(
            "X", EventManager::TypedAction<int>::FromCallable(
                     [this](int v) { journal.push_back("int " + std::to_string(v)); }));
        EventManager::StartListening<int, float>(
            "X", EventManager::TypedAction<int, float>::FromCallable(
                     [this](int, float) { journal.push_back("int,float"); }));
        EventManager::StartListening<int, int, int>(
            "X", EventManager::TypedAction<int, int, int>::FromCallable(
                     [this](int, int, int) { journal.push_back("int,int,int"); }));
    }

    static std::string Describe(const std::any& value) {
        if (const int* number = std::any_cast<int>(&value)) {
            return std::to_string(*number);
        }
        return value.has_value() ? "other" : "empty";
    }

    std::vector<std::string> journal;
};

TEST_F(EventManagerTest, EachTriggerRunsItsChainInOrder) {
    Place();
    ListenToEverything();
    struct Case {
        const char* name;
        std::function<void()> trigger;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"no argument", [] { EventManager::TriggerEvent("X"); }, {"none"}},
        {"untyped", [] { EventManager::TriggerEvent("X", std::any(4)); }, {"untyped 4", "none"}},
        {"typed", [] { EventManager::TriggerEvent<int>("X", 5); }, {"int 5", "untyped 5"}},
        {"two typed", [] { EventManager::TriggerEvent<int, float>("X", 1, 2.0f); }, {"int,float"}},
        {"three typed",
         [] { EventManager::TriggerEvent<int, int, int>("X", 1, 2, 3); },
         {"int,int,int"}},
        {"another name", [] { EventManager::TriggerEvent("Y", std::any(1)); }, {}},
    };
    for (const Case& c : cases) {
        journal.clear();
        c.trigger();
        EXPECT_EQ(journal, c.expected) << c.name;
    }
}

TEST_F(EventManagerTest, StopListeningTakesTheLastRegistrationAndKeepsOrder) {
    Place();
    const auto a = EventManager::Action::FromCallable([this] { journal.push_back("a"); });
    const auto b = EventManager::Action::FromCallable([this] { journal.push_back("b"); });
    EventManager::StartListening("X", a);
    EventManager::StartListening("X", b);
    EventManager::StartListening("X", a);
    EventManager::StopListening("X", a);
    EventManager::StopListening("missing", a);
    EventManager::TriggerEvent("X");
    EXPECT_THAT(journal, ElementsAre("a", "b"));
}

TEST_F(EventManagerTest, ASignatureMismatchInATypedMapThrows) {
    Place();
    EventManager::StartListening<int>("X",
                                      EventManager::TypedAction<int>::FromCallable([](int) {}));
    EXPECT_THROW(EventManager::StartListening<float>(
                     "X", EventManager::TypedAction<float>::FromCallable([](float) {})),
                 std::invalid_argument);
    EXPECT_THROW(EventManager::TriggerEvent<std::string>("X", "text"), std::invalid_argument);
    EXPECT_NO_THROW((EventManager::TriggerEvent<int, int>("X", 1, 2)));  // another map
}

TEST_F(EventManagerTest, AThrowingListenerReachesTheTrigger) {
    Place();
    EventManager::StartListening(
        "X", EventManager::Action::FromCallable([] { throw std::runtime_error("failed"); }));
    EventManager::StartListening(
        "X", EventManager::Action::FromCallable([this] { journal.push_back("after"); }));
    EXPECT_THROW(EventManager::TriggerEvent("X"), std::runtime_error);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventManagerTest, WithoutAManagerEveryCallLogsAndDoesNothing) {
    ListenToEverything();
    EventManager::TriggerEvent("X");
    EventManager::TriggerEvent<int>("X", 1);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(CountLogged(engine::LogType::Error, "one active EventManager"), 7);
}

TEST_F(EventManagerTest,
       ADestroyedManagerIsLookedUpAgainAndStopListeningDuringShutdownDoesNothing) {
    EventManager& first = Place();
    EXPECT_EQ(EventManager::Instance(), &first);
    Rt().Destroy(first.Owner());
    Step();
    ClearLogged();
    EventManager::StopListening("X", EventManager::Action::FromCallable([] {}));
    EventManager::StopListening<int>("X", EventManager::TypedAction<int>::FromCallable([](int) {}));
    EXPECT_EQ(CountLogged(engine::LogType::Error, "one active EventManager"), 0);
    EXPECT_EQ(EventManager::Instance(), nullptr);

    EventManager& second = Place();
    EXPECT_EQ(EventManager::Instance(), &second);
}

TEST_F(EventManagerTest, LoggingWritesEachLineAsAnEngineError) {
    Place().EnableLogging = true;
    const auto a = EventManager::Action::FromCallable([] {});
    EventManager::StartListening("X", a);
    EventManager::TriggerEvent("X");
    EventManager::TriggerEvent("ResourceGenerated");
    EventManager::TriggerEvent<int>("X", 1);
    EventManager::StopListening("X", a);
    std::vector<std::string> lines;
    for (const auto& message : Logged()) {
        if (message.type == engine::LogType::Error) {
            lines.push_back(message.text);
        }
    }
    EXPECT_THAT(lines,
                ElementsAre("Subscribed to X", "Firing X", "[T] Firing X", "Unsubscribed from X"));
}

}  // namespace
