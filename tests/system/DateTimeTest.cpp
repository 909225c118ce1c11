/*
 * Checks date arithmetic and conversion against fixed answers. Calendar fields and Unix
 * milliseconds are each built into a value and compared both ways, local times are derived from an
 * explicit bias so that the machine's own time zone plays no part, and additions are started from
 * a moment where nearly every field carries. The last test walks the edges of the range, from the
 * first millisecond of year 1 to the last of year 9999.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "system/DateTime.h"
#include "system/Exception.h"

namespace {

using System::DateTime;
using System::DateTimeKind;
using System::DayOfWeek;

TEST(DateTime, CalendarFieldsAgainstKnownDates) {
    const struct {
        int year, month, day, hour, minute, second, millisecond;
        // Needs 64 bits: the range runs from about -6.2e13 to 2.5e14 milliseconds.
        int64_t unixMilliseconds;
        DayOfWeek dayOfWeek;
        // Counted from 1. The rows for 1900 and 2000 both give 60, but for different dates: 31 +
        // 28 + 1 is 1 March in the common year 1900, and 31 + 29 is 29 February in the leap year
        // 2000.
        int dayOfYear;
    } cases[] = {
        {1970, 1, 1, 0, 0, 0, 0, 0, DayOfWeek::Thursday, 1},
        {2026, 12, 18, 13, 2, 56, 0, 1797598976000, DayOfWeek::Friday, 352},
        {2000, 2, 29, 23, 59, 59, 999, 951868799999, DayOfWeek::Tuesday, 60},
        {1900, 3, 1, 0, 0, 0, 0, -2203891200000, DayOfWeek::Thursday, 60},
        {1, 1, 1, 0, 0, 0, 0, -62135596800000, DayOfWeek::Monday, 1},
        {9999, 12, 31, 23, 59, 59, 999, 253402300799999, DayOfWeek::Friday, 365},
    };
    for (const auto& c : cases) {
        const DateTime built(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond, DateTimeKind::Utc);
        const DateTime fromUnix = DateTime::FromUnixMilliseconds(c.unixMilliseconds);
        EXPECT_EQ(built, fromUnix) << c.year;
        EXPECT_EQ(fromUnix.Kind(), DateTimeKind::Utc);
        EXPECT_EQ(built.ToUnixMilliseconds(), c.unixMilliseconds);
        EXPECT_EQ(fromUnix.Year(), c.year);
        EXPECT_EQ(fromUnix.Month(), c.month);
        EXPECT_EQ(fromUnix.Day(), c.day);
        EXPECT_EQ(fromUnix.Hour(), c.hour);
        EXPECT_EQ(fromUnix.Minute(), c.minute);
        EXPECT_EQ(fromUnix.Second(), c.second);
        EXPECT_EQ(fromUnix.Millisecond(), c.millisecond);
        EXPECT_EQ(fromUnix.DayOfWeek(), c.dayOfWeek) << c.year;
        EXPECT_EQ(fromUnix.DayOfYear(), c.dayOfYear) << c.year;
    }
}

TEST(DateTime, LocalTimeThroughTheBias) {
    // Universal time = local time + bias: a zone eight hours ahead has bias -480.
    const DateTime local = DateTime::LocalFromUnixMilliseconds(0, -480);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.ToString("yyyy-MM-dd HH:mm"), "1970-01-01 08:00");
    // 08:00 local is 480 minutes past midnight, and adding the bias of -480 brings it back to 0.
    EXPECT_EQ(local.ToUnixMilliseconds(-480), 0);
    EXPECT_EQ(local.ToUniversalTime(-480), DateTime::FromUnixMilliseconds(0));
    // A value that is already local comes back unchanged, whatever bias is passed.
    EXPECT_EQ(local.ToLocalTime(60), local);
    // Going to local time subtracts the bias: midnight less 300 minutes is 19:00 on the day
    // before.
    const DateTime west = DateTime::FromUnixMilliseconds(0).ToLocalTime(300);
    EXPECT_EQ(west.ToString("yyyy-MM-dd HH:mm"), "1969-12-31 19:00");
}

TEST(DateTime, Arithmetic) {
    // The last half second of a 31-day month in a leap year, so that a small step carries through
    // every field up to the month.
    const DateTime start(2024, 1, 31, 23, 59, 59, 500);
    EXPECT_EQ(start.AddSeconds(0.5).ToString("yyyy-MM-dd HH:mm:ss.fff"), "2024-02-01 00:00:00.000");
    // Fractions of a millisecond are rounded to the nearest whole one: 0.4 adds nothing and 0.6
    // adds one.
    EXPECT_EQ(start.AddMilliseconds(0.4).Millisecond(), 500);
    EXPECT_EQ(start.AddMilliseconds(0.6).Millisecond(), 501);
    EXPECT_EQ(start.AddSeconds(-60).Minute(), 58);
    EXPECT_EQ(start.AddMinutes(1.5).ToString("HH:mm:ss"), "00:01:29");
    EXPECT_EQ(start.AddHours(-24).Day(), 30);
    EXPECT_EQ(start.AddDays(366).ToString("yyyy-MM-dd"), "2025-01-31");
    // When the target month is shorter, the day is cut to its last day: 31 January becomes 29
    // February in 2024, and 28 February when 13 months lead to 2025.
    EXPECT_EQ(start.AddMonths(1).ToString("yyyy-MM-dd HH:mm"), "2024-02-29 23:59");
    EXPECT_EQ(start.AddMonths(13).ToString("yyyy-MM-dd"), "2025-02-28");
    EXPECT_EQ(start.AddMonths(-2).ToString("yyyy-MM-dd"), "2023-11-30");
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1).ToString("yyyy-MM-dd"), "2025-02-28");
    EXPECT_EQ(start.Date().ToString("yyyy-MM-dd HH:mm:ss"), "2024-01-31 00:00:00");
    EXPECT_LT(start, start.AddTicks(1));
}

TEST(DateTime, OutOfRangeIsRefused) {
    EXPECT_THROW(DateTime(2023, 2, 29), System::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(0, 1, 1), System::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2023, 13, 1), System::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2023, 1, 1, 24), System::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2023, 1, 1, 0, 60), System::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2023, 1, 1, 0, 0, 0, 1000), System::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(int64_t{-1}), System::ArgumentOutOfRangeException);
    // One millisecond before the first representable moment; the next line is one past the last.
    // Both neighbours inside the range are accepted in the calendar table.
    EXPECT_THROW(DateTime::FromUnixMilliseconds(-62135596800001), System::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::FromUnixMilliseconds(253402300800000), System::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(9999, 12, 31).AddDays(1), System::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(1, 1, 1).AddSeconds(-1), System::ArgumentOutOfRangeException);
    // NaN compares false with everything, so a range check has to be written in a way that still
    // rejects it.
    EXPECT_THROW(DateTime(2000, 1, 1).AddSeconds(std::nan("")), System::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2000, 1, 1).AddSeconds(1e300), System::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(9999, 1, 1).AddMonths(12), System::ArgumentOutOfRangeException);
    // The Unix time itself is the valid minimum; subtracting the bias of 60 minutes is what leads
    // out of the range.
    EXPECT_THROW(DateTime::LocalFromUnixMilliseconds(-62135596800000, 60), System::ArgumentOutOfRangeException);
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
    EXPECT_THROW(DateTime::DaysInMonth(2000, 0), System::ArgumentOutOfRangeException);
}

}  // namespace
