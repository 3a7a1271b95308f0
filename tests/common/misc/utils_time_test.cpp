/*
 * Checks the clock reading in seconds since year one and the conversions between Unix milliseconds
 * and dates. The fixture's wall clock is set by hand and TimeZoneScope fixes the zone, so results
 * do not depend on the machine.
 */
#include "common/misc/utils_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

#include "tests/support/runtime_fixture.h"

namespace {

using namespace std::chrono;
using Time = Tarnwick::Common::Misc::Utils::Time;

// Puts the process in a fixed time zone for one test.
class TimeZoneScope {
public:
    // The old value is copied into a string before setenv, which may invalidate the pointer from
    // getenv. tzset makes the C library read the variable again.
    explicit TimeZoneScope(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            previous_ = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    // Restores the variable or removes it, so that a zone which was not set does not come back as
    // an empty one.
    ~TimeZoneScope() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Empty when TZ was not set at construction.
    std::optional<std::string> previous_;
};

class UtilsTimeTest : public testing_support::RuntimeFixture {};

// The 737424 days from 0001-01-01 to 2020-01-01, times 86400 seconds.
constexpr double kSecondsFromYearOneTo2020 = 63713433600.0;

TEST_F(UtilsTimeTest, SecondsNowCountsLocalTimeFromTheStartOfYearOne) {
    WallClock().Set(sys_days(year(2020) / January / 1) + milliseconds(250));
    {
        TimeZoneScope utc("UTC0");
        EXPECT_DOUBLE_EQ(Time::SecondsNow(), kSecondsFromYearOneTo2020 + 0.25);
    }
    {
        // Three hours east of UTC, written the POSIX way.
        TimeZoneScope east("XST-3");
        EXPECT_DOUBLE_EQ(Time::SecondsNow(), kSecondsFromYearOneTo2020 + 3 * 3600 + 0.25);
    }
}

TEST_F(UtilsTimeTest, UnixTimestampsAreMillisecondsAfter1970) {
    struct Case {
        const char* text;
        std::int64_t milliseconds;
    };
    // Fractions round to the nearest millisecond and halves go away from zero: 123.5 ends in 124,
    // and -2.5 gives -3.
    const Case cases[] = {
        {"0", 0},
        {"1577836800000", 1577836800000},
        {"1500000000123.4", 1500000000123},
        {"1500000000123.5", 1500000000124},
        {" -2.5 ", -3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Time::UnixTimestampToDateTime(c.text).time_since_epoch().count(), c.milliseconds)
            << c.text;
    }
}

TEST_F(UtilsTimeTest, UnixTimestampsOutsideTheCalendarOrNotNumbersAreRefused) {
    EXPECT_THROW(Time::UnixTimestampToDateTime("soon"), std::invalid_argument);
    EXPECT_THROW(Time::UnixTimestampToDateTime(""), std::invalid_argument);
    EXPECT_THROW(Time::UnixTimestampToDateTime("1e300"), std::out_of_range);
    // The first instant of year one is -62135596800000, so one millisecond earlier is refused and
    // the bound itself is accepted.
    EXPECT_THROW(Time::UnixTimestampToDateTime("-62135596800001"), std::out_of_range);
    EXPECT_NO_THROW(Time::UnixTimestampToDateTime("-62135596800000"));
}

TEST_F(UtilsTimeTest, ConvertingToATimestampRoundsDownToWholeMilliseconds) {
    EXPECT_DOUBLE_EQ(Time::ConvertDateTimeToUnixTimestamp(sys_days(year(2020) / January / 1)),
                     1577836800000.0);
    EXPECT_DOUBLE_EQ(Time::ConvertDateTimeToUnixTimestamp(
                         sys_time<nanoseconds>(nanoseconds(1'500'000'000'123'999'999))),
                     1500000000123.0);
    // -500 microseconds are -0.5 ms. Rounding down gives -1, where truncation would give 0.
    EXPECT_DOUBLE_EQ(
        Time::ConvertDateTimeToUnixTimestamp(sys_time<microseconds>(microseconds(-500))), -1.0);
    const Time::DateTime date = Time::UnixTimestampToDateTime("1234567890123");
    EXPECT_DOUBLE_EQ(Time::ConvertDateTimeToUnixTimestamp(date), 1234567890123.0);
}

}  // namespace
