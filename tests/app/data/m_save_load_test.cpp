/*
 * Tests how the grid and its price counters travel between the data manager and the JSON text
 * under the gridData key. Saving copies the cells and counters into that text; loading does the
 * reverse, and falls back to the built-in start data when the text is absent or unreadable. The
 * fixture brings up the save manager last, and the tests compare memory, store and log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/m_save_load.h"
#include "app/rate_us/m_rate_us.h"
#include "common/managers/managers.h"
#include "engine/ui/canvas.h"
#include "gui/mgui.h"
#include "tests/app/app_fixture.h"

namespace app_test {
namespace {

class MSaveLoadTest : public AppFixture {
protected:
    void SetUp() override {
        AddConfig(RegisterAsset<LevelsConfig>("Config/LevelsConfig"));
        data = &AddManager<MData>();
        AddManager<MWorld>();
        AddPoolManager();
        AddManager<Vessmark::Gui::MGui>();
        AddManager<MRateUs>();
        saveLoad = &AddManager<MSaveLoad>();
        // A manager that failed to initialize would not be registered, so setup stops here and the
        // test body does not run.
        ASSERT_EQ(Vessmark::Common::Managers::Resolve<MSaveLoad>(), saveLoad);
        ClearLogged();
    }

    MData* data = nullptr;
    MSaveLoad* saveLoad = nullptr;
};

TEST_F(MSaveLoadTest, WithoutAStoredGridTheStartDataIsUsedAndNotWritten) {
    saveLoad->LoadGridData();
    EXPECT_EQ(data->CellData, (std::vector<CellData>{{2, 1, EWeaponType::melee}}));
    EXPECT_EQ(data->MeleePriceId.Value(), 0);
    EXPECT_EQ(data->RangePriceId.Value(), 0);
    EXPECT_FALSE(Store().HasKey("gridData"));
    EXPECT_EQ(CountLogged(engine::LogType::Log, "<b><color=#b5f719>[LoadGridData:]</color></b> "),
              1);
}

TEST_F(MSaveLoadTest, SavingWritesTheCellsInTheOrderTheyChangedAndLoadingRestoresThem) {
    // The melee counter is written as genPriceId and the range counter as chemPriceId. Using 3 and
    // 1 makes a swap of the two visible in the text.
    data->MeleePriceId = 3;
    data->RangePriceId = 1;
    data->CellData = {{5, 3, EWeaponType::range}, {2, 1, EWeaponType::melee}};
    saveLoad->SaveGridData();
    EXPECT_EQ(
        Store().GetString("gridData"),
        R"({"priceId":0,"genPriceId":3,"chemPriceId":1,"cellData":[{"id":5,"lvl":3,"type":1},{"id":2,"lvl":1,"type":0}]})");
    EXPECT_EQ(CountLogged(engine::LogType::Log, "<b><color=#b5f719>[MSaveLoad]</color></b> SAVE"),
              1);

    // The melee counter and the cells are wiped first, so finding them again proves that they came
    // from the stored text.
    data->MeleePriceId = 0;
    data->CellData.clear();
    saveLoad->LoadGridData();
    EXPECT_EQ(data->MeleePriceId.Value(), 3);
    EXPECT_EQ(data->RangePriceId.Value(), 1);
    EXPECT_EQ(data->CellData,
              (std::vector<CellData>{{5, 3, EWeaponType::range}, {2, 1, EWeaponType::melee}}));
}

TEST_F(MSaveLoadTest, PriceIdIsIgnoredOnLoading) {
    // The 9 is read without complaint but not applied: PriceId stays 0, while genPriceId does
    // reach the melee counter as 1. The empty cell list is valid and does not bring in the start
    // cell.
    Store().SetString("gridData", R"({"priceId":9,"genPriceId":1,"chemPriceId":2,"cellData":[]})");
    saveLoad->LoadGridData();
    EXPECT_EQ(data->MeleePriceId.Value(), 1);
    EXPECT_EQ(data->PriceId.Value(), 0);
    EXPECT_TRUE(data->CellData.empty());
}

struct CorruptGridCase {
    const char* name;
    std::string text;
};

class CorruptGridTest : public MSaveLoadTest,
                        public testing::WithParamInterface<CorruptGridCase> {};

// Whatever the store holds, loading survives, says why, and falls back to the start data.
TEST_P(CorruptGridTest, IsReportedAndTheStartDataIsUsed) {
    Store().SetString("gridData", GetParam().text);
    // A counter of 5 must end as 0, which shows that the fallback replaces the counters as well as
    // the cells.
    data->MeleePriceId = 5;
    saveLoad->LoadGridData();
    EXPECT_EQ(data->CellData, MSaveLoad::GetStartGameData().cellData);
    EXPECT_EQ(data->MeleePriceId.Value(), 0);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "[MSaveLoad] The saved grid cannot be read ("),
              1);
}

// The cases cover broken syntax, wrong types and numbers out of range. For example, 99999999999
// exceeds a 32-bit int, whose maximum is 2147483647, and 1e400 exceeds a double. The names become
// test name suffixes, so they must be unique and hold nothing but letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorruptGridTest,
    testing::Values(
        CorruptGridCase{"Truncated", R"({"priceId":0,"genPriceId":2,"cellData":[{"id":2,"lv)"},
        CorruptGridCase{"NotJson", "gridData"}, CorruptGridCase{"NotAnObject", "[1,2,3]"},
        CorruptGridCase{"Null", "null"},
        CorruptGridCase{"CounterAsText", R"({"genPriceId":"2","cellData":[]})"},
        CorruptGridCase{"CounterAsFraction", R"({"genPriceId":2.5,"cellData":[]})"},
        CorruptGridCase{"CellsAsObject", R"({"cellData":{"id":2}})"},
        CorruptGridCase{"CellAsNumber", R"({"cellData":[3]})"},
        CorruptGridCase{"LevelAsBool", R"({"cellData":[{"id":2,"lvl":true,"type":0}]})"},
        CorruptGridCase{"HugeCounter", R"({"genPriceId":99999999999,"cellData":[]})"},
        CorruptGridCase{"HugeNegativeId", R"({"cellData":[{"id":-3000000000,"lvl":1,"type":0}]})"},
        CorruptGridCase{"HugeUnsigned", R"({"cellData":[{"id":18446744073709551615}]})"},
        CorruptGridCase{"HugeExponent", R"({"chemPriceId":1e400})"},
        CorruptGridCase{"UnknownType", R"({"cellData":[{"id":2,"lvl":1,"type":7}]})"},
        CorruptGridCase{"NegativeType", R"({"cellData":[{"id":2,"lvl":1,"type":-1}]})"},
        CorruptGridCase{"BadUtf8", "{\"cellData\":[],\"x\":\"\xff\xfe\"}"},
        CorruptGridCase{"DeepNesting", std::string(50000, '[') + std::string(50000, ']')}),
    [](const testing::TestParamInfo<CorruptGridCase>& info) { return info.param.name; });

TEST_F(MSaveLoadTest, ACellListedTwiceKeepsItsFirstRecordAndIsReported) {
    // Cell 4 comes first with level 2 and again with level 5. The first stays, the second is
    // dropped, and cell 1 and the counter load normally, so a duplicate does not trigger the
    // fallback to the start data.
    Store().SetString(
        "gridData",
        R"({"genPriceId":1,"cellData":[{"id":4,"lvl":2,"type":0},{"id":1,"lvl":1,"type":1},{"id":4,"lvl":5,"type":1}]})");
    saveLoad->LoadGridData();
    EXPECT_EQ(data->CellData,
              (std::vector<CellData>{{4, 2, EWeaponType::melee}, {1, 1, EWeaponType::range}}));
    EXPECT_EQ(data->MeleePriceId.Value(), 1);
    EXPECT_EQ(CountLogged(engine::LogType::Error,
                          "[MSaveLoad] The saved grid lists cell 4 more than once; the later "
                          "record is dropped"),
              1);
}

}  // namespace
}  // namespace app_test
