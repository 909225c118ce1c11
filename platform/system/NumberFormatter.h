#pragma once
// System::NumberFormatter: renders numbers the way the class library the scripts know does with
// the invariant culture. Behind System::Format; call it directly to format one number.
//
// Standard formats: a letter and an optional precision of up to three digits.
//   G/g  general: for floating values without a precision, the shortest text that reads back as
//        the same value (0.1 -> "0.1", 1e20 -> "1E+20", 1.5e-5 -> "1.5E-05"); scientific once the
//        exponent reaches 15 (double) or 7 (float), or drops below -5. With a precision, that
//        many significant digits. Integers print all their digits.
//   F/f  fixed, precision decimals (default 2)       N/n  like F with ',' between thousands
//   E/e  one digit, precision decimals (default 6), then "E+ddd"
//   D/d  integers only: at least precision digits    X/x  integers only: hexadecimal of the
//   R/r  floating values: same as G without precision     value's own width, at least precision digits
// Anything else is a custom format: '0' digit or zero, '#' digit, '.' decimal point, ',' thousands
// (or, just before the point, a division by 1000), '%' per cent, "E+0"/"E-0"/"E0" exponent,
// '\' escapes, quotes for literal text, ';' between the positive, negative and zero sections.
// A custom format first takes a double to 15 significant digits (a float to 7), then rounds
// half away from zero; ".00" gives 1.5 -> "1.50" and 0.5 -> ".50".
// Standard formats round the exact binary value, ties to even, as the platform does.
// NaN, Infinity and -Infinity print as those words whatever the format; negative zero keeps
// its sign in the standard formats ("-0", "-0.00").
// A bad format throws System::FormatException.

#include <cstdint>
#include <string>
#include <string_view>

namespace System {

class NumberFormatter {
public:
    // A signed integer of `bits` width (8, 16, 32 or 64): the width matters only to 'X'.
    static std::string FormatSigned(int64_t value, int bits, std::string_view format);
    static std::string FormatUnsigned(uint64_t value, int bits, std::string_view format);
    static std::string FormatDouble(double value, std::string_view format);
    static std::string FormatSingle(float value, std::string_view format);
};

}  // namespace System
