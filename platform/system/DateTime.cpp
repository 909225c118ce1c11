/*
 * Keeps a date as one tick count and derives everything else from it. Building a date checks the
 * calendar fields, turns them into a day number and adds the time of day; reading one runs the day
 * number back through the inverse conversion. The Add methods and the zone conversions compute new
 * ticks and return a new DateTime, so range checks guard each result. ToString expands a standard
 * letter into a custom pattern and then renders that pattern run by run.
 */
#include "system/DateTime.h"

#include <array>
#include <cmath>

#include "system/Exception.h"

namespace System {
namespace {

// 719162 days, the distance between this class's day 0 (0001-01-01) and the day 0 of the two
// civil-date functions below (1970-01-01).
constexpr int64_t kDaysTo1970 = DateTime::UnixEpochTicks / DateTime::TicksPerDay;
constexpr int64_t kUnixEpochMilliseconds = DateTime::UnixEpochTicks / DateTime::TicksPerMillisecond;
constexpr int64_t kMaxMilliseconds = DateTime::MaxTicks / DateTime::TicksPerMillisecond;

constexpr std::array<const char*, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                     "May",       "June",     "July",     "August",
                                                     "September", "October",  "November", "December"};
constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // January and February count as months of the previous year, so the year starts in March and a
    // leap day falls at its very end.
    y -= m <= 2;
    // Splits off 400-year eras, after which the calendar repeats; the -399 makes the division
    // round down for negative years.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: April
    // gives 155 / 5 = 31, May 308 / 5 = 61.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
    // 1970-01-01 the sum is 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, working through the same March-based years. Day 0 becomes 719468,
// era 4, day of era 135080, year of era 369 and day of year 306, which ends as 1970-01-01.
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out of the day of era before dividing by 365; without these corrections
    // the last days of a year would slip into the next one.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the year before, so they get their calendar year back
    // here.
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Expects a date that is already checked; the result is midnight of that day.
int64_t DateToTicks(int year, int month, int day) {
    return (DaysFromCivil(year, month, day) + kDaysTo1970) * DateTime::TicksPerDay;
}

// Both bounds are inclusive.
void CheckRange(int value, int low, int high, const char* what) {
    if (value < low || value > high) {
        throw ArgumentOutOfRangeException(std::string(what) + " " + std::to_string(value) + " is out of range " +
                                          std::to_string(low) + " to " + std::to_string(high));
    }
}

// The width is a minimum: 7 at width 2 gives "07", while 2024 at width 3 stays "2024".
void AppendPadded(std::string& out, int64_t value, int width) {
    const std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
    out += digits;
}

[[noreturn]] void BadFormat(std::string_view format, const std::string& why) {
    throw FormatException("invalid date format '" + std::string(format) + "': " + why);
}

// The invariant culture's standard patterns; null for a letter that names none.
const char* StandardPattern(char letter) {
    switch (letter) {
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 'f':
            return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 'm':
        case 'M':
            return "MMMM dd";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        // The 'Z' is quoted literal text: the stored fields are printed unconverted, whatever the
        // kind.
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'y':
        case 'Y':
            return "yyyy MMMM";
        default:
            return nullptr;
    }
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : m_ticks(ticks), m_kind(kind) {
    if (ticks < 0 || ticks > MaxTicks) {
        throw ArgumentOutOfRangeException("ticks " + std::to_string(ticks) +
                                          " are outside the range of a date (years 1 to 9999)");
    }
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : m_kind(kind) {
    CheckRange(year, 1, 9999, "year");
    CheckRange(month, 1, 12, "month");
    // Must follow the year and month checks, since the length of the month depends on both.
    CheckRange(day, 1, DaysInMonth(year, month), "day");
    CheckRange(hour, 0, 23, "hour");
    CheckRange(minute, 0, 59, "minute");
    CheckRange(second, 0, 59, "second");
    CheckRange(millisecond, 0, 999, "millisecond");
    m_ticks = DateToTicks(year, month, day) + hour * TicksPerHour + minute * TicksPerMinute + second * TicksPerSecond +
              millisecond * TicksPerMillisecond;
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
    // The bounds are tested before the multiplication below, which could otherwise overflow. They
    // run from -62135596800000 to 253402300799999 ms.
    if (milliseconds < -kUnixEpochMilliseconds || milliseconds > kMaxMilliseconds - kUnixEpochMilliseconds) {
        throw ArgumentOutOfRangeException("unix time " + std::to_string(milliseconds) +
                                          " ms is outside the range of a date (years 1 to 9999)");
    }
    return DateTime((milliseconds + kUnixEpochMilliseconds) * TicksPerMillisecond, DateTimeKind::Utc);
}

DateTime DateTime::LocalFromUnixMilliseconds(int64_t milliseconds, int32_t biasMinutes) {
    return FromUnixMilliseconds(milliseconds).ToLocalTime(biasMinutes);
}

int64_t DateTime::ToUnixMilliseconds(int32_t biasMinutes) const {
    // Only a local time is shifted. ToUniversalTime would shift an unspecified one too, so it is
    // not called for that kind.
    const DateTime utc = m_kind == DateTimeKind::Local ? ToUniversalTime(biasMinutes) : *this;
    // Ticks are never negative, so the division drops the part below a millisecond towards the
    // earlier time, before 1970 as well.
    return utc.m_ticks / TicksPerMillisecond - kUnixEpochMilliseconds;
}

DateTime DateTime::ToLocalTime(int32_t biasMinutes) const {
    if (m_kind == DateTimeKind::Local) return *this;
    // Local time is universal time minus the bias: with a bias of 300, 12:00 becomes 07:00. A
    // result outside the years 1 to 9999 throws in AddTicks.
    return DateTime(AddTicks(-int64_t{biasMinutes} * TicksPerMinute).m_ticks, DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime(int32_t biasMinutes) const {
    if (m_kind == DateTimeKind::Utc) return *this;
    return DateTime(AddTicks(int64_t{biasMinutes} * TicksPerMinute).m_ticks, DateTimeKind::Utc);
}

// Year, Month and Day each repeat this whole conversion; code that needs all three fields calls it
// once instead.
void DateTime::Civil(int& year, int& month, int& day) const {
    CivilFromDays(m_ticks / TicksPerDay - kDaysTo1970, year, month, day);
}

int DateTime::Year() const {
    int year, month, day;
    Civil(year, month, day);
    return year;
}

int DateTime::Month() const {
    int year, month, day;
    Civil(year, month, day);
    return month;
}

int DateTime::Day() const {
    int year, month, day;
    Civil(year, month, day);
    return day;
}

// Day 0 gives 1, Monday; 1970-01-01 is day 719162 and gives 719163 % 7 = 4, Thursday.
System::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<System::DayOfWeek>((m_ticks / TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const { return static_cast<int>((m_ticks - DateToTicks(Year(), 1, 1)) / TicksPerDay) + 1; }

DateTime DateTime::AddTicks(int64_t ticks) const {
    // The upper bound is tested by subtracting from MaxTicks, because m_ticks + ticks itself could
    // overflow.
    if ((ticks > 0 && m_ticks > MaxTicks - ticks) || (ticks < 0 && m_ticks < -ticks)) {
        throw ArgumentOutOfRangeException("adding " + std::to_string(ticks) +
                                          " ticks leaves the range of a date (years 1 to 9999)");
    }
    return DateTime(m_ticks + ticks, m_kind);
}

DateTime DateTime::AddScaled(double value, int64_t millisecondsPerUnit) const {
    const double milliseconds = value * static_cast<double>(millisecondsPerUnit);
    // Refuses NaN, infinities and huge values before llround, which has no usable result for them.
    // What passes still fits in 64 bits once multiplied into ticks.
    if (!std::isfinite(milliseconds) || std::fabs(milliseconds) > static_cast<double>(kMaxMilliseconds)) {
        throw ArgumentOutOfRangeException("the added value leaves the range of a date (years 1 to 9999)");
    }
    // Rounding happens in milliseconds, half away from zero: 1.5 seconds adds 1500 ms, while
    // 0.0004 seconds adds nothing.
    return AddTicks(std::llround(milliseconds) * TicksPerMillisecond);
}

DateTime DateTime::AddMilliseconds(double value) const { return AddScaled(value, 1); }
DateTime DateTime::AddSeconds(double value) const { return AddScaled(value, 1000); }
DateTime DateTime::AddMinutes(double value) const { return AddScaled(value, 60'000); }
DateTime DateTime::AddHours(double value) const { return AddScaled(value, 3'600'000); }
DateTime DateTime::AddDays(double value) const { return AddScaled(value, 86'400'000); }

DateTime DateTime::AddMonths(int months) const {
    // Wider than the whole range of years, so no reachable date is refused here, and the int
    // arithmetic below cannot overflow.
    if (months < -120000 || months > 120000) {
        throw ArgumentOutOfRangeException("months " + std::to_string(months) + " is out of range -120000 to 120000");
    }
    int year, month, day;
    Civil(year, month, day);
    // Months counted from January of the current year; it may be negative or pass 11.
    const int index = month - 1 + months;
    // Integer division rounds towards zero, so a negative index needs the -11 to round down.
    // January minus one month has index -1: (-1 - 11) / 12 is one year back, and the month below
    // becomes 11 + 1 = 12, December.
    const int newYear = year + (index >= 0 ? index / 12 : (index - 11) / 12);
    const int newMonth = (index % 12 + 12) % 12 + 1;
    if (newYear < 1 || newYear > 9999) {
        throw ArgumentOutOfRangeException("adding " + std::to_string(months) +
                                          " months leaves the range of a date (years 1 to 9999)");
    }
    const int newDay = std::min(day, DaysInMonth(newYear, newMonth));
    // The remainder carries the time of day over unchanged, down to the tick.
    return DateTime(DateToTicks(newYear, newMonth, newDay) + m_ticks % TicksPerDay, m_kind);
}

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
    CheckRange(month, 1, 12, "month");
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::string DateTime::ToString(std::string_view format) const {
    if (format.empty()) format = "G";
    // A single letter is always a standard format, so "d" is the short date; the day number alone
    // needs "%d".
    if (format.size() == 1) {
        const char* pattern = StandardPattern(format[0]);
        if (pattern == nullptr) BadFormat(format, "'" + std::string(format) + "' is not a standard date format");
        format = pattern;
    }
    int year, month, day;
    Civil(year, month, day);
    const int hour = Hour();
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        const char ch = format[i];
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == ch) ++run;
        const int count = static_cast<int>(run);
        switch (ch) {
            case 'y':
                // One or two letters print the last two digits: 2005 gives "5" for "y" and "05"
                // for "yy". Longer runs print the full year, padded to their length.
                if (count <= 2) {
                    AppendPadded(out, year % 100, count);
                } else {
                    AppendPadded(out, year, count);
                }
                break;
            case 'M':
                if (count <= 2) {
                    AppendPadded(out, month, count);
                } else {
                    const std::string name = kMonthNames[month - 1];
                    out += count == 3 ? name.substr(0, 3) : name;
                }
                break;
            case 'd':
                if (count <= 2) {
                    AppendPadded(out, day, count);
                } else {
                    const std::string name = kDayNames[static_cast<int>(DayOfWeek())];
                    out += count == 3 ? name.substr(0, 3) : name;
                }
                break;
            case 'H':
                // Longer runs still print at most two digits' worth of padding, but the whole run
                // is consumed.
                AppendPadded(out, hour, std::min(count, 2));
                break;
            case 'h':
                // On the 12-hour clock both midnight and noon read 12.
                AppendPadded(out, hour % 12 == 0 ? 12 : hour % 12, std::min(count, 2));
                break;
            case 'm':
                AppendPadded(out, Minute(), std::min(count, 2));
                break;
            case 's':
                AppendPadded(out, Second(), std::min(count, 2));
                break;
            case 't':
                out += count == 1 ? (hour < 12 ? "A" : "P") : (hour < 12 ? "AM" : "PM");
                break;
            case 'f':
            case 'F': {
                if (count > 7) BadFormat(format, "at most seven fraction digits");
                std::string digits;
                // Pads to all seven digits before cutting, so leading zeros survive: 45 ms is
                // "0450000", and "fff" keeps "045". Digits beyond the count are cut, not rounded.
                AppendPadded(digits, m_ticks % TicksPerSecond, 7);
                digits.resize(count);
                if (ch == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // An empty fraction takes its decimal point with it.
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                break;
            }
            case 'K':
                // An unspecified kind prints nothing.
                if (m_kind == DateTimeKind::Utc) out += 'Z';
                if (m_kind == DateTimeKind::Local) BadFormat(format, "the offset of a local time is not known here");
                break;
            case 'z':
                BadFormat(format, "time-zone offsets ('z') are not known here");
            case 'g':
                out += "A.D.";
                break;
            case '%':
                // Marks the next letter as a custom pattern of its own ("%d").
                run = 1;
                break;
            case '\\':
                if (i + 1 >= format.size()) BadFormat(format, "it ends with '\\'");
                // The escaped character is copied as it is, and both characters are consumed.
                out += format[i + 1];
                run = 2;
                break;
            case '\'':
            case '"': {
                // Searches from just after the opening quote for the same kind of quote, so the
                // other kind may stand inside. A backslash has no special meaning within the
                // quotes.
                const std::size_t close = format.find(ch, i + 1);
                if (close == std::string_view::npos) BadFormat(format, "a quoted text is not closed");
                out += format.substr(i + 1, close - i - 1);
                // Replaces the counted run with the length of the quoted text including both
                // quotes.
                run = close - i + 1;
                break;
            }
            default:
                // Anything else, such as ':', '/', spaces and unassigned letters, is copied
                // through.
                out.append(run, ch);
                break;
        }
        i += run;
    }
    return out;
}

}  // namespace System
