#include "common/misc/invariant_number.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tests/support/grouping_locale.h"

namespace {

TEST(InvariantNumberTest, FormatDecimalPadsTrimsAndCarries) {
    struct Case {
        float value;
        int minDecimals, maxDecimals;
        const char* text;
    };
    // Ties round away from zero: 0.125 is exact in binary and becomes 0.13, and -7.25 becomes
    // -7.3. A carry may add a digit, as in 9.996 to 10.00, and a negative value that rounds to
    // zero loses its sign.
    const Case cases[] = {
        {9.996f, 2, 2, "10.00"},
        {0.5f, 0, 0, "1"},
        {-0.5f, 0, 0, "-1"},
        {1234567.0f, 0, 2, "1234567"},
        {1e-10f, 0, 3, "0"},
        {-1e-10f, 0, 3, "0"},
        {3.0f, 1, 3, "3.0"},
        {0.125f, 0, 2, "0.13"},
        {1e20f, 0, 0, "100000000000000000000"},
        {0.0012345f, 0, 6, "0.001235"},
        {-7.25f, 0, 1, "-7.3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(common::FormatDecimal(c.value, c.minDecimals, c.maxDecimals), c.text) << c.value;
    }
    EXPECT_EQ(common::FormatDecimal(std::numeric_limits<float>::infinity(), 0, 0), "Infinity");
    EXPECT_EQ(common::FormatDecimal(-std::numeric_limits<float>::infinity(), 0, 0), "-Infinity");
    EXPECT_EQ(common::FormatDecimal(std::numeric_limits<float>::quiet_NaN(), 0, 0), "NaN");
    // A minimum of decimals above the maximum is refused, not swapped.
    EXPECT_THROW(common::FormatDecimal(1.0f, 2, 1), std::invalid_argument);
}

TEST(InvariantNumberTest, FormatRoundedHalfEvenWritesPlainDigitsWhateverTheLocale) {
    const testing_support::GroupingGlobalLocale grouping;
    std::ostringstream stream;
    stream << 1234567;
    ASSERT_EQ(stream.str(), "1,234,567") << "the grouping locale is not in force";
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.5, "0"},
        {1.5, "2"},
        {2.5, "2"},
        {3.5, "4"},
        {2.4999, "2"},
        {-2.5, "-2"},
        {-3.5, "-4"},
        {-0.4, "0"},
        {-0.5, "0"},
        {-0.0, "0"},
        {1234567.5, "1234568"},
        {9999.5, "10000"},
        {1e20, "100000000000000000000"},
        {12.5, "12"},
        {13.5, "14"},
        {0.49, "0"},
        {1e9, "1000000000"},
        {35.0f, "35"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(common::FormatRoundedHalfEven(c.value), c.text) << c.value;
    }
    EXPECT_EQ(common::FormatRoundedHalfEven(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(common::FormatRoundedHalfEven(std::numeric_limits<double>::quiet_NaN()), "NaN");
}

TEST(InvariantNumberTest, ParseIntKeepsTheWholeRange) {
    // Outer spaces and one leading plus are accepted, but a space between sign and digits is not.
    EXPECT_EQ(common::ParseInt(" -2147483648 "), std::numeric_limits<int>::min());
    EXPECT_EQ(common::ParseInt("+2147483647"), std::numeric_limits<int>::max());
    EXPECT_THROW(common::ParseInt("2147483648"), std::out_of_range);
    for (const char* text : {"", "1.5", "1e3", "0x10", "+-3", "- 3"}) {
        EXPECT_THROW(common::ParseInt(text), std::invalid_argument) << text;
    }
}

TEST(InvariantNumberTest, ParseDoubleReadsExponentsAndSpecialValues) {
    EXPECT_DOUBLE_EQ(common::ParseDouble("1.5E3"), 1500.0);
    EXPECT_DOUBLE_EQ(common::ParseDouble("\t-0.25\n"), -0.25);
    EXPECT_EQ(common::ParseDouble("Infinity"), std::numeric_limits<double>::infinity());
    EXPECT_THROW(common::ParseDouble("1,5"), std::invalid_argument);
}

}  // namespace
