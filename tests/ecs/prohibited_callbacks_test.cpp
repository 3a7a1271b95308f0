/*
 * Checks that a component or system declaring a method under an engine callback's name is reported
 * in the error log, and that a reported component still works. The small classes declare such
 * names with other signatures, at different access levels, as overloads or as statics. The report
 * is made while the component is being added, so tests read the log without a Step(). They clear
 * it between phases so that each count covers one phase.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ecs/systems/on_component_system.h"
#include "tests/ecs/ecs_fixture.h"

namespace ecs_game {

// Overriding one of the engine's callbacks does not compile (they are final in the framework
// base); declaring one under another signature compiles and is reported.
class CDeclaresPublic : public RxECS::Core::EntityComponent<CDeclaresPublic> {
public:
    void OnObjectUpdate(float) {}
};

// Four declarations under three names, protected and private: access does not hide a name, and the
// two OnObjectLateUpdate overloads give one line.
class CDeclaresHidden final : public RxECS::Core::EntityComponent<CDeclaresHidden> {
protected:
    void OnObjectEnabled(int) {}

private:
    void OnObjectLateUpdate(int) {}
    void OnObjectLateUpdate(float) {}
    void OnObjectCreated(bool) {}
};

// Holds the two permitted cases: a static function under a callback's name and an override of the
// framework's own hook.
class CStaticAndHooks : public RxECS::Core::EntityComponent<CStaticAndHooks> {
public:
    static void OnObjectDestroyed(int) {}

protected:
    void OnComponentEnable() override {}
};

class SDeclaresHidden : public RxECS::Core::OnComponentSystem<CStaticAndHooks> {
public:
    void OnObjectUpdate(float) {}

protected:
    void OnComponentRegistered(CStaticAndHooks&) override {}
    void OnComponentUnregistered(CStaticAndHooks&) override {}

private:
    void OnObjectCreated(int) {}
};

// Serves as the control: added beside SDeclaresHidden, it must contribute no line to the exact
// list expected there.
class SQuiet : public RxECS::Core::OnComponentSystem<CStaticAndHooks> {
protected:
    void OnComponentRegistered(CStaticAndHooks&) override {}
    void OnComponentUnregistered(CStaticAndHooks&) override {}
};

}  // namespace ecs_game

namespace ecs_testing {
namespace {

using ::testing::ElementsAre;

class ProhibitedCallbacksTest : public EcsFixture {
protected:
    // Searches for the phrase anywhere in the text because component messages carry a prefix that
    // system messages lack. Log order is kept, so callers can also check the sequence.
    std::vector<std::string> ProhibitedLines() const {
        std::vector<std::string> lines;
        for (const auto& message : Logged()) {
            if (message.type == engine::LogType::Error &&
                message.text.find("Prohibited method declared!") != std::string::npos) {
                lines.push_back(message.text);
            }
        }
        return lines;
    }
};

TEST_F(ProhibitedCallbacksTest, OwnDeclarationsAreReportedOncePerInstanceInDeclarationOrder) {
    engine::SceneObject& object = Rt().CreateObject("A");
    object.AddComponent<ecs_game::CDeclaresHidden>();
    // The expected order is not that of the class body: OnObjectCreated is declared last there but
    // reported first.
    EXPECT_THAT(ProhibitedLines(),
                ElementsAre("[EntityComponent]: Prohibited method declared! EntityComponent = "
                            "ecs_game.CDeclaresHidden; methodName = OnObjectCreated",
                            "[EntityComponent]: Prohibited method declared! EntityComponent = "
                            "ecs_game.CDeclaresHidden; methodName = OnObjectEnabled",
                            "[EntityComponent]: Prohibited method declared! EntityComponent = "
                            "ecs_game.CDeclaresHidden; methodName = OnObjectLateUpdate"));

    ClearLogged();
    // Two instances of one class must give two lines, so the report may not be limited to once per
    // class.
    Rt().CreateObject("B").AddComponent<ecs_game::CDeclaresPublic>();
    Rt().CreateObject("C").AddComponent<ecs_game::CDeclaresPublic>();
    EXPECT_EQ(ProhibitedLines().size(), 2u);
    EXPECT_EQ(CountLogged(engine::LogType::Error,
                          "ecs_game.CDeclaresPublic; methodName = "
                          "OnObjectUpdate"),
              2);
}

TEST_F(ProhibitedCallbacksTest, InheritedStaticAndHookDeclarationsAreNotReported) {
    Rt().CreateObject("A").AddComponent<ecs_game::CStaticAndHooks>();
    Rt().CreateObject("B").AddComponent<CJournaled>();
    EXPECT_TRUE(ProhibitedLines().empty());
}

TEST_F(ProhibitedCallbacksTest, SystemsReportTheirOwnDeclarationsPerInstanceIncludingCopies) {
    engine::SceneObject& object = Rt().CreateObject("Systems");
    object.AddComponent<ecs_game::SDeclaresHidden>();
    object.AddComponent<ecs_game::SQuiet>();
    EXPECT_THAT(ProhibitedLines(),
                ElementsAre("Prohibited method declared! System = ecs_game.SDeclaresHidden; "
                            "methodName = OnObjectCreated",
                            "Prohibited method declared! System = ecs_game.SDeclaresHidden; "
                            "methodName = OnObjectUpdate"));
    ClearLogged();
    engine::Template tmpl("Systems");
    tmpl.Root().AddComponent<ecs_game::SDeclaresHidden>();
    // Adding the system to the template reports its two names and instantiating the copy reports
    // them again: 2 + 2 = 4.
    Rt().Instantiate(tmpl.Root());
    EXPECT_EQ(ProhibitedLines().size(), 4u) << "the template's own and its copy's";
}

TEST_F(ProhibitedCallbacksTest, ReportedComponentWorksOn) {
    engine::SceneObject& object = Rt().CreateObject("A");
    auto& component = object.AddComponent<ecs_game::CDeclaresPublic>();
    // The component has its entity and is listed under its class only after a frame has run.
    Step();
    ASSERT_NE(component.GetEntity(), nullptr);
    EXPECT_EQ(ecs_game::CDeclaresPublic::GetAllEntities().size(), 1u);
}

}  // namespace
}  // namespace ecs_testing
