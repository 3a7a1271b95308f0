/*
 * Checks how scenes are registered, loaded, replaced and searched. SetUp registers two builders
 * that run when their scene is loaded, and their recorders share one journal, so a test can see
 * how the teardown of one scene and the start of the next interleave.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "tests/engine/core/recording_behaviour.h"
#include "tests/support/runtime_fixture.h"

namespace {

using ::testing::ElementsAre;
using testing_support::RecordingBehaviour;

class SceneTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        Rt().Scenes().Register("Loader", [this](engine::Scene& scene) {
            scene.CreateObject("Loader").AddComponent<RecordingBehaviour>(journal, "loader");
            scene.CreateObject("Temp").AddComponent<RecordingBehaviour>(journal, "temp");
        });
        Rt().Scenes().Register("Main", [this](engine::Scene& scene) {
            engine::SceneObject& main = scene.CreateObject("Main");
            main.SetTag("Player");
            main.AddComponent<RecordingBehaviour>(journal, "main");
        });
    }
    std::vector<std::string> journal;
};

TEST_F(SceneTest, LoadDestroysAllButKeptObjects) {
    ASSERT_TRUE(Rt().Scenes().Load("Loader"));
    engine::SceneObject* loader = Rt().Scenes().Find("Loader");
    ASSERT_NE(loader, nullptr);
    Rt().Scenes().KeepAcrossLoads(*loader);
    // Refs are used instead of plain pointers because they can be tested after the load: the one
    // to a destroyed object turns false.
    engine::Ref<engine::SceneObject> kept(loader);
    engine::Ref<engine::SceneObject> temp(Rt().Scenes().Find("Temp"));
    Step();
    journal.clear();

    // The journal was cleared after the loader's first frame, so it now records the switch alone.
    // The old scene's object is disabled and destroyed before the new scene's behaviour is
    // created, and that one gets its first frame in the same Step.
    auto load = Rt().Scenes().LoadAsync("Main");
    EXPECT_FALSE(load->IsDone());
    EXPECT_TRUE(temp) << "an asynchronous load happens at the next frame";
    Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_FALSE(load->Failed());
    EXPECT_TRUE(kept);
    EXPECT_TRUE(kept->ActiveInHierarchy());
    EXPECT_FALSE(temp);
    EXPECT_EQ(Rt().Scenes().Active().Name(), "Main");
    EXPECT_EQ(Rt().Scenes().FindWithTag("Player"), Rt().Scenes().Find("Main"));
    auto events = journal;
    // The kept loader goes on updating and would add frame entries; without them it has no entry
    // left, so it was neither disabled nor enabled again by the load.
    std::erase_if(events, [](const std::string& e) {
        return e.ends_with(":update") || e.ends_with(":late") || e.ends_with(":physics");
    });
    EXPECT_THAT(events, ElementsAre("temp:disabled", "temp:destroyed", "main:created",
                                    "main:enabled", "main:first"));
}

TEST_F(SceneTest, LoadHooksRunOnceAroundTheFirstLoad) {
    std::vector<std::string> hooks;
    Rt().Scenes().BeforeFirstSceneLoad.Connect(
        [&] { hooks.push_back("before:" + std::to_string(journal.size())); });
    Rt().Scenes().AfterFirstSceneLoad.Connect(
        [&] { hooks.push_back("after:" + std::to_string(journal.size())); });
    Rt().Scenes().Load("Loader");
    // A second load adds no hook entries, so the list stays at two.
    Rt().Scenes().Load("Main");
    // After the loader's two behaviours ran created and enabled, before any first frame.
    EXPECT_THAT(hooks, ElementsAre("before:0", "after:4"));
}

TEST_F(SceneTest, UnknownSceneIsReportedAndLeavesTheCurrentOne) {
    Rt().Scenes().Load("Loader");
    auto load = Rt().Scenes().LoadAsync("Nowhere");
    Step();
    // A failed load still counts as done, so code that waits for IsDone has to look at Failed as
    // well.
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(load->Failed());
    EXPECT_EQ(CountLogged(engine::LogType::Error, "\"Nowhere\" is not registered"), 1);
    EXPECT_NE(Rt().Scenes().Find("Temp"), nullptr);
}

TEST_F(SceneTest, FindFirstOfTypeSkipsInactiveUnlessAsked) {
    engine::SceneObject& off = Rt().CreateObject("Off");
    off.SetActive(false);
    auto& hidden = off.AddComponent<RecordingBehaviour>(journal, "hidden");
    EXPECT_EQ(Rt().Scenes().FindFirstOfType<RecordingBehaviour>(), nullptr);
    EXPECT_EQ(Rt().Scenes().FindFirstOfType<RecordingBehaviour>(true), &hidden);
    auto& shown = Rt().CreateObject("On").AddComponent<RecordingBehaviour>(journal, "shown");
    // The search matches derived types: asking for the base class finds the recorder, and the
    // inactive one made earlier is passed over.
    EXPECT_EQ(Rt().Scenes().FindFirstOfType<engine::Behaviour>(), &shown);
}

}  // namespace
