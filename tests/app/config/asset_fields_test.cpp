/*
 * Checks how configuration text becomes asset fields: what is read, what falls back to its default
 * and what is logged. Read fills a newly built asset from JSON text and returns it, so the tests
 * can compare its fields with the defaults and then look at the captured error lines. Those lines
 * add up within a test, so tests that read repeatedly and count errors call ClearLogged in
 * between. The parameterised suite puts one bad field per case through the same checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/asset_fields.h"
#include "app/config/core_config.h"
#include "app/config/economy_config.h"
#include "app/config/item_visual_config.h"
#include "app/config/unit_stats_config.h"
#include "app/config/upgrades_config.h"
#include "app/levels/levels_config.h"
#include "tests/app/app_fixture.h"

namespace app_test {
namespace {

class ConfigReadingTest : public AppFixture {
protected:
    // The asset is new on each call, so a field the text does not set still holds its constructor
    // default. The file argument supplies the name that the expected messages carry.
    template <class Asset>
    Asset Read(const std::string& text, const std::string& file = "Test.json") {
        Asset asset;
        ReadConfigText(asset, text, file, Rt().Log());
        return asset;
    }
};

TEST_F(ConfigReadingTest, ANewAssetHoldsTheDefaults) {
    const CoreConfig core;
    EXPECT_TRUE(core.levelRewards.empty());
    EXPECT_EQ(core.rateUsFrequency, 5);
    EXPECT_EQ(core.NotificationsPermissionLevel, 1);
    EXPECT_FLOAT_EQ(core.WinScreenDelay(), 0.75f);
    EXPECT_FLOAT_EQ(core.LooseScreenDelay(), 0.25f);
    EXPECT_EQ(core.GameStart(), GameStart::StartOnTap);
    EXPECT_FLOAT_EQ(core.EnemyBlinkSaturation, 0.6f);
    EXPECT_FLOAT_EQ(core.EnemyBlinkValue, 0.2f);
    EXPECT_EQ(core.UiWeaponCellBgNeitralColor, engine::Color::Clear());
    // The flags are joined, so a single true one fails this line without telling which it was.
    EXPECT_FALSE(core.hpShow || core.hitMoneyShow || core.onBlink_OffHitFx || core._showCheats);

    const EconomyConfig economy;
    EXPECT_EQ(economy.startMoney, 10);
    EXPECT_EQ(economy.minMaxUnits, (MinMaxInt{0, 0}));
    EXPECT_EQ(economy.startUnits, 5);
    EXPECT_EQ(economy.unitsDelta, 1);
    EXPECT_EQ(economy.unitsEveryXLvl, 3);
    // No text has been read, so these results pin the default fields and the calculation together;
    // changing either one can fail them.
    EXPECT_EQ(economy.GetTowerPrice(4), 9);
    EXPECT_EQ(economy.GetCashMulti(2), 10);
    EXPECT_EQ(economy.GetCashMulti(3), 5);

    const UpgradesConfig upgrades;
    EXPECT_EQ(upgrades.GetDamagePower(2), 110);
    EXPECT_EQ(upgrades.GetTowerPower(3), 4);
    EXPECT_EQ(upgrades.finalReward, 500);
    EXPECT_FLOAT_EQ(upgrades.TutorScaleTime, 1.0f);

    const LevelsConfig levels;
    EXPECT_EQ(levels.whenAllLevelsCompletedChoose,
              LevelsConfig::OnAllCompletedChoose::RandomFromAll);
    EXPECT_FALSE(levels._showInterval());
}

TEST_F(ConfigReadingTest, SetFieldsAreReadMissingOnesKeepTheirDefaultsUnknownOnesAreIgnored) {
    // One text mixes set fields, absent ones such as _looseScreenDelay, and an unknown key. It
    // needs a non-empty levelRewards, because an empty list logs an error of its own and would
    // break the final check.
    const auto core = Read<CoreConfig>(R"({
        "levelRewards": [10, 20, 30], "_winScreenDelay": 1.5, "_gameStart": 1,
        "monsterPrefab": "Units/Monster", "UiMeleeBgColor": [{"r": 1, "g": 0.5, "b": 0}],
        "UiWeaponCellBgNeitralColor": {"a": 0.5}, "hpShow": true, "somethingElse": [1, 2]
    })");
    EXPECT_EQ(core.levelRewards, (std::vector<std::int32_t>{10, 20, 30}));
    EXPECT_FLOAT_EQ(core._winScreenDelay, 1.5f);
    EXPECT_FLOAT_EQ(core._looseScreenDelay, 0.25f);
    EXPECT_EQ(core._gameStart, GameStart::StartOnHold);
    EXPECT_EQ(core.monsterPrefab.path, "Units/Monster");
    ASSERT_EQ(core.UiMeleeBgColor.size(), 1u);
    // The list element gives no alpha and gets 1, so a new colour in a list starts out opaque.
    EXPECT_EQ(core.UiMeleeBgColor[0], engine::Color(1.0f, 0.5f, 0.0f, 1.0f));
    // Here the missing channels keep the field's own default, which is clear, so only alpha
    // changes: (0, 0, 0, 0) becomes (0, 0, 0, 0.5).
    EXPECT_EQ(core.UiWeaponCellBgNeitralColor, engine::Color(0, 0, 0, 0.5f));
    EXPECT_TRUE(core.hpShow);
    EXPECT_EQ(core.rateUsFrequency, 5);
    EXPECT_TRUE(Errors().empty());
}

// The name becomes part of the test's name, the text is a whole JSON document, and the expected
// error is compared in full, so a change of wording in the reader must be repeated in the cases.
struct BadFieldCase {
    const char* name;
    const char* text;
    const char* expectedError;
};

// Takes Read and the runtime from the fixture, and its parameter from the case list below.
class BadFieldTest : public ConfigReadingTest, public testing::WithParamInterface<BadFieldCase> {};

// Each case sets one field badly; the error names the file and the field, the default stays.
TEST_P(BadFieldTest, IsReportedWithFileAndFieldAndKeepsTheDefault) {
    const BadFieldCase& badCase = GetParam();
    const auto economy = Read<EconomyConfig>(badCase.text, "EconomyConfig.json");
    // The expected values come from an untouched asset instead of literals, so changing a default
    // does not break the cases.
    const EconomyConfig defaults;
    // The four fields that the cases touch are compared in every case, so a bad field may not
    // disturb the others either. For the bad list element this means that the whole list keeps its
    // default, not just the element.
    EXPECT_EQ(economy.startMoney, defaults.startMoney);
    EXPECT_EQ(economy.minMaxUnits, defaults.minMaxUnits);
    EXPECT_EQ(economy.unitsEveryXLvl, defaults.unitsEveryXLvl);
    EXPECT_EQ(economy.crystalRewards, defaults.crystalRewards);
    // Stops the test here when nothing was logged, since the next line reads the first entry.
    ASSERT_EQ(Errors().size(), 1u) << badCase.text;
    EXPECT_EQ(Errors()[0], badCase.expectedError);
}

// The cases cover wrong types, a fraction, values outside the range, bounds that contradict each
// other, and errors inside objects and lists. The huge value is 2^64 - 1, which would turn into -1
// if it were narrowed to 32 bits; the message must show it unchanged. For unitsEveryXLvl the range
// starts at 1, so 0 is refused although startMoney would accept it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadFieldTest,
    testing::Values(
        BadFieldCase{"Text", R"({"startMoney": "ten"})",
                     "[Config] EconomyConfig.json: field \"startMoney\" is \"ten\", not a whole "
                     "number; the default is used"},
        BadFieldCase{"Fraction", R"({"startMoney": 1.5})",
                     "[Config] EconomyConfig.json: field \"startMoney\" is 1.5, not a whole "
                     "number; the default is used"},
        BadFieldCase{"Negative", R"({"startMoney": -1})",
                     "[Config] EconomyConfig.json: field \"startMoney\" is -1, outside "
                     "0..2147483647; the default is used"},
        BadFieldCase{"Huge", R"({"startMoney": 18446744073709551615})",
                     "[Config] EconomyConfig.json: field \"startMoney\" is 18446744073709551615, "
                     "outside 0..2147483647; the default is used"},
        BadFieldCase{"Zero divisor", R"({"unitsEveryXLvl": 0})",
                     "[Config] EconomyConfig.json: field \"unitsEveryXLvl\" is 0, outside "
                     "1..2147483647; the default is used"},
        BadFieldCase{"Reversed bounds", R"({"minMaxUnits": {"min": 4, "max": 2}})",
                     "[Config] EconomyConfig.json: field \"minMaxUnits.min\" is above max; the "
                     "default is used"},
        BadFieldCase{"Nested type", R"({"minMaxUnits": {"min": []}})",
                     "[Config] EconomyConfig.json: field \"minMaxUnits.min\" is a list, not a "
                     "whole number; the default is used"},
        BadFieldCase{"Not an object", R"({"minMaxUnits": 3})",
                     "[Config] EconomyConfig.json: field \"minMaxUnits\" is 3, not an object; the "
                     "default is used"},
        BadFieldCase{"List element", R"({"crystalRewards": [1, "x", 3]})",
                     "[Config] EconomyConfig.json: field \"crystalRewards[1]\" is \"x\", not a "
                     "whole number; the default is used"},
        BadFieldCase{"Not a list", R"({"crystalRewards": {"a": 1}})",
                     "[Config] EconomyConfig.json: field \"crystalRewards\" is an object, not a "
                     "list; the default is used"}),
    [](const testing::TestParamInfo<BadFieldCase>& info) {
        // GoogleTest does not allow spaces in test names, so "Zero divisor" becomes "Zerodivisor".
        std::string name = info.param.name;
        std::erase(name, ' ');
        return name;
    });

TEST_F(ConfigReadingTest, AMalformedFileIsReportedByNameAndLeavesTheDefaults) {
    // In order: an empty text, an object that is not closed, a list where an object is needed, a
    // broken literal, and a closing brace too many.
    for (const char* text : {"", "{\"startMoney\": 3", "[1, 2]", "nul", "{\"a\":1}}"}) {
        ClearLogged();
        const auto economy = Read<EconomyConfig>(text, "EconomyConfig.json");
        // The unclosed object does contain startMoney 3, yet 10 is expected: nothing is taken from
        // a text that cannot be parsed as a whole.
        EXPECT_EQ(economy.startMoney, 10) << text;
        ASSERT_EQ(Errors().size(), 1u) << text;
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix and leaves the rest of the message free.
        EXPECT_EQ(Errors()[0].rfind("[Config] EconomyConfig.json: ", 0), 0u) << Errors()[0];
    }
}

TEST_F(ConfigReadingTest, AnUnreadableFileIsReportedByName) {
    EconomyConfig economy;
    // The failure is reported twice, by the return value for the caller and by one logged error.
    EXPECT_FALSE(ReadConfigFile(economy, DataDir() / "Missing.json", Rt().Log()));
    ASSERT_EQ(Errors().size(), 1u);
    // Matches from the file name on, so the test does not depend on where the data directory lies.
    EXPECT_NE(Errors()[0].find("Missing.json: the file could not be read"), std::string::npos);
}

TEST_F(ConfigReadingTest, AnEnumerationTakesOnlyItsMembers) {
    const auto core = Read<CoreConfig>(R"({"_gameStart": 7})", "CoreConfig.json");
    EXPECT_EQ(core._gameStart, GameStart::StartOnTap);
    ASSERT_EQ(Errors().size(), 2u);  // with the missing rewards
    // The error about the missing rewards comes first, which puts the one for the enumeration at
    // index 1.
    EXPECT_EQ(Errors()[1],
              "[Config] CoreConfig.json: field \"_gameStart\" is 7, which names no value; the "
              "default is used");
}

TEST_F(ConfigReadingTest, FloatsOutOfTheirRangeOrBeyondAFloatKeepTheDefault) {
    // 1e39 fits a double but exceeds the largest float, about 3.4e38. The rewards are given so
    // that the three bad fields account for all the errors counted below.
    const auto core = Read<CoreConfig>(
        R"({"levelRewards": [1], "_winScreenDelay": -0.5, "_looseScreenDelay": 1e39,
            "EnemyBlinkValue": 2})",
        "CoreConfig.json");
    EXPECT_FLOAT_EQ(core._winScreenDelay, 0.75f);
    EXPECT_FLOAT_EQ(core._looseScreenDelay, 0.25f);
    // 2 fits a float easily, so this field is held to a narrower range than the two delays.
    EXPECT_FLOAT_EQ(core.EnemyBlinkValue, 0.2f);
    ASSERT_EQ(Errors().size(), 3u);
    EXPECT_EQ(Errors()[0],
              "[Config] CoreConfig.json: field \"_winScreenDelay\" is -0.5, outside "
              "0..3.4028235e+38; the default is used");
}

TEST_F(ConfigReadingTest, CoreConfigWithoutRewardsIsReported) {
    // The returned asset is dropped because only the log matters here. An explicit empty list is
    // reported just as a missing one is in the enumeration test.
    Read<CoreConfig>(R"({"levelRewards": []})", "CoreConfig.json");
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "[Config] CoreConfig.json: field \"levelRewards\" has no entries, so a "
                            "round pays nothing; the default is used"}));
}

TEST_F(ConfigReadingTest, StatsAreReadPerEntryAndTheFirstMatchingEntryWins) {
    // The first and third entries share type 0 and level 1, and the second has a damage that is
    // not a number.
    const auto stats = Read<PlayerStatsConfig>(R"({"Stats": [
        {"type": 0, "lvl": 1, "health": 100, "damage": 10},
        {"type": 1, "lvl": 1, "health": 60, "damage": "x"},
        {"type": 0, "lvl": 1, "health": 999}
    ]})",
                                               "PlayerStatsConfig.json");
    ASSERT_EQ(stats.Stats.size(), 3u);
    const UnitStats* melee = stats.Find({EWeaponType::melee, 1});
    ASSERT_NE(melee, nullptr);
    // 100 comes from the first entry; 999 would mean that a later duplicate had replaced it.
    EXPECT_EQ(melee->health, 100);
    const UnitStats* range = stats.Find({EWeaponType::range, 1});
    ASSERT_NE(range, nullptr);
    // Only the bad member falls back, to 0. Its entry stays in the list and can still be found,
    // unlike a bad number in a plain list, which costs the whole list.
    EXPECT_FLOAT_EQ(range->damage, 0.0f);
    // The level has to match exactly: range exists at level 1 only, so level 2 gives null and not
    // the nearest entry.
    EXPECT_EQ(stats.Find({EWeaponType::range, 2}), nullptr);
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "[Config] PlayerStatsConfig.json: field \"Stats[1].damage\" is \"x\", "
                            "not a number; the default is used"}));
}

TEST_F(ConfigReadingTest, LevelsNeedEntriesAndAnIntervalInsideTheListWhenARuleUsesIt) {
    const auto empty = Read<LevelsConfig>(R"({"Levels": []})", "LevelsConfig.json");
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "[Config] LevelsConfig.json: field \"Levels\" has no entries, so no "
                            "level can be loaded; the default is used"}));

    ClearLogged();
    // Both ends lie inside the three-entry list, but 2 to 1 runs backwards, and rule 3 uses the
    // interval, so the pair as a whole returns to 0, 0.
    const auto reversed = Read<LevelsConfig>(
        R"({"Levels": ["a", "b", "c"], "whenAllLevelsCompletedChoose": 3,
            "interval": {"x": 2, "y": 1}})",
        "LevelsConfig.json");
    EXPECT_EQ(reversed.interval, (Tarnwick::Common::Int2{0, 0}));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("field \"interval\""), std::string::npos);

    ClearLogged();
    // Rule 1 does not use the interval, so 5 to 1 is kept without an error, although it is
    // reversed and starts beyond the single level.
    const auto unused = Read<LevelsConfig>(
        R"({"Levels": ["a"], "whenAllLevelsCompletedChoose": 1, "interval": {"x": 5, "y": 1},
            "levelSpawnPosition": {"x": 1, "y": 2, "z": 3}})");
    EXPECT_EQ(unused.interval, (Tarnwick::Common::Int2{5, 1}));
    EXPECT_EQ(unused.levelSpawnPosition, glm::vec3(1, 2, 3));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ConfigReadingTest, AssetReferencesKeepTheirPathsAndNullClearsThem) {
    // A number is not a path, so rangedItems is refused with one error while meleeItems in the
    // same text is still read.
    const auto items = Read<ItemVisualConfig>(
        R"({"meleeItems": ["Items/Melee 1", "Items/Melee 2"], "rangedItems": [3]})",
        "ItemVisualConfig.json");
    ASSERT_EQ(items.meleeItems.size(), 2u);
    EXPECT_EQ(items.meleeItems[1].path, "Items/Melee 2");
    EXPECT_TRUE(items.rangedItems.empty());
    EXPECT_EQ(Errors().size(), 1u);

    ClearLogged();
    // For an asset reference, null is a valid value meaning no asset, so nothing is logged.
    const auto core = Read<CoreConfig>(R"({"levelRewards": [1], "ragdoll": null})");
    EXPECT_FALSE(core.ragdoll.IsSet());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ConfigReadingTest, DeeplyNestedValuesAreRefusedWithoutTrouble) {
    // The brackets are balanced, so depth is the only trouble with this text. A reader that
    // recursed once per level could run out of stack on 100000 levels; the expected outcome is one
    // ordinary error and the default.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const auto economy = Read<EconomyConfig>("{\"minMaxUnits\": " + deep + "}");
    EXPECT_EQ(economy.minMaxUnits, (MinMaxInt{0, 0}));
    EXPECT_EQ(Errors().size(), 1u);
}

}  // namespace
}  // namespace app_test
