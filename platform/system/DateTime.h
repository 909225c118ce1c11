#pragma once
// System::DateTime: a date and time of day as 100-nanosecond ticks since 0001-01-01 00:00:00
// (proleptic Gregorian calendar), with a kind that says whether it is universal or local time.
// Years run from 1 to 9999; anything that would leave that range throws
// System::ArgumentOutOfRangeException.
//
// The local time zone is not known here: conversions take the time-zone bias in minutes, with
// universal time = local time + bias (the engine's clock service supplies the bias), e.g.
//     DateTime::LocalFromUnixMilliseconds(clock.UtcNowMilliseconds(), clock.TimeZoneBiasMinutes())
//
// ToString(format) renders the invariant culture's date formats: the standard ones
// d D f F g G m M s t T u y Y ("G" is "MM/dd/yyyy HH:mm:ss") and custom patterns of
// yyyy yy y MMMM MMM MM M dddd ddd dd d HH H hh h mm m ss s f..fffffff F..FFFFFFF tt t K,
// with ':' and '/' as themselves, quotes and '\' for literal text, and '%' before a lone letter.

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace System {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01

    // 0001-01-01 00:00:00, unspecified kind.
    constexpr DateTime() = default;
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    // Milliseconds since 1970-01-01 00:00:00 UTC, as a universal time.
    static DateTime FromUnixMilliseconds(int64_t milliseconds);
    // The same instant as local time.
    static DateTime LocalFromUnixMilliseconds(int64_t milliseconds, int32_t biasMinutes);
    // Milliseconds since 1970 UTC. A local time is first made universal with the bias; an
    // unspecified one counts as universal.
    int64_t ToUnixMilliseconds(int32_t biasMinutes = 0) const;

    // A universal (or unspecified) time as local time; a local time stays as it is.
    DateTime ToLocalTime(int32_t biasMinutes) const;
    // A local (or unspecified) time as universal time; a universal time stays as it is.
    DateTime ToUniversalTime(int32_t biasMinutes) const;

    int64_t Ticks() const { return m_ticks; }
    DateTimeKind Kind() const { return m_kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(m_ticks / TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(m_ticks / TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(m_ticks / TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(m_ticks / TicksPerMillisecond % 1000); }
    System::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    // Midnight of the same day, same kind.
    DateTime Date() const { return DateTime(m_ticks - m_ticks % TicksPerDay, m_kind); }

    DateTime AddTicks(int64_t ticks) const;
    // Fractions are rounded to the nearest millisecond.
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // The day is clipped to the length of the month reached (Jan 31 + 1 month = Feb 28 or 29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // "G": "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const { return ToString("G"); }
    // Throws System::FormatException for a bad format.
    std::string ToString(std::string_view format) const;

    // Instants compare by ticks alone, whatever their kinds, as the platform does.
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.m_ticks == b.m_ticks; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return a.m_ticks <=> b.m_ticks; }

private:
    void Civil(int& year, int& month, int& day) const;
    DateTime AddScaled(double value, int64_t millisecondsPerUnit) const;

    int64_t m_ticks = 0;
    DateTimeKind m_kind = DateTimeKind::Unspecified;
};

}  // namespace System
