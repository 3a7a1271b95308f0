/*
 * Pins down the JSON text of the saved grid and what reading accepts: the exact text written, a
 * round trip, and the handling of absent and extra fields.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/data/grid_data_json.h"

namespace app_test {
namespace {

GridData SampleGrid() {
    GridData grid;
    grid.genPriceId = 2;
    grid.chemPriceId = 1;
    // The ids run 5 then 2, so code that sorted the cells would fail both the text and the
    // round-trip checks.
    grid.cellData = {{5, 3, EWeaponType::range}, {2, 1, EWeaponType::melee}};
    return grid;
}

TEST(GridDataJson, IsWrittenCompactInDeclarationOrderWithEnumerationsAsIntegers) {
    EXPECT_EQ(
        WriteGridData(SampleGrid()),
        R"({"priceId":0,"genPriceId":2,"chemPriceId":1,"cellData":[{"id":5,"lvl":3,"type":1},{"id":2,"lvl":1,"type":0}]})");
    EXPECT_EQ(WriteGridData(GridData{}),
              R"({"priceId":0,"genPriceId":0,"chemPriceId":0,"cellData":[]})");
}

TEST(GridDataJson, RoundTripsKeepingTheOrderOfCells) {
    std::string error;
    const auto read = ReadGridData(WriteGridData(SampleGrid()), error);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(*read, SampleGrid());
}

TEST(GridDataJson, MissingFieldsKeepDefaultsAndUnknownOnesAreIgnored) {
    std::string error;
    const auto read = ReadGridData(
        R"({"genPriceId":4,"extra":{"a":[1]},"cellData":[{"id":7,"note":"x"}]})", error);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(read->genPriceId, 4);
    EXPECT_EQ(read->chemPriceId, 0);
    ASSERT_EQ(read->cellData.size(), 1u);
    // The cell gives just an id of 7, so level 0 and melee come from the defaults; its unknown
    // note is skipped without an error.
    EXPECT_EQ(read->cellData[0], (CellData{7, 0, EWeaponType::melee}));
}

}  // namespace
}  // namespace app_test
