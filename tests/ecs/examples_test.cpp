/*
 * Runs the example systems frame by frame and checks what they do to their entities, what they log
 * and when. Each test puts systems on objects of their own, adds units that carry the example
 * components and then advances the fixture's runtime, since delayed starts and registrations take
 * effect as frames pass. Information lines are compared as whole ordered lists, so an extra or
 * missing message fails a test as much as a wrong one. Frame counts are chosen around the systems'
 * waits of 2 and 5 seconds and depend on the default frame length.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ecs/core/entity.h"
#include "ecs/examples/example_components.h"
#include "ecs/examples/example_systems.h"
#include "ecs/systems/system_attributes.h"
#include "engine/core/transform.h"
#include "tests/ecs/ecs_fixture.h"
#include "tests/support/logged_lines.h"

namespace ecs_testing {
namespace {

using namespace RxECS::Examples;
using ::testing::ElementsAre;

// The demonstration scene set up by hand: the example systems, each on an object of its own,
// and the entities that carry the example components.
class ExamplesTest : public EcsFixture {
protected:
    template <class S>
    S& AddExampleSystem() {
        // A new object is made on every call, named after the system's type. The returned
        // reference is usable only while that object exists.
        engine::SceneObject& object = Rt().CreateObject(std::string(engine::ShortTypeName<S>()));
        return object.AddComponent<S>();
    }

    // The information lines that start with `prefix`, in order.
    std::vector<std::string> Lines(const std::string& prefix) const {
        return testing_support::LinesStartingWith(Logged(), engine::LogType::Log, prefix);
    }
};

TEST_F(ExamplesTest, AnEntityWithAllThreeComponentsIsFollowedByTheFirstSystemAlone) {
    auto& first = AddExampleSystem<ESExampleOnEntitySystem1>();
    auto& second = AddExampleSystem<ESExampleOnEntitySystem2>();
    engine::SceneObject& unit =
        MakeUnit<CExampleComponent1, CExampleComponent2, CExampleComponent3>("Unit");
    RunFrames(130);  // past the second system's 2 s start
    EXPECT_EQ(first.AffectedEntities().Size(), 1u);
    EXPECT_EQ(second.AffectedEntities().Size(), 0u);

    auto* command = unit.GetComponent<CExampleComponent1>();
    auto* counter = unit.GetComponent<CExampleComponent2>();
    // While the first system follows the entity, each execution counts up by one, so two of them
    // lead from 0 to 2.
    command->ExampleRC.Execute();
    command->ExampleRC.Execute();
    EXPECT_EQ(counter->ExampleIntProperty, 2);

    // Without the third component the entity moves over at its next late update, and the
    // executions count down; the number is reset only when the second component is enabled.
    unit.GetComponent<CExampleComponent3>()->SetEnabled(false);
    Step();
    EXPECT_EQ(first.AffectedEntities().Size(), 0u);
    EXPECT_EQ(second.AffectedEntities().Size(), 1u);
    EXPECT_EQ(counter->ExampleIntProperty, 2);
    // The second system answers the same command by counting down from the number the first one
    // left: 2 - 1 = 1.
    command->ExampleRC.Execute();
    EXPECT_EQ(counter->ExampleIntProperty, 1);
    // No frame passes between switching off and on, and the list expected below holds a single
    // registration for the second system.
    counter->SetEnabled(false);
    counter->SetEnabled(true);
    EXPECT_EQ(counter->ExampleIntProperty, 0);

    EXPECT_THAT(Lines("[ESExampleOnEntitySystem1]"),
                ElementsAre("[ESExampleOnEntitySystem1]: system initialization finished",
                            "[ESExampleOnEntitySystem1]: Unit was registered",
                            "[ESExampleOnEntitySystem1]: Unit was unregistered"));
    EXPECT_THAT(Lines("[ESExampleOnEntitySystem2]"),
                ElementsAre("[ESExampleOnEntitySystem2]: system initialization started",
                            "[ESExampleOnEntitySystem2]: system initialization finished",
                            "[ESExampleOnEntitySystem2]: Unit was registered"));
}

TEST_F(ExamplesTest, TheSecondSystemTakesItsEntitiesTwoSecondsAfterItIsEnabled) {
    // The second system is added before the first here, the reverse of the test above, and still
    // takes its entity.
    auto& second = AddExampleSystem<ESExampleOnEntitySystem2>();
    AddExampleSystem<ESExampleOnEntitySystem1>();
    MakeUnit<CExampleComponent1, CExampleComponent2>("Pair");
    // The 2 s wait ends between frame 110 and frame 130, so the first check falls before it and
    // the second after it.
    RunFrames(110);
    EXPECT_EQ(second.AffectedEntities().Size(), 0u);
    RunFrames(20);
    EXPECT_EQ(second.AffectedEntities().Size(), 1u);
    EXPECT_THAT(second.Tags(), ElementsAre("Tag1", "Tag2"));
    EXPECT_EQ(RxECS::Core::SystemExecutionOrder(10).ExecutionOrder, 210);
}

TEST_F(ExamplesTest, WithoutTheFirstSystemTheSecondReportsItMissing) {
    auto& first = AddExampleSystem<ESExampleOnEntitySystem1>();
    auto& second = AddExampleSystem<ESExampleOnEntitySystem2>();
    RunFrames(130);
    const std::string missing =
        "Missing required system! EntitySystem = RxECS.Examples.ESExampleOnEntitySystem2; "
        "requiredSystem = RxECS.Examples.ESExampleOnEntitySystem1";
    EXPECT_EQ(CountLogged(engine::LogType::Error, missing), 0);
    first.SetEnabled(false);
    // Switching the second system off and on runs its start again, now with the first one
    // disabled. Another 130 frames cover the whole 2 s wait.
    second.SetEnabled(false);
    second.SetEnabled(true);
    RunFrames(130);
    EXPECT_EQ(CountLogged(engine::LogType::Error, missing), 1);
}

TEST_F(ExamplesTest, TheComponentSystemLogsARegistrationFiveSecondsLaterAndUpdatesOnRequest) {
    auto& system = AddExampleSystem<CSExampleOnComponentSystem>();
    MakeUnit<CExampleComponent1>("Lonely");
    // Two frames let the entity register before the messages are switched on. The switch then
    // stays on for a single frame, hence exactly one update line.
    RunFrames(2);
    system.LogUpdateMessages = true;
    Step();
    system.LogUpdateMessages = false;
    // The registration line is held back for 5 s, so it follows the update line although the
    // registration itself came first.
    RunFrames(300);
    EXPECT_THAT(Lines("[CSExampleOnComponentSystem]"),
                ElementsAre("[CSExampleOnComponentSystem]: Lonely update",
                            "[CSExampleOnComponentSystem]: Lonely was registered 5 second ago"));
}

TEST_F(ExamplesTest, BothRotatingSystemsTurnByTheFixedStepAroundTheStartingPoint) {
    struct Case {
        const char* name;
        bool entitySystem;
    };
    for (const Case& c : {Case{"component system", false}, Case{"entity system", true}}) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* systemObject = nullptr;
        if (c.entitySystem) {
            systemObject = &AddExampleSystem<ESRotatingThing>().Owner();
        } else {
            systemObject = &AddExampleSystem<CSRotatingThing>().Owner();
        }
        engine::SceneObject& object = Rt().CreateObject("Thing");
        object.GetTransform().SetPosition({3.0f, 4.0f, 0.0f});
        // The component is added while the object is inactive, so that the radius and speed are
        // set before it is enabled. The position is set earlier still because it becomes the
        // centre of the circle, (3, 4).
        object.SetActive(false);
        auto& thing = object.AddComponent<CRotatingThing>();
        thing.Radius = 2.0f;
        thing.RotationSpeed = 0.5f;
        object.SetActive(true);
        Step();
        // Measuring from here keeps the test independent of the angle at which the turn begins.
        // The 60 steps of 0.02 s at speed 0.5 then add 0.6.
        const float startAngle = thing.CurrentAngle;
        RunFrames(60, 0.02f);  // 60 physics steps
        EXPECT_NEAR(thing.CurrentAngle - startAngle, 60 * 0.5f * 0.02f, 1e-4f);
        const glm::vec3 position = object.GetTransform().Position();
        EXPECT_NEAR(position.x, 3.0f + 2.0f * std::cos(thing.CurrentAngle), 1e-4f);
        EXPECT_NEAR(position.y, 4.0f + 2.0f * std::sin(thing.CurrentAngle), 1e-4f);
        EXPECT_EQ(thing.CenterPosition, glm::vec2(3.0f, 4.0f));
        // Both objects go before the next round, since a system left over would turn the next
        // thing as well.
        Rt().Destroy(object);
        Rt().Destroy(*systemObject);
        Step();
    }
}

}  // namespace
}  // namespace ecs_testing
