/*
 * Checks that a runtime hands out a single preference store kept in its data folder, and at which
 * point of a frame the writes reach the file. The frame test steps the runtime while callbacks in
 * two phases query the database over a separate connection, which sees committed data only.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/preferences.h"
#include "tests/engine/prefs/prefs_test_support.h"
#include "tests/support/runtime_fixture.h"

namespace {

using PreferencesServiceTest = testing_support::RuntimeFixture;

TEST_F(PreferencesServiceTest, TheRuntimesStoreLivesInTheDataFolder) {
    engine::PreferenceStore& store = engine::Preferences(Rt());
    EXPECT_EQ(&store, &engine::Preferences(Rt())) << "one store per runtime";
    store.SetInt("Level", 3);
    EXPECT_TRUE(std::filesystem::exists(DataDir() / "prefs.sqlite3"));
    EXPECT_TRUE(store.IsPersistent());
}

// Writes one value in update and another in late update.
class TwoPhaseWriter : public engine::Behaviour {
protected:
    void OnObjectUpdate() override { engine::Preferences(OwningRuntime()).SetInt("Money", 5); }
    void OnObjectLateUpdate() override { engine::Preferences(OwningRuntime()).SetInt("Level", 2); }
};

// What a frame wrote reaches the file in one commit after late update and before layout, so a
// frame that was drawn is on disk.
TEST_F(PreferencesServiceTest, AFramesWritesAreCommittedTogetherBeforeItIsDrawn) {
    engine::Preferences(Rt()).SetInt("Level", 1);
    // This first frame commits Level=1, giving the later samples a known starting state, before
    // the raw connection is opened.
    Step();
    engine::prefs_test::RawDatabase file(DataDir() / "prefs.sqlite3");
    const std::string kStored = "SELECT group_concat(key || '=' || value) FROM prefs";
    ASSERT_EQ(file.QueryText(kStored), "Level=1");

    std::vector<std::string> seen;
    // Both connections must outlive the second Step. They are declared after `seen` and `file`,
    // which the callbacks capture by reference, and so are disconnected before those are
    // destroyed.
    const engine::ScopedConnection animation =
        Rt().Phases().Add(engine::FramePhase::Animation,
                          [&] { seen.push_back("Animation " + file.QueryText(kStored)); });
    const engine::ScopedConnection layout = Rt().Phases().Add(
        engine::FramePhase::Layout, [&] { seen.push_back("Layout " + file.QueryText(kStored)); });
    Rt().CreateObject("Writer").AddComponent<TwoPhaseWriter>();
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"Animation Level=1", "Layout Level=2,Money=5"}));
}

}  // namespace
