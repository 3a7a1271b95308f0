/*
 * Checks the search for Russian letters in UTF-8 bytes and the random string generator. The first
 * needs no engine; the second runs on the runtime fixture.
 */
#include "common/misc/utils_string.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/runtime_fixture.h"

namespace {

using String = Tarnwick::Common::Misc::Utils::String;

TEST(UtilsStringTest, FindsRussianLettersInUtf8Text) {
    struct Case {
        const char* text;
        bool cyrillic;
        const char* what;
    };
    // The letters А to я occupy the byte pairs D0 90 to D1 8F. U+0400 is D0 80 and shares the lead
    // byte, so both bytes must be looked at. Broken sequences count as no match.
    const Case cases[] = {
        {"", false, "empty text"},
        {"Hello, world", false, "Latin letters"},
        {"Привет", true, "a Russian word"},
        {"score: 10 очков", true, "a Russian word among others"},
        {"\xD0\x90", true, "А, the first letter"},
        {"\xD1\x8F", true, "я, the last letter of the range"},
        {"Ё", true, "Ё, outside the range"},
        {"ё", true, "ё, outside the range"},
        {"Ω", false, "Greek, also two bytes"},
        {"Ѐ", false, "U+0400, just before the letters"},
        {"日本", false, "three-byte letters"},
        {"\xD0", false, "a truncated sequence"},
        {"\xD0\x41", false, "a lead byte without its continuation"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(String::DoesContainCyrillicSymbols(c.text), c.cyrillic) << c.what;
    }
}

using UtilsRandomStringTest = testing_support::RuntimeFixture;

TEST_F(UtilsRandomStringTest, DrawsLettersAndDigitsAndDiffersBetweenCalls) {
    EXPECT_EQ(String::RandomString(0), "");
    const std::string first = String::RandomString(24);
    const std::string second = String::RandomString(24);
    ASSERT_EQ(first.size(), 24u);
    EXPECT_EQ(first.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos);
    // With 36 symbols in each of 24 places, two equal strings by chance are practically
    // impossible, so equality would mean that the generator restarts at each call.
    EXPECT_NE(first, second);
    EXPECT_THROW(String::RandomString(-1), std::invalid_argument);
}

}  // namespace
