/*
 * Checks WriteGridData and ReadGridData against exact JSON text and against each other. Reading
 * has three results that the tests look at: the optional grid, an error text that explains a
 * missing grid, and a list of reasons for single cell records left out. A bad record therefore
 * still gives a grid, with its reason in the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/grid_data_json.h"

namespace app_test {
namespace {

GridData SampleGrid() {
    GridData grid;
    grid.genPriceId = 2;
    grid.chemPriceId = 1;
    // Cell 5 stands before cell 2, so a writer or reader that sorted by id would fail the
    // comparisons.
    grid.cellData = {{5, 3, EWeaponType::range}, {2, 1, EWeaponType::melee}};
    return grid;
}

TEST(GridDataJson, IsWrittenCompactInDeclarationOrderWithEnumerationsAsIntegers) {
    EXPECT_EQ(
        WriteGridData(SampleGrid()),
        R"({"priceId":0,"genPriceId":2,"chemPriceId":1,"cellData":[{"id":5,"lvl":3,"type":1},{"id":2,"lvl":1,"type":0}]})");
    // A default grid still writes its fields, with cellData as [] rather than left out.
    EXPECT_EQ(WriteGridData(GridData{}),
              R"({"priceId":0,"genPriceId":0,"chemPriceId":0,"cellData":[]})");
}

TEST(GridDataJson, RoundTripsKeepingTheOrderOfCells) {
    std::string error;
    std::vector<std::string> dropped;
    const auto read = ReadGridData(WriteGridData(SampleGrid()), error, dropped);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(*read, SampleGrid());
}

TEST(GridDataJson, MissingFieldsKeepDefaultsAndUnknownOnesAreIgnored) {
    std::string error;
    std::vector<std::string> dropped;
    const auto read = ReadGridData(
        R"({"genPriceId":4,"extra":{"a":[1]},"cellData":[{"id":7,"note":"x"}]})", error, dropped);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(read->genPriceId, 4);
    EXPECT_EQ(read->chemPriceId, 0);
    ASSERT_EQ(read->cellData.size(), 1u);
    // The record gives only an id that the reader knows: lvl and type keep 0 and melee, and the
    // unknown note is no reason to drop it.
    EXPECT_EQ(read->cellData[0], (CellData{7, 0, EWeaponType::melee}));
    EXPECT_TRUE(dropped.empty());
}

// A record that cannot be read goes alone, with its reason; its neighbours stay.
TEST(GridDataJson, ABadRecordIsLeftOutAloneWithItsReason) {
    struct Case {
        const char* record;
        const char* reason;
    };
    // The two large ids lie on either side of the 32-bit range: -3000000000 is below -2147483648,
    // and 18446744073709551615 is 2^64 - 1, which does not even fit a signed 64-bit integer.
    const Case cases[] = {
        {"3", "cellData[1] is not an object"},
        {R"({"id":"4","lvl":1,"type":0})", "cellData[1]: \"id\" is not an integer"},
        {R"({"id":4,"lvl":true,"type":0})", "cellData[1]: \"lvl\" is not an integer"},
        {R"({"id":4,"lvl":1.5,"type":0})", "cellData[1]: \"lvl\" is not an integer"},
        {R"({"id":-3000000000,"lvl":1,"type":0})", "cellData[1]: \"id\" does not fit 32 bits"},
        {R"({"id":18446744073709551615,"lvl":1})", "cellData[1]: \"id\" does not fit 32 bits"},
        {R"({"id":4,"lvl":1,"type":7})", "cellData[1]: \"type\" 7 names no weapon type"},
        {R"({"id":4,"lvl":1,"type":-1})", "cellData[1]: \"type\" -1 names no weapon type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        std::string error;
        std::vector<std::string> dropped;
        // The bad record sits at index 1 between two good ones, so the index in the reason is
        // checked and the record after it shows that reading went on.
        const auto read =
            ReadGridData(std::string(R"({"genPriceId":3,"cellData":[{"id":2,"lvl":1,"type":0},)") +
                             c.record + R"(,{"id":5,"lvl":2,"type":1}]})",
                         error, dropped);
        ASSERT_TRUE(read.has_value()) << error;
        EXPECT_EQ(read->genPriceId, 3);
        EXPECT_EQ(read->cellData,
                  (std::vector<CellData>{{2, 1, EWeaponType::melee}, {5, 2, EWeaponType::range}}));
        EXPECT_EQ(dropped, std::vector<std::string>{c.reason});
    }
}

}  // namespace
}  // namespace app_test
