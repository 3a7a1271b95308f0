/*
 * Checks how MSaveLoad moves the grid between MData and the single store string "gridData". Saving
 * writes the price counters and cells as JSON; loading reads the text back, repairs or drops what
 * it can, and puts the result into MData. Text that cannot be read as a grid gives way to the
 * start data, while a bad cell record or an out-of-range counter costs only itself. The tests tell
 * these outcomes apart by MData's values and by counting log lines.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "app/data/dropped_records.h"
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
    // Places the managers on a fresh runtime, the configuration first and MSaveLoad last. The
    // assertion stops a test early if the resolved MSaveLoad is not the one held here, and the log
    // is cleared at the end so that the counts cover only what the test itself causes.
    void SetUp() override {
        AddConfig(RegisterAsset<LevelsConfig>("Config/LevelsConfig"));
        data = &AddManager<MData>();
        AddManager<MWorld>();
        AddPoolManager();
        AddManager<Vessmark::Gui::MGui>();
        AddManager<MRateUs>();
        saveLoad = &AddManager<MSaveLoad>();
        ASSERT_EQ(Vessmark::Common::Managers::Resolve<MSaveLoad>(), saveLoad);
        ClearLogged();
    }

    MData* data = nullptr;
    MSaveLoad* saveLoad = nullptr;
};

TEST_F(MSaveLoadTest, WithoutAStoredGridTheStartDataIsUsedAndNotWritten) {
    saveLoad->LoadGridData();
    // The start data is one melee cell with id 2 and level 1, with both price counters at 0.
    EXPECT_EQ(data->CellData, (std::vector<CellData>{{2, 1, EWeaponType::melee}}));
    EXPECT_EQ(data->MeleePriceId.Value(), 0);
    EXPECT_EQ(data->RangePriceId.Value(), 0);
    // Loading alone leaves the store as it was; the key comes into being with the first save.
    EXPECT_FALSE(Store().HasKey("gridData"));
    EXPECT_EQ(CountLogged(engine::LogType::Log, "<b><color=#b5f719>[LoadGridData:]</color></b> "),
              1);
}

TEST_F(MSaveLoadTest, SavingWritesTheCellsInTheOrderTheyChangedAndLoadingRestoresThem) {
    data->MeleePriceId = 3;
    data->RangePriceId = 1;
    data->CellData = {{5, 3, EWeaponType::range}, {2, 1, EWeaponType::melee}};
    saveLoad->SaveGridData();
    // The counters are stored under other names: MeleePriceId 3 appears as genPriceId and
    // RangePriceId 1 as chemPriceId.
    EXPECT_EQ(
        Store().GetString("gridData"),
        R"({"priceId":0,"genPriceId":3,"chemPriceId":1,"cellData":[{"id":5,"lvl":3,"type":1},{"id":2,"lvl":1,"type":0}]})");
    EXPECT_EQ(CountLogged(engine::LogType::Log, "<b><color=#b5f719>[MSaveLoad]</color></b> SAVE"),
              1);

    // Wiped so that the 3 and the two cells found afterwards can only come from the stored text.
    data->MeleePriceId = 0;
    data->CellData.clear();
    saveLoad->LoadGridData();
    EXPECT_EQ(data->MeleePriceId.Value(), 3);
    EXPECT_EQ(data->RangePriceId.Value(), 1);
    EXPECT_EQ(data->CellData,
              (std::vector<CellData>{{5, 3, EWeaponType::range}, {2, 1, EWeaponType::melee}}));
}

TEST_F(MSaveLoadTest, PriceIdIsIgnoredOnLoading) {
    Store().SetString("gridData", R"({"priceId":9,"genPriceId":1,"chemPriceId":2,"cellData":[]})");
    saveLoad->LoadGridData();
    EXPECT_EQ(data->MeleePriceId.Value(), 1);
    EXPECT_EQ(data->PriceId.Value(), 0);
    // An empty cell list is a valid grid, so the start cell is not put in its place.
    EXPECT_TRUE(data->CellData.empty());
}

// One stored text that must be refused as a whole; the name becomes part of the test's name.
struct CorruptGridCase {
    const char* name;
    std::string text;
};

class CorruptGridTest : public MSaveLoadTest,
                        public testing::WithParamInterface<CorruptGridCase> {};

// Whatever the store holds, loading survives, says why, and falls back to the start data.
TEST_P(CorruptGridTest, IsReportedAndTheStartDataIsUsed) {
    Store().SetString("gridData", GetParam().text);
    // A counter other than 0 beforehand shows that the fallback resets the counters too and does
    // not just replace the cells.
    data->MeleePriceId = 5;
    saveLoad->LoadGridData();
    EXPECT_EQ(data->CellData, MSaveLoad::GetStartGameData().cellData);
    EXPECT_EQ(data->MeleePriceId.Value(), 0);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "[MSaveLoad] The saved grid cannot be read ("),
              1);
}

// Bad counters are in this list because, unlike a bad cell record, they make the whole grid
// unreadable. 99999999999 does not fit 32 bits, 1e400 is beyond the range of a double, the bytes
// FF and FE never occur in UTF-8, and the 50000 nested brackets would cost a parser that recurses
// per level as many stack frames. The names hold only letters and digits, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorruptGridTest,
    testing::Values(
        CorruptGridCase{"Truncated", R"({"priceId":0,"genPriceId":2,"cellData":[{"id":2,"lv)"},
        CorruptGridCase{"NotJson", "gridData"}, CorruptGridCase{"NotAnObject", "[1,2,3]"},
        CorruptGridCase{"Null", "null"},
        CorruptGridCase{"CounterAsText", R"({"genPriceId":"2","cellData":[]})"},
        CorruptGridCase{"CounterAsFraction", R"({"genPriceId":2.5,"cellData":[]})"},
        CorruptGridCase{"CellsAsObject", R"({"cellData":{"id":2}})"},
        CorruptGridCase{"HugeCounter", R"({"genPriceId":99999999999,"cellData":[]})"},
        CorruptGridCase{"HugeExponent", R"({"chemPriceId":1e400})"},
        CorruptGridCase{"BadUtf8", "{\"cellData\":[],\"x\":\"\xff\xfe\"}"},
        CorruptGridCase{"DeepNesting", std::string(50000, '[') + std::string(50000, ']')}),
    [](const testing::TestParamInfo<CorruptGridCase>& info) { return info.param.name; });

// Before the fix one bad record threw the whole grid away for the start data.
TEST_F(MSaveLoadTest, ABadRecordIsDroppedAloneAndTheRestIsKept) {
    // The fourth record has nothing but an id that is too large, so the id alone is enough to drop
    // it.
    const char* records[] = {
        "3",
        R"({"id":4,"lvl":true,"type":0})",
        R"({"id":-3000000000,"lvl":1,"type":0})",
        R"({"id":18446744073709551615})",
        R"({"id":4,"lvl":1,"type":7})",
        R"({"id":4,"lvl":1,"type":-1})",
        R"({"id":"4","lvl":1,"type":0})",
    };
    for (const char* record : records) {
        SCOPED_TRACE(record);
        ClearLogged();
        // The good record comes first, which puts the bad one at index 1, the position named in
        // the expected report.
        Store().SetString("gridData",
                          std::string(R"({"genPriceId":2,"cellData":[{"id":1,"lvl":3,"type":1},)") +
                              record + "]}");
        saveLoad->LoadGridData();
        EXPECT_EQ(data->CellData, (std::vector<CellData>{{1, 3, EWeaponType::range}}));
        EXPECT_EQ(data->MeleePriceId.Value(), 2);
        EXPECT_EQ(CountLogged(engine::LogType::Error,
                              "[MSaveLoad] The saved grid has a record that cannot be read "
                              "(cellData[1]"),
                  1);
        // The empty text matches any error line, so this makes sure that the report above is the
        // only one.
        EXPECT_EQ(CountLogged(engine::LogType::Error, ""), 1);
    }
}

// A store holding a huge list of records is reported in a bounded number of lines with the count
// of the rest (bench/prefs_bench.cpp measures how long the restore takes).
TEST_F(MSaveLoadTest, AHundredThousandRecordsAreRestoredWithBoundedReports) {
    std::string text = R"({"genPriceId":1,"cellData":[)";
    // Of the 100000 records, the 33334 whose index divides by 3 get type 9 and are unreadable. The
    // other 66666 repeat the ids 0 to 19, so 20 stay and 66646 are dropped as duplicates: 33334 +
    // 66646 = 99980 in all. As 3 and 20 share no factor, no id is left with unreadable records
    // only; id 0 fails at index 0 and is taken at index 20.
    for (int i = 0; i < 100'000; ++i) {
        text += fmt::format(R"({}{{"id":{},"lvl":1,"type":{}}})", i == 0 ? "" : ",", i % 20,
                            i % 3 == 0 ? 9 : 0);
    }
    text += "]}";
    Store().SetString("gridData", text);
    saveLoad->LoadGridData();
    // A third name no weapon type; of the rest, the first record of each of the 20 cells stays.
    EXPECT_EQ(data->CellData.size(), 20u);
    // The extra line is the summary with the count of the records not reported one by one.
    EXPECT_EQ(CountLogged(engine::LogType::Error, "[MSaveLoad]"),
              static_cast<int>(DroppedRecords::kShownLines) + 1);
    // 99980 dropped less 99970 not shown leaves 10 records that have lines of their own.
    EXPECT_EQ(CountLogged(engine::LogType::Error,
                          "99970 more records of the saved grid were "
                          "dropped (99980 in all)"),
              1);
}

TEST_F(MSaveLoadTest, PriceCountersOutsideTheirRangeAreReportedAndClamped) {
    struct Case {
        // The counter as stored, the value used after loading, and the expected error text, or
        // null where no error may be logged.
        long long stored;
        int used;
        const char* report;
    };
    // The accepted range runs from 0 to 1000000 with the upper bound included: 1000001 is lowered
    // by one and reported, while 1000000 passes silently.
    const Case cases[] = {
        {-4, 0, "The saved melee price counter -4 is negative; 0 is used"},
        {1'000'001, 1'000'000, "The saved melee price counter 1000001 is above 1000000"},
        {2'147'483'647, 1'000'000, "The saved melee price counter 2147483647 is above 1000000"},
        {1'000'000, 1'000'000, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ClearLogged();
        // The text has no cellData, which is no error; chemPriceId 3 must come through untouched
        // whatever happens to the other counter.
        Store().SetString("gridData",
                          fmt::format(R"({{"genPriceId":{},"chemPriceId":3}})", c.stored));
        saveLoad->LoadGridData();
        EXPECT_EQ(data->MeleePriceId.Value(), c.used);
        EXPECT_EQ(data->RangePriceId.Value(), 3);
        // Without an expected text the search is for the empty one, which matches any error, so a
        // count of 0 means that nothing was reported.
        EXPECT_EQ(CountLogged(engine::LogType::Error, c.report != nullptr ? c.report : ""),
                  c.report != nullptr ? 1 : 0);
    }
}

TEST_F(MSaveLoadTest, ACellListedTwiceKeepsItsFirstRecordAndIsReported) {
    Store().SetString(
        "gridData",
        R"({"genPriceId":1,"cellData":[{"id":4,"lvl":2,"type":0},{"id":1,"lvl":1,"type":1},{"id":4,"lvl":5,"type":1}]})");
    saveLoad->LoadGridData();
    // Cell 4 keeps level 2 and melee from its first record; the later one with level 5 and range
    // changes nothing, and cell 1 between them stays in its place.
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
