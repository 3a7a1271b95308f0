/*
 * Checks indexing, size and random picks on a two-dimensional array. Cells hold values that encode
 * their own indices, so one number shows whether the dimensions were swapped.
 */
#include "common/extensions/two_dimensional_array_extension.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/common/extensions/engine_draws.h"
#include "tests/support/runtime_fixture.h"

namespace {

using Tarnwick::Common::Int2;
using Vessmark::Common::Extensions::TwoDimensionalArrayExtension;

class TwoDimensionalArrayExtensionTest : public testing_support::RuntimeFixture {};

common::Array2D<int> Numbered(int length0, int length1) {
    common::Array2D<int> array(length0, length1);
    for (int i = 0; i < length0; ++i) {
        for (int j = 0; j < length1; ++j) {
            // Cell (2, 1) holds 21, which stays unambiguous while the second index is below 10.
            array.At(i, j) = i * 10 + j;
        }
    }
    return array;
}

TEST_F(TwoDimensionalArrayExtensionTest, GetAndSizeIndexTheFirstDimensionWithX) {
    common::Array2D<int> array = Numbered(3, 2);
    EXPECT_EQ(TwoDimensionalArrayExtension::GetSize(array), Int2(3, 2));
    EXPECT_EQ(TwoDimensionalArrayExtension::Get(array, Int2(2, 1)), 21);
    // Get returns a reference, so assigning to it changes the array.
    TwoDimensionalArrayExtension::Get(array, Int2(0, 1)) = 99;
    EXPECT_EQ(array.At(0, 1), 99);
    // In a 3 × 2 array the second index 2 is out of range. Swapped, (2, 1) would be valid and no
    // exception would come.
    EXPECT_THROW(TwoDimensionalArrayExtension::Get(array, Int2(1, 2)), std::out_of_range);
}

TEST_F(TwoDimensionalArrayExtensionTest, RandomElementDrawsTheFirstIndexThenTheSecond) {
    const common::Array2D<int> array = Numbered(3, 4);
    int picked = -1;
    EXPECT_TRUE(common_test::DrawsLike(
        Rt().Rand(), [&] { picked = TwoDimensionalArrayExtension::GetRandomElement(array); },
        [&] {
            // The upper bounds are exclusive, and the order matters: drawing the second index
            // first would give a different element for the same seed.
            const int a = Rt().Rand().Range(0, 3);
            const int b = Rt().Rand().Range(0, 4);
            EXPECT_EQ(picked, a * 10 + b);
        }));
}

TEST_F(TwoDimensionalArrayExtensionTest, RandomElementOfAnEmptyArrayLogsAndThrows) {
    // One zero dimension is enough to make the array empty; each case logs once, hence two errors.
    for (const auto& empty : {common::Array2D<int>(0, 3), common::Array2D<int>(3, 0)}) {
        EXPECT_THROW(TwoDimensionalArrayExtension::GetRandomElement(empty), std::out_of_range);
    }
    EXPECT_EQ(
        CountLogged(engine::LogType::Error, "Couldn't get random element. Source array is empty."),
        2);
}

}  // namespace
