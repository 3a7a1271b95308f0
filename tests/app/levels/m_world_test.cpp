/*
 * Tests loading levels into the scene and what subscribers learn on the way. The stored level
 * index picks a name from the level config, the template under Levels/ with that name is copied
 * into the scene, and the world manager publishes the copy and a loaded flag. Failures come back
 * as an exception held in the returned task, so tests inspect the task and the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/levels/m_world.h"
#include "common/managers/managers.h"
#include "engine/core/scene.h"
#include "tests/app/app_fixture.h"

namespace app_test {
namespace {

class MWorldTest : public AppFixture {
protected:
    void SetUp() override {
        levels = &RegisterAsset<LevelsConfig>("Config/LevelsConfig");
        levels->Levels = {"First", "Second", "Third"};
        levels->whenAllLevelsCompletedChoose = LevelsConfig::OnAllCompletedChoose::LoopAll;
        levels->levelSpawnPosition = {1.0f, 2.0f, 3.0f};
        for (const std::string& name : levels->Levels) {
            RegisterLevel(name);
        }
        AddConfig(*levels);
        data = &AddManager<MData>();
        // The world manager is added after the config and the data it works from; the assertion
        // below stops the test if it did not register.
        world = &AddManager<MWorld>();
        ASSERT_EQ(Vessmark::Common::Managers::Resolve<MWorld>(), world);
    }

    // Starts a load and steps until it is done.
    engine::Task<> Load() {
        engine::Task<> load = world->LoadLevel();
        RunUntil([&] { return load.IsCompleted(); }, 10);
        return load;
    }

    std::vector<std::string> LevelsInScene() {
        std::vector<std::string> names;
        for (engine::SceneObject* root : Rt().Scenes().Active().RootObjects()) {
            if (root->GetExactComponent<CLevelData>() != nullptr) {
                names.push_back(root->Name());
            }
        }
        return names;
    }
    LevelsConfig* levels = nullptr;
    MData* data = nullptr;
    MWorld* world = nullptr;
};

TEST_F(MWorldTest, LoadsACopyOfTheTemplateForTheStoredLevelAtTheSpawnPosition) {
    data->Level = 1;
    engine::Task<> load = Load();
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_FALSE(load.IsFaulted());
    CLevelData* level = world->CurrentLevel.Value().Get();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Owner().Name(), "Second(Clone)");
    EXPECT_EQ(level->Owner().GetTransform().Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(level->tr.Get(), &level->Owner().GetTransform());
    EXPECT_TRUE(world->LevelLoaded.Value());
}

TEST_F(MWorldTest, AnIndexPastTheLastLevelFollowsTheRule) {
    // With three levels and the LoopAll rule, 4 % 3 = 1, which is the zero-based position of
    // Second.
    data->Level = 4;
    Load();
    ASSERT_NE(world->CurrentLevel.Value().Get(), nullptr);
    EXPECT_EQ(world->CurrentLevel.Value()->Owner().Name(), "Second(Clone)");
}

TEST_F(MWorldTest, ALoadClearsTheFlagFirstAndAnnouncesTheLevelBeforeSettingIt) {
    Load();
    std::vector<std::string> journal;
    // Subscribing calls the handler at once with the current value, which accounts for the first
    // journal entry. The suffix records whether a level is published at that moment: the old one
    // is still there when the flag drops, and the new one is already there when the flag rises.
    auto loaded = world->LevelLoaded.Subscribe([&](bool value) {
        journal.push_back(std::string("loaded:") + (value ? "true" : "false") +
                          (world->CurrentLevel.Value() ? ":level" : ":none"));
    });
    auto reloading =
        world->LevelReloading.Subscribe([&](engine::rx::Unit) { journal.push_back("reloading"); });
    data->Level = 2;
    Load();
    EXPECT_EQ(journal, (std::vector<std::string>{"loaded:true:level", "loaded:false:level",
                                                 "reloading", "loaded:true:level"}));
    EXPECT_EQ(world->CurrentLevel.Value()->Owner().Name(), "Third(Clone)");
    loaded.Dispose();
    reloading.Dispose();
}

TEST_F(MWorldTest, TwoLoadsInARowLeaveOneLevelOnceTheFrameEnds) {
    Load();
    Load();
    // Destroying the earlier level takes effect at the end of the frame, so the scene is counted
    // after one more step.
    Step();
    EXPECT_EQ(LevelsInScene(), (std::vector<std::string>{"First(Clone)"}));
}

TEST_F(MWorldTest, ALevelWithoutTemplateFailsCleanlyAndForgetsTheDestroyedLevel) {
    Load();
    // The name is changed after a successful load, so there is a current level to lose when the
    // second load fails.
    levels->Levels[1] = "Missing";
    data->Level = 1;
    std::vector<bool> currentSeen;
    auto current = world->CurrentLevel.Subscribe(
        [&](const engine::Ref<CLevelData>& level) { currentSeen.push_back(level != nullptr); });
    engine::Task<> load = Load();
    ASSERT_TRUE(load.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(load.Exception()), LevelLoadError);
    EXPECT_EQ(world->CurrentLevel.Value(), nullptr);
    // The first entry is the level delivered on subscribing, the second the null published during
    // the failed load.
    EXPECT_EQ(currentSeen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(world->LevelLoaded.Value());
    EXPECT_EQ(CountLogged(engine::LogType::Error,
                          "[MWorld] Level \"Missing\" has no template at \"Levels/Missing\""),
              1);
    Step();
    EXPECT_TRUE(LevelsInScene().empty());
    // The handler refers to a local vector, so the subscription must end before the test returns
    // and that vector is gone.
    current.Dispose();
}

TEST_F(MWorldTest, ATemplateWithoutLevelDataIsRefused) {
    Rt().Assets().Register("Levels/Bare", std::make_unique<engine::Template>("Bare"));
    levels->Levels[0] = "Bare";
    engine::Task<> load = Load();
    ASSERT_TRUE(load.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(load.Exception()), LevelLoadError);
    EXPECT_EQ(CountLogged(engine::LogType::Error,
                          "[MWorld] The template \"Levels/Bare\" has no CLevelData at its root"),
              1);
    Step();
    EXPECT_TRUE(LevelsInScene().empty());
}

TEST_F(MWorldTest, ANegativeIndexFaultsTheLoadWithTheErrorLine) {
    // Setting the value on the live manager bypasses the correction made when a negative level is
    // read from the store, so -1 reaches the loader.
    data->Level = -1;
    engine::Task<> load = Load();
    ASSERT_TRUE(load.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(load.Exception()), std::out_of_range);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "[MWorld] Level index is less than 0!"), 1);
    EXPECT_EQ(world->CurrentLevel.Value(), nullptr);
}

TEST_F(MWorldTest, ALateSubscriberGetsTheCurrentLevelAtOnce) {
    Load();
    CLevelData* received = nullptr;
    auto subscription = world->CurrentLevel.Subscribe(
        [&](const engine::Ref<CLevelData>& level) { received = level.Get(); });
    EXPECT_EQ(received, world->CurrentLevel.Value().Get());
    EXPECT_NE(received, nullptr);
    subscription.Dispose();
}

}  // namespace
}  // namespace app_test
