/*
 * Checks the rendering of composite format strings and of single values, with expected texts that
 * do not depend on the machine's locale. One large table pairs a format and its arguments with the
 * exact result, and a parameterised test feeds each row to the formatter. Smaller tests cover the
 * variadic and single-value entry points, the shortest text for floats, and the reasons given when
 * a format is malformed or does not suit its argument.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "system/DateTime.h"
#include "system/Exception.h"
#include "system/Format.h"
#include "system/Object.h"
#include "system/Ref.h"

namespace {

using System::DateTime;
using System::Format;
using System::FormatArg;

struct FormatCase {
    const char* format;
    // Each argument keeps its own type, and the type affects the result: -1 in X gives eight
    // digits as an int, four as an int16_t and sixteen as an int64_t.
    std::vector<FormatArg> args;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a row; without it a
// failure would show the struct's raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << "\"" << c.format << "\" -> \"" << c.expected << "\""; }

// Stands in for a user-defined object, to show that an argument held by Ref is rendered through
// its virtual ToString.
class Named : public System::Object {
    SYSTEM_TYPE(Named, System::Object, "Tests.Named")
public:
    std::string ToString() const override { return "named"; }
};

// The values tell similar specifiers apart: hour 13 separates HH from hh, and 7 milliseconds show
// the zero padding of fff. This constant and the next must stay above the table, which copies them
// during its own initialisation, and that runs in order of definition.
const DateTime kAfternoon(2026, 12, 18, 13, 2, 56, 7);
const double kInfinity = std::numeric_limits<double>::infinity();

// Some rows pin down rules that are easy to break. The general form turns to an exponent at 1E+15
// for doubles but already at 1E+07 for floats, and below 0.0001. In custom formats, commas
// directly before the decimal point each divide by a thousand, so 1234567 in "0,,.0" gives 1.2,
// while commas after the point do nothing. F2 keeps the sign of -0.001 as "-0.00", but "0.00"
// drops it. 1.005 gives 1.01 although the nearest double lies slightly below it, so rounding
// cannot work on the exact binary value.
const std::vector<FormatCase> kCases = {
    // Doubles in the general form: the shortest text that reads back as the same value.
    {"{0}", {0.1}, "0.1"},
    {"{0}", {1e20}, "1E+20"},
    {"{0}", {1.5e-5}, "1.5E-05"},
    {"{0}", {0.0001}, "0.0001"},
    {"{0}", {1e14}, "100000000000000"},
    {"{0}", {1e15}, "1E+15"},
    {"{0}", {123456789012345.67}, "123456789012345.67"},
    {"{0}", {0.1 + 0.2}, "0.30000000000000004"},
    {"{0}", {1.0 / 3}, "0.3333333333333333"},
    {"{0}", {100.0}, "100"},
    {"{0}", {-1.5}, "-1.5"},
    {"{0}", {0.0}, "0"},
    {"{0}", {-0.0}, "-0"},
    {"{0}", {std::numeric_limits<double>::max()}, "1.7976931348623157E+308"},
    {"{0}", {5e-324}, "5E-324"},
    {"{0}", {std::nan("")}, "NaN"},
    {"{0}", {kInfinity}, "Infinity"},
    {"{0}", {-kInfinity}, "-Infinity"},
    {"{0:G}", {2.5}, "2.5"},
    {"{0:g}", {1e20}, "1e+20"},
    {"{0:R}", {0.1}, "0.1"},
    {"{0:G3}", {1234.5}, "1.23E+03"},
    {"{0:G3}", {0.0001234}, "0.000123"},
    {"{0:G17}", {0.1}, "0.10000000000000001"},
    {"{0:G5}", {12.5}, "12.5"},
    {"{0:F2}", {kInfinity}, "Infinity"},
    // Floats: shortest text that reads back as the same float.
    {"{0}", {0.1f}, "0.1"},
    {"{0}", {1.1f}, "1.1"},
    {"{0}", {1.0f / 3}, "0.33333334"},
    {"{0}", {3.14159274f}, "3.1415927"},
    {"{0}", {1234567.0f}, "1234567"},
    {"{0}", {1e7f}, "1E+07"},
    {"{0}", {16777216.0f}, "1.6777216E+07"},
    {"{0}", {-0.0f}, "-0"},
    {"{0}", {std::numeric_limits<float>::infinity()}, "Infinity"},
    // Fixed and number.
    {"{0:F2}", {3.14159}, "3.14"},
    {"{0:F2}", {2.0}, "2.00"},
    {"{0:F}", {2.0}, "2.00"},
    {"{0:F0}", {1.6}, "2"},
    {"{0:F2}", {1234567.891}, "1234567.89"},
    {"{0:F2}", {-0.001}, "-0.00"},
    {"{0:F1}", {5}, "5.0"},
    {"{0:F3}", {0.5f}, "0.500"},
    {"{0:N2}", {1234567.891}, "1,234,567.89"},
    {"{0:N2}", {999.999}, "1,000.00"},
    {"{0:N2}", {-1234.5}, "-1,234.50"},
    {"{0:N0}", {1234}, "1,234"},
    {"{0:n1}", {123}, "123.0"},
    {"({0:F1}, {1:F1}, {2:F1})", {1.26f, -3.0f, 0.04f}, "(1.3, -3.0, 0.0)"},
    {"RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3})", {1.0f, 0.5f, 0.25f, 0.0f}, "RGBA(1.000, 0.500, 0.250, 0.000)"},
    // Scientific.
    {"{0:E}", {1234.5678}, "1.234568E+003"},
    {"{0:e2}", {0.000123}, "1.23e-004"},
    {"{0:E0}", {0.0}, "0E+000"},
    {"{0:E2}", {12345}, "1.23E+004"},
    // Integers.
    {"{0}", {-5}, "-5"},
    {"{0}", {std::numeric_limits<int64_t>::min()}, "-9223372036854775808"},
    {"{0}", {std::numeric_limits<uint64_t>::max()}, "18446744073709551615"},
    {"{0:G2}", {12345}, "1.2E+04"},
    {"{0:D4}", {42}, "0042"},
    {"{0:D4}", {-42}, "-0042"},
    {"{0:D2}", {123}, "123"},
    {"{0:d}", {7}, "7"},
    {"{0:D2}:{1:D2}:{2:D2}.{3:D3}", {9, 5, 7, 42}, "09:05:07.042"},
    {"{0:X8}", {255}, "000000FF"},
    {"{0:x2}", {10}, "0a"},
    {"{0:X}", {-1}, "FFFFFFFF"},
    {"{0:X}", {int64_t{-1}}, "FFFFFFFFFFFFFFFF"},
    {"{0:X}", {int16_t{-1}}, "FFFF"},
    {"{0:x}", {uint8_t{200}}, "c8"},
    {"{0:x02}", {0}, "00"},
    {"{0:x02}", {255}, "ff"},
    {"{0:x02}", {4096}, "1000"},
    {"{0:x02}{1:x02}{2:x02}", {255, 0, 16}, "ff0010"},
    // Custom numeric formats.
    {"{0:.00}", {0.5}, ".50"},
    {"{0:.00}", {1.5}, "1.50"},
    {"{0:.00}", {59.5}, "59.50"},
    {"{0:.00}", {0.0}, ".00"},
    {"{0:.00}", {12.345}, "12.35"},
    {"{0:.00}", {-0.5}, "-.50"},
    {"{0:0.00}", {1.5}, "1.50"},
    {"{0:0.00}", {-1.5}, "-1.50"},
    {"{0:0.00}", {-0.001}, "0.00"},
    {"{0:0.00}", {2}, "2.00"},
    {"{0:#.##}", {1.5}, "1.5"},
    {"{0:#.##}", {3.14159}, "3.14"},
    {"{0:#.##}", {2.0}, "2"},
    {"{0:#.##}", {0.5}, ".5"},
    {"{0:#.##}", {0.0}, ""},
    {"{0:0.##}", {1.0}, "1"},
    {"{0:0.##}", {1.005}, "1.01"},
    {"{0:0.##}", {0.0}, "0"},
    {"{0:00}", {7}, "07"},
    {"{0:00}", {123}, "123"},
    {"{0:00}", {7.6}, "08"},
    {"{0:00}", {-3}, "-03"},
    {"{0:0.0} {1}", {1.5, "KB"}, "1.5 KB"},
    {"{0:0.0} {1}", {500.0, "B"}, "500.0 B"},
    {"{0:0.0}", {2048.0}, "2048.0"},
    {"{0:0.0}", {0.25f}, "0.3"},
    {"{0:#,##0.00}", {1234567.5}, "1,234,567.50"},
    {"{0:#,#}", {1234567}, "1,234,567"},
    {"{0:0,}", {12345}, "12"},
    {"{0:0,,.0}", {1234567}, "1.2"},
    {"{0:0.0,,}", {1234567}, "1234567.0"},
    {"{0:0%}", {0.256}, "26%"},
    {"{0:0.00E+00}", {12345}, "1.23E+04"},
    {"{0:0.0e0}", {0.00012}, "1.2e-4"},
    {"{0:0;(0)}", {-5}, "(5)"},
    {"{0:0;(0)}", {5}, "5"},
    {"{0:0;(0);zero}", {0}, "zero"},
    {"{0:0.0;(0.0);zero}", {-0.01}, "zero"},
    {"{0:'#'0}", {5}, "#5"},
    {"{0:\\#0}", {5}, "#5"},
    {"{0:00-00}", {1234}, "12-34"},
    {"{0:0 'items'}", {3}, "3 items"},
    // Other values.
    {"{0}/{1}", {true, false}, "True/False"},
    {"{0}", {"abc"}, "abc"},
    {"[{0}]", {FormatArg()}, "[]"},
    {"{0}{1}", {'x', std::string("yz")}, "xyz"},
    {"{0}{1}", {u'\u4E2D', u'\xD800'}, "\xE4\xB8\xAD\xEF\xBF\xBD"},
    {"{0}", {Ref<Named>(MakeRef<Named>())}, "named"},
    {"{0:F2}", {"text ignores formats"}, "text ignores formats"},
    // Alignment, braces, order.
    {"{0,5}", {42}, "   42"},
    {"{0,-5}|", {"ab"}, "ab   |"},
    {"{0,4}", {"\xE4\xB8\xAD\xE6\x96\x87"}, "  \xE4\xB8\xAD\xE6\x96\x87"},
    {"{0,3}", {"abcd"}, "abcd"},
    {"{0,6:F2}", {3.14159}, "  3.14"},
    {"{0 , -3 :D1}|", {7}, "7  |"},
    {"{{{0}}}", {5}, "{5}"},
    {"a{{b}}c", {}, "a{b}c"},
    {"{1}{0}{1}", {"a", "b"}, "bab"},
    {"no items", {}, "no items"},
    {"", {}, ""},
    // Dates, invariant culture.
    {"{0:G}", {kAfternoon}, "12/18/2026 13:02:56"},
    {"{0}: {1}", {kAfternoon, "started"}, "12/18/2026 13:02:56: started"},
    {"{0:yyyy-MM-dd HH:mm:ss}", {kAfternoon}, "2026-12-18 13:02:56"},
    {"{0:yyyy-MM-dd HH:mm:ss.fff}", {kAfternoon}, "2026-12-18 13:02:56.007"},
    {"{0:yyyyMMddHHmmssfff}", {kAfternoon}, "20261218130256007"},
    {"{0:d}", {kAfternoon}, "12/18/2026"},
    {"{0:g}", {kAfternoon}, "12/18/2026 13:02"},
    {"{0:T}", {kAfternoon}, "13:02:56"},
    {"{0:t}", {kAfternoon}, "13:02"},
    {"{0:s}", {kAfternoon}, "2026-12-18T13:02:56"},
    {"{0:u}", {kAfternoon}, "2026-12-18 13:02:56Z"},
    {"{0:D}", {kAfternoon}, "Friday, 18 December 2026"},
    {"{0:dddd, MMMM d}", {kAfternoon}, "Friday, December 18"},
    {"{0:ddd MMM}", {kAfternoon}, "Fri Dec"},
    {"{0:hh:mm tt}", {kAfternoon}, "01:02 PM"},
    {"{0:h:m:s}", {DateTime(2026, 1, 2, 0, 5, 9)}, "12:5:9"},
    {"{0:yy/M/d}", {DateTime(2005, 3, 4)}, "05/3/4"},
    {"{0:%d}", {kAfternoon}, "18"},
    {"{0:HH'h'mm}", {kAfternoon}, "13h02"},
    {"{0:ss.FFF}", {DateTime(2026, 1, 1, 0, 0, 5, 0)}, "05"},
    {"{0:ss.FFF}", {DateTime(2026, 1, 1, 0, 0, 5, 500)}, "05.5"},
    {"{0:ss.ff}", {DateTime(2026, 1, 1, 0, 0, 5, 90)}, "05.09"},
    {"{0:yyyy-MM-ddK}", {DateTime::FromUnixMilliseconds(0)}, "1970-01-01Z"},
};

class FormatTable : public testing::TestWithParam<FormatCase> {};

// More rules that the rows fix: a section is chosen after rounding, so -0.01 in "0.0;(0.0);zero"
// takes the zero section. Alignment counts characters and not bytes, so two Chinese characters of
// three bytes each get two spaces to fill a width of four, and text longer than the width is never
// cut. A format given for a string is ignored, and an empty argument renders as nothing.
TEST_P(FormatTable, RendersExpectedText) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(Format::Composite(c.format, c.args), c.expected);
}

// No name generator is given, so GoogleTest numbers the rows from 0; inserting a row shifts the
// numbers of those after it.
INSTANTIATE_TEST_SUITE_P(Cases, FormatTable, testing::ValuesIn(kCases));

// Repeats some results of the table through the other entry points, so that passing arguments
// directly cannot come to differ from passing a vector.
TEST(Format, VariadicFormMatchesTheTable) {
    EXPECT_EQ(Format::String("{0:x02}{1:x02}{2:x02}", 255, 0, 16), "ff0010");
    EXPECT_EQ(Format::String("{0:G}: {1}", kAfternoon, std::string("line")), "12/18/2026 13:02:56: line");
    EXPECT_EQ(Format::String("plain"), "plain");
    // Value takes the bare specifier, without braces or an index; with none given, a date comes
    // out as in the G format.
    EXPECT_EQ(Format::Value(59.5, ".00"), "59.50");
    EXPECT_EQ(Format::Value(kAfternoon), "12/18/2026 13:02:56");
}

// The same number can need different digits in each width. As a float, 0.1 is enough to identify
// the value; widened to double it is no longer the double nearest to 0.1, so Double has to write
// 0.10000000149011612.
TEST(Format, SingleAndDoubleToString) {
    const struct {
        float value;
        const char* text;
    } singles[] = {{0.1f, "0.1"},
                   {-0.0f, "-0"},
                   {1e-5f, "1E-05"},
                   {100.5f, "100.5"},
                   {1e38f, "1E+38"},
                   {std::nanf(""), "NaN"},
                   {-std::numeric_limits<float>::infinity(), "-Infinity"}};
    for (const auto& c : singles) EXPECT_EQ(Format::Single(c.value), c.text);
    EXPECT_EQ(Format::Double(0.1f), "0.10000000149011612");
    EXPECT_EQ(Format::Double(-0.0), "-0");
}

TEST(Format, FloatTextReadsBackAsTheSameFloat) {
    // Besides ordinary values this takes the smallest normal float, the largest finite one and a
    // subnormal, where the spacing between neighbours is unusual and too few digits would show.
    for (float value : {0.1f, 1.0f / 3, 123456.79f, 1.17549435e-38f, 3.40282347e+38f, 7.0e-45f, 2.5e-6f}) {
        const std::string text = Format::Single(value);
        // Exact equality is intended: the text must lead back to the very same float and not just
        // to one close by.
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
    }
}

// Each row must fail with a FormatException that tells the reader what is wrong. The rows cover
// broken braces and indexes, missing arguments, specifiers that do not suit the argument's type,
// and unfinished quotes or escapes. R, for example, is accepted for the double 0.1 in the table
// above but refused here for the integer 1.
TEST(Format, BadFormatTextThrowsWithReason) {
    const struct {
        const char* format;
        std::vector<FormatArg> args;
        // Only a part of the message, so the wording around it may change without touching this
        // table.
        const char* reason;
    } cases[] = {
        {"{0", {1}, "the format item is not closed"},
        {"{", {}, "a format item needs an argument index"},
        {"a}b", {}, "a '}' without its '{'"},
        {"{a}", {1}, "a format item needs an argument index"},
        {"{-1}", {1}, "a format item needs an argument index"},
        {"{1}", {1}, "argument 1 is missing (1 given)"},
        {"{0}", {}, "argument 0 is missing (0 given)"},
        {"{0,x}", {1}, "the alignment is not a number"},
        {"{0:a{b}", {1}, "a brace inside an item's format must be doubled"},
        {"{0:D2}", {1.5}, "'D' is not a format for floating-point numbers"},
        {"{0:X}", {1.5f}, "'X' is not a format for floating-point numbers"},
        {"{0:R}", {1}, "'R' is not a format for integers"},
        {"{0:C}", {1}, "'C' is not a format for integers"},
        {"{0:P}", {0.5}, "'P' is not a format for floating-point numbers"},
        {"{0:F1000}", {1.0}, "the precision is above 999"},
        {"{0:0'}", {1}, "a quoted text is not closed"},
        {"{0:0\\}", {1}, "it ends with '\\'"},
        {"{0:q}", {kAfternoon}, "'q' is not a standard date format"},
        {"{0:HH'}", {kAfternoon}, "a quoted text is not closed"},
        {"{0:ffffffff}", {kAfternoon}, "at most seven fraction digits"},
        {"{0:zz}", {kAfternoon}, "time-zone offsets"},
        {"{0:HHK}", {DateTime(2026, 1, 1, 0, 0, 0, 0, System::DateTimeKind::Local)}, "offset of a local time"},
    };
    for (const auto& c : cases) {
        try {
            const std::string text = Format::Composite(c.format, c.args);
            // Records the failure without leaving the loop, so one run reports each row that was
            // wrongly accepted, along with the text it produced.
            ADD_FAILURE() << "'" << c.format << "' gave '" << text << "'";
        } catch (const System::FormatException& e) {
            // Other exception types are not caught here and would end the test as a failure.
            EXPECT_NE(e.Message().find(c.reason), std::string::npos) << c.format << ": " << e.Message();
            // The message must also quote the whole format string, so that the faulty call can be
            // found from the error alone.
            EXPECT_NE(e.Message().find(c.format), std::string::npos) << c.format << ": " << e.Message();
        }
    }
}

}  // namespace
