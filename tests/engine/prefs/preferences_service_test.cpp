/*
 * Checks that a runtime gives out the same persistent preference store when asked again, and that
 * its file lies in the runtime's data folder.
 */
#include <gtest/gtest.h>

#include "engine/prefs/preferences.h"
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

}  // namespace
