/*
 * Runs the example infos and systems together in one scene and checks them through the lines they
 * log. Everything is built inactive, given its values, and then activated in the order it was
 * made. From there the test moves time on in steps, past the 2 s delay of the first info and the 3
 * s delay of the two-class system, and compares the log after each stretch. Lines are picked out
 * by their prefix, so the output of one system does not disturb the checks on another.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "infosystems/examples/example_infos.h"
#include "infosystems/examples/example_systems.h"
#include "tests/support/logged_lines.h"
#include "tests/support/runtime_fixture.h"

namespace {

using namespace InfoSystems::Example;
using testing::Contains;
using testing::ElementsAre;

// The demonstration scene set up by hand: one info of each example class and the three example
// systems, each on an object of its own.
class InfoExamplesTest : public testing_support::RuntimeFixture {
protected:
    // The object is switched off before the component is added, so that a caller can still set
    // fields on the returned reference before anything is enabled.
    template <class T>
    T& Make(const std::string& name) {
        engine::SceneObject& object = Rt().CreateObject(name);
        object.SetActive(false);
        T& component = object.AddComponent<T>();
        made.push_back(&object);
        return component;
    }
    // Activation follows the order of the Make calls, so in the test the infos are enabled before
    // the systems.
    void ActivateAll() {
        for (engine::SceneObject* object : made) {
            object->SetActive(true);
        }
    }
    std::vector<std::string> Lines(const std::string& prefix) const {
        return testing_support::LinesStartingWith(Logged(), engine::LogType::Log, prefix);
    }
    // Gives an empty string when no line has the prefix, so a missing line fails the comparison
    // instead of reading past an empty vector.
    std::string Last(const std::string& prefix) const {
        const std::vector<std::string> lines = Lines(prefix);
        return lines.empty() ? std::string() : lines.back();
    }

    // Plain pointers in creation order, without ownership; the test also picks objects by index.
    std::vector<engine::SceneObject*> made;
};

TEST_F(InfoExamplesTest, TheSystemsLogTheirInfosAndCountsAsTheyComeAndGo) {
    Make<ExampleInfo1>("A").IntProperty = 7;
    Make<ExampleInfo2>("B").FloatProperty = 1.5f;
    Make<ExampleInfo3>("C").floatProperty = 2.5f;
    Make<ExampleInfo4>("D").intProperty = 4;
    Make<ExampleInfo5>("E").intProperty = 9;
    ExampleSystem& system = Make<ExampleSystem>("ExampleSystem");
    Make<ExampleSystem1>("ExampleSystem1");
    Make<ExampleSystem2>("ExampleSystem2");
    ActivateAll();

    // The first info registers 2 s after it is enabled: the counts grow then.
    Step();
    EXPECT_EQ(Last("\t [EMIS1]"), "\t [EMIS1] -> info1count=0;");
    EXPECT_EQ(Last("\t [EMIS] -> info1count"),
              "\t [EMIS] -> info1count=0; info2count=1; info3count=1; info4count=1; info5count=1;");
    // With the frame above this makes 126 frames, past the 2 s of the first info but short of the
    // 3 s of the two-class system.
    RunFrames(125);
    EXPECT_EQ(Last("\t [EMIS1]"), "\t [EMIS1] -> info1count=1;");
    EXPECT_EQ(Last("\t [EMIS] -> info1count"),
              "\t [EMIS] -> info1count=1; info2count=1; info3count=1; info4count=1; info5count=1;");
    EXPECT_THAT(Lines("[ExampleInfo1]"),
                ElementsAre("[ExampleInfo1]: ExampleInfo1 started enabling.",
                            "[ExampleInfo1]: ExampleInfo1 is enabled."));
    // The values tell the sources apart: 2.5 was given to the info on C and 9 to the one on E.
    EXPECT_THAT(Lines("\t [EMIS] -> new"), ElementsAre("\t [EMIS] -> new info2 #C# -> 2.5",
                                                       "\t [EMIS] -> new info1 #E# -> 9"));

    // The two-class system takes its infos 3 s after it was enabled.
    EXPECT_TRUE(Lines("[ExampleSystem]: new").empty());
    RunFrames(60);
    EXPECT_THAT(Lines("[ExampleSystem]: ExampleSystem"),
                ElementsAre("[ExampleSystem]: ExampleSystem started enabling.",
                            "[ExampleSystem]: ExampleSystem is enabled."));
    // In the order they became ready: the second info at once, the first after its 2 s.
    EXPECT_THAT(Lines("[ExampleSystem]: new"),
                ElementsAre("[ExampleSystem]: new info2 with FloatProperty=1.5 registered.",
                            "[ExampleSystem]: new info1 with IntProperty=7 registered. (A)"));
    EXPECT_EQ(Last("[ExampleSystem]: on update"),
              "[ExampleSystem]: on update actions on 1 of infos1 and 1 of infos2.");
    EXPECT_EQ(Last("[ExampleSystem]: on fixed update"),
              "[ExampleSystem]: on fixed update actions on 1 of infos1 and 1 of infos2.");

    // The first two objects made are A and B, which carry the infos of the two-class system. The
    // removal lines below come in the order of this loop.
    for (engine::SceneObject* object : {made[0], made[1]}) {
        object->SetActive(false);
    }
    Step();
    EXPECT_THAT(Lines("[ExampleSystem]: info"),
                ElementsAre("[ExampleSystem]: info1 with IntProperty=7 was removed.",
                            "[ExampleSystem]: info2 with FloatProperty=1.5 was removed."));
    EXPECT_EQ(Last("[ExampleSystem]: on update"),
              "[ExampleSystem]: on update actions on 0 of infos1 and 0 of infos2.");
    // Only the component is disabled, not its object, and the line is expected at once, without
    // another frame.
    system.SetEnabled(false);
    EXPECT_THAT(Lines("[ExampleSystem]: ExampleSystem disabled."), testing::SizeIs(1));
}

}  // namespace
