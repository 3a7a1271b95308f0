/*
 * Checks how MData takes its values from the preference store when it is added and writes them
 * back on change. A test that needs stored values puts them in first and adds the manager
 * afterwards, since loading happens at that point. It then compares the manager's values, the
 * store's contents and the logged error lines, because a replaced value has to show up in more
 * than one of them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/data/m_data.h"
#include "common/managers/managers.h"
#include "tests/app/app_fixture.h"

namespace app_test {
namespace {

class MDataTest : public AppFixture {
protected:
    template <class T>
    using Value = MData::Value<T>;
};

TEST_F(MDataTest, AFirstRunStoresEveryKeyedValueWithItsDefault) {
    AddManager<MData>();
    ASSERT_NE(Vessmark::Common::Managers::Resolve<MData>(), nullptr);
    // The fallback -1 tells a missing key from a stored 0, since GetInt returns it when there is
    // nothing to read.
    EXPECT_EQ(Store().GetInt("SoundEnabled", -1), 1);
    EXPECT_EQ(Store().GetInt("VibrationEnabled", -1), 1);
    for (const char* key : {"Level", "Titorial", "IsConditionCompleted", "RateUsClicked",
                            "TowerLevel", "RoundsPlayed", "WinsInARow", "LosesInARow"}) {
        EXPECT_EQ(Store().GetInt(key, -1), 0) << key;
    }
    EXPECT_TRUE(Store().HasKey("Money"));
    EXPECT_EQ(Store().GetFloat("Money", -1.0f), 0.0f);
    // Adding MData must not create these keys; gridData appears only once MSaveLoad saves the
    // grid.
    for (const char* unkeyed : {"PriceId", "MeleePriceId", "Power", "DamageLevel", "gridData"}) {
        EXPECT_FALSE(Store().HasKey(unkeyed)) << unkeyed;
    }
}

TEST_F(MDataTest, StoredValuesAreReadBack) {
    Store().SetInt("SoundEnabled", 0);
    // A flag stored as 2 reads as true and is written back as 1, which the store check below
    // relies on.
    Store().SetInt("VibrationEnabled", 2);
    Store().SetInt("Level", 7);
    Store().SetFloat("Money", 123.5f);
    Store().SetInt("LosesInARow", 2);
    MData& data = AddManager<MData>();
    EXPECT_FALSE(data.SoundEnabled.Value());
    EXPECT_TRUE(data.VibrationEnabled.Value());
    EXPECT_EQ(Store().GetInt("VibrationEnabled"), 1);
    EXPECT_EQ(data.Level.Value(), 7);
    EXPECT_FLOAT_EQ(data.Money.Value(), 123.5f);
    EXPECT_EQ(data.LosesInARow.Value(), 2);
}

// Every keyed value is written through the store on each change, so nothing shown is lost.
TEST_F(MDataTest, EveryKeyedValueIsWrittenOnEachChange) {
    MData& data = AddManager<MData>();
    // A change to one value and the integer its key must hold right after it; the boolean values
    // are stored as 0 or 1.
    struct Case {
        const char* key;
        std::function<void()> change;
        int expected;
    };
    // The expected numbers differ from the first-run defaults (1 for SoundEnabled and
    // VibrationEnabled, 0 for the rest), so a change that was not written would show.
    const std::vector<Case> cases{
        {"SoundEnabled", [&] { data.SoundEnabled = false; }, 0},
        {"VibrationEnabled", [&] { data.VibrationEnabled = false; }, 0},
        {"Level", [&] { data.Level = 4; }, 4},
        {"Titorial", [&] { data.Titorial = 2; }, 2},
        {"IsConditionCompleted", [&] { data.IsConditionCompleted = true; }, 1},
        {"RateUsClicked", [&] { data.RateUsClicked = 1; }, 1},
        {"TowerLevel", [&] { data.TowerLevel = 3; }, 3},
        {"RoundsPlayed", [&] { data.RoundsPlayed = 9; }, 9},
        {"WinsInARow", [&] { data.WinsInARow = 5; }, 5},
        {"LosesInARow", [&] { data.LosesInARow = 6; }, 6},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(Store().GetInt(c.key, -1), c.expected) << c.key;
    }
    data.Money = 42.25f;
    // 42.25 has an exact binary form, so plain equality works here.
    EXPECT_EQ(Store().GetFloat("Money"), 42.25f);
}

TEST_F(MDataTest, ANegativeStoredLevelIsReportedAndTreatedAsZero) {
    Store().SetInt("Level", -3);
    MData& data = AddManager<MData>();
    EXPECT_EQ(data.Level.Value(), 0);
    // The replacement is written back too, so the store no longer holds -3 after one load.
    EXPECT_EQ(Store().GetInt("Level", -1), 0);
    EXPECT_EQ(CountLogged(engine::LogType::Error,
                          "[MData] The stored level -3 is negative; level 0 is used"),
              1);
}

// Before the fix these were taken as stored: negative counters, money that is not a number or
// beyond any player's reach.
TEST_F(MDataTest, StoredValuesOutsideTheirRangeAreReportedAndReplaced) {
    Store().SetFloat("Money", std::numeric_limits<float>::infinity());
    // Level is not in this list because its error is worded differently, with "level 0 is used",
    // and would not add to the count of 6 below.
    for (const char* key :
         {"Titorial", "RateUsClicked", "TowerLevel", "RoundsPlayed", "WinsInARow", "LosesInARow"}) {
        Store().SetInt(key, -2);
    }
    MData& data = AddManager<MData>();
    // Infinity gives 0 and not the ceiling, unlike the finite 3e15 in StoredMoneyTest.
    EXPECT_EQ(data.Money.Value(), 0.0f);
    for (Value<int>* counter : {&data.Titorial, &data.RateUsClicked, &data.TowerLevel,
                                &data.RoundsPlayed, &data.WinsInARow, &data.LosesInARow}) {
        EXPECT_EQ(counter->Value(), 0);
    }
    EXPECT_EQ(CountLogged(engine::LogType::Error, "is negative; 0 is used"), 6);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "[MData] The stored money inf is not a sound"),
              1);
    EXPECT_EQ(Store().GetInt("LosesInARow", -1), 0);
}

// The amount in the store before loading and the amount Money must have after it; equal numbers
// mean that it is accepted without a report.
struct MoneyCase {
    float stored;
    float used;
};

class StoredMoneyTest : public AppFixture, public testing::WithParamInterface<MoneyCase> {};

TEST_P(StoredMoneyTest, IsReadWithinZeroAndTheCeiling) {
    Store().SetFloat("Money", GetParam().stored);
    MData& data = AddManager<MData>();
    EXPECT_EQ(data.Money.Value(), GetParam().used);
    // NaN compares unequal to everything, so its case expects one report, as do -0.5 against 0 and
    // 3e15 against the ceiling; 125.5 equals itself and expects none.
    EXPECT_EQ(CountLogged(engine::LogType::Error, "[MData] The stored money"),
              GetParam().stored == GetParam().used ? 0 : 1);
}

// The ceiling is stored once exactly as it is, which shows that the bound itself is still
// accepted.
INSTANTIATE_TEST_SUITE_P(Cases, StoredMoneyTest,
                         testing::Values(MoneyCase{std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                         MoneyCase{-std::numeric_limits<float>::infinity(), 0.0f},
                                         MoneyCase{-0.5f, 0.0f},
                                         MoneyCase{3e15f, MData::kMoneyCeiling},
                                         MoneyCase{MData::kMoneyCeiling, MData::kMoneyCeiling},
                                         MoneyCase{125.5f, 125.5f}));

// A value stored under another type: converted when nothing is lost, otherwise reported, given the
// default, and left in the store (before the fix it was read as 0 and written back).
TEST_F(MDataTest, AValueOfAnotherTypeIsConvertedOrReportedAndKept) {
    // 3.0 becomes the integer 3 and 40 becomes 40.0 without loss, while "two" has no numeric
    // reading, so of the three only WinsInARow keeps its stored form.
    Store().SetFloat("Level", 3.0f);
    Store().SetInt("Money", 40);
    Store().SetString("WinsInARow", "two");
    MData& data = AddManager<MData>();
    EXPECT_EQ(data.Level.Value(), 3);
    EXPECT_EQ(data.Money.Value(), 40.0f);
    EXPECT_EQ(data.WinsInARow.Value(), 0);
    EXPECT_TRUE(data.StreakUnreadable());
    EXPECT_EQ(Store().GetString("WinsInARow"), "two");
    EXPECT_EQ(CountLogged(engine::LogType::Error, "\"WinsInARow\""), 1);
    // The unreadable text stays only until the value changes: this assignment replaces it with the
    // integer 1.
    data.WinsInARow = 1;
    EXPECT_EQ(Store().GetInt("WinsInARow", -1), 1);
}

TEST_F(MDataTest, TheCellListStartsEmptyWithRoomForAFullGrid) {
    MData& data = AddManager<MData>();
    EXPECT_TRUE(data.CellData.empty());
    // The check asks for at least 15 because a vector may reserve more than it is asked for.
    EXPECT_GE(data.CellData.capacity(), 15u);
}

}  // namespace
}  // namespace app_test
