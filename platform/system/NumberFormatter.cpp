/*
 * Formats integers and floating-point numbers from .NET-style format strings. ParseStandard
 * decides between a letter format such as F2 and a custom pattern such as 0.00. Apart from D and
 * X, both work on a Decimal, digits with a scale, which is filled from std::to_chars output,
 * rounded where needed, and written by the Append functions or RenderSection. A custom section is
 * tokenized twice: Scan measures it so that RoundFor can round for it, then RenderSection writes
 * it. Formats that cannot be used end in BadNumberFormat.
 */
#include "system/NumberFormatter.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <vector>

#include "system/Exception.h"

namespace System {
namespace {

constexpr int kMaxPrecision = 999;
constexpr int kDoubleDigits = 15;  // "G" goes scientific past this exponent; custom formats keep this many digits
constexpr int kSingleDigits = 7;

[[noreturn]] void BadNumberFormat(std::string_view format, const std::string& why) {
    throw FormatException("invalid number format '" + std::string(format) + "': " + why);
}

// A decimal number: 0.d1 d2 d3 ... times 10^scale. No trailing zero digits; zero has no digits.
struct Decimal {
    // 123.45 is held as "12345" with scale 3, and 0.00123 as "123" with scale -2.
    std::string digits;
    int scale = 0;
    // Can be set for zero too: -0.0 keeps its sign, and so does a value that std::to_chars rounded
    // to zero.
    bool negative = false;

    bool IsZero() const { return digits.empty(); }
    // The digit at `position` (0 is the first significant one); '0' outside the stored digits.
    char At(int position) const {
        return position >= 0 && position < static_cast<int>(digits.size()) ? digits[position] : '0';
    }
};

void Normalize(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.scale = 0;
}

// Keeps the first `keep` digits, rounding half away from zero.
void RoundAt(Decimal& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) return;
    // The count is below zero when the first digit lies more than one place past the last kept
    // one: 0.001 to one decimal has scale -2 and keep -1, so nothing can round up.
    if (keep < 0) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    // Trailing nines carry: 1296 kept to three digits drops the 9 and turns 12 into 13, which with
    // scale 4 is 1300. If all are nines, 996 kept to two becomes "1" and the scale goes from 3 to
    // 4, that is 1000. With keep 0, 0.6 becomes 1 the same way.
    if (up) {
        while (!d.digits.empty() && d.digits.back() == '9') d.digits.pop_back();
        if (d.digits.empty()) {
            d.digits.push_back('1');
            ++d.scale;
        } else {
            ++d.digits.back();
        }
    }
    Normalize(d);
}

// Reads what std::to_chars wrote: [-]digits[.digits][e(+|-)digits].
Decimal Parse(const char* p, const char* end) {
    Decimal d;
    if (p < end && *p == '-') {
        d.negative = true;
        ++p;
    }
    int integerDigits = 0;
    bool afterPoint = false;
    // Zeros ahead of the first other digit are not stored, but those after the point lower the
    // scale. 0.00123 gives "123" with scale -2; 1.25e+02 gives "125" with one integer digit plus
    // exponent 2, so scale 3.
    for (; p < end && *p != 'e'; ++p) {
        if (*p == '.') {
            afterPoint = true;
        } else if (d.digits.empty() && *p == '0') {
            if (afterPoint) --d.scale;
        } else {
            d.digits += *p;
            if (!afterPoint) ++integerDigits;
        }
    }
    d.scale += integerDigits;
    if (p < end) {
        ++p;  // 'e'
        // std::from_chars accepts a '-' but not a '+'.
        if (p < end && *p == '+') ++p;
        int exponent = 0;
        std::from_chars(p, end, exponent);
        d.scale += exponent;
    }
    Normalize(d);
    return d;
}

// Without a precision std::to_chars writes the fewest digits that read back as the same value, so
// 0.1 gives just "1".
template <typename T>
Decimal Shortest(T value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return Parse(buffer, result.ptr);
}

// The count is of significant digits and must be at least 1. The scientific form has one of them
// before the point, hence count - 1; the 32 extra places hold sign, point and exponent.
template <typename T>
Decimal Significant(T value, int count) {
    std::vector<char> buffer(static_cast<std::size_t>(count) + 32);
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific, count - 1);
    return Parse(buffer.data(), result.ptr);
}

// The largest double has 309 digits before the point, so 340 leaves room for these, the sign and
// the point.
template <typename T>
Decimal Fixed(T value, int decimals) {
    std::vector<char> buffer(static_cast<std::size_t>(decimals) + 340);
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    return Parse(buffer.data(), result.ptr);
}

Decimal Integer(uint64_t magnitude, bool negative) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    Decimal d = Parse(buffer, result.ptr);
    d.negative = negative && magnitude != 0;
    return d;
}

void AppendSign(std::string& out, const Decimal& d) {
    if (d.negative) out += '-';
}

void AppendExponent(std::string& out, int exponent, char letter, int minDigits, bool forcePlus) {
    out += letter;
    if (exponent < 0) {
        out += '-';
    } else if (forcePlus) {
        out += '+';
    }
    const std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
    out += digits;
}

// The digits before the point, "0" when there are none.
std::string IntegerDigits(const Decimal& d) {
    if (d.IsZero() || d.scale <= 0) return "0";
    std::string digits;
    for (int i = 0; i < d.scale; ++i) digits += d.At(i);
    return digits;
}

void AppendGrouped(std::string& out, const std::string& digits) {
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where the digits left are a multiple of three: 1234567 gets them before the
        // 2 and the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
}

void AppendFixed(std::string& out, const Decimal& d, int decimals, bool grouped) {
    AppendSign(out, d);
    const std::string integer = IntegerDigits(d);
    if (grouped) {
        AppendGrouped(out, integer);
    } else {
        out += integer;
    }
    if (decimals > 0) {
        out += '.';
        // Nothing is rounded here. For 0.05, held as "5" with scale -1, the loop asks for
        // positions -1 and 0 and writes 05.
        const int start = d.IsZero() ? 0 : d.scale;
        for (int i = 0; i < decimals; ++i) out += d.IsZero() ? '0' : d.At(start + i);
    }
}

void AppendScientific(std::string& out, const Decimal& d, int decimals, char letter) {
    AppendSign(out, d);
    out += d.IsZero() ? '0' : d.At(0);
    if (decimals > 0) {
        out += '.';
        for (int i = 1; i <= decimals; ++i) out += d.At(i);
    }
    // The scale belongs to the form 0.d1d2, while one digit is written before the point, so the
    // exponent is one less: 1234 has scale 4 and exponent 3.
    AppendExponent(out, d.IsZero() ? 0 : d.scale - 1, letter, 3, true);
}

// The general form: fixed while the exponent stays within -5 .. threshold - 1, else scientific
// with as many digits as there are.
void AppendGeneral(std::string& out, const Decimal& d, int threshold, char letter) {
    AppendSign(out, d);
    if (d.IsZero()) {
        out += '0';
        return;
    }
    const int count = static_cast<int>(d.digits.size());
    // 0.0001 has scale -3 and is still written fixed; 0.00001 has scale -4 and becomes 1E-05. At
    // the other end, with threshold 15, 10^14 has scale 15 and stays fixed, while 10^15 has scale
    // 16 and becomes 1E+15.
    if (d.scale > threshold || d.scale < -3) {
        out += d.digits[0];
        if (count > 1) {
            out += '.';
            out.append(d.digits, 1);
        }
        AppendExponent(out, d.scale - 1, letter, 2, true);
    } else if (d.scale <= 0) {
        out += "0.";
        // 0.00012 is held as "12" with scale -3, hence three zeros after the point.
        out.append(-d.scale, '0');
        out += d.digits;
    } else {
        for (int i = 0; i < d.scale; ++i) out += d.At(i);
        if (count > d.scale) {
            out += '.';
            out.append(d.digits, d.scale);
        }
    }
}

// ---- Standard formats --------------------------------------------------------------------------

struct Standard {
    char letter = 'G';
    int precision = -1;  // -1 when the format gives none
};

// True when `format` is a letter and at most nine digits; a precision above kMaxPrecision throws.
bool ParseStandard(std::string_view format, Standard& standard) {
    // At most nine digits can follow the letter, so the precision cannot overflow an int before
    // the limit is checked.
    if (format.empty() || format.size() > 10) return false;
    const char letter = format[0];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return false;
    int precision = -1;
    if (format.size() > 1) {
        precision = 0;
        for (const char ch : format.substr(1)) {
            // A text such as "E+00" is no standard format, so the callers treat it as a custom
            // one.
            if (ch < '0' || ch > '9') return false;
            precision = precision * 10 + (ch - '0');
        }
        if (precision > kMaxPrecision) {
            BadNumberFormat(format, "the precision is above " + std::to_string(kMaxPrecision));
        }
    }
    standard = {letter, precision};
    return true;
}

char Upper(char letter) { return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 32) : letter; }
char ExponentLetter(char letter) { return letter >= 'a' && letter <= 'z' ? 'e' : 'E'; }

[[noreturn]] void Unsupported(std::string_view format, const char* kind) {
    std::string why = "'";
    why.append(format.substr(0, 1));
    why.append("' is not a format for ");
    why.append(kind);
    BadNumberFormat(format, why);
}

// ---- Custom formats ----------------------------------------------------------------------------

enum class TokenKind { Zero, Hash, Point, Comma, Percent, Exponent, Literal };

struct Token {
    TokenKind kind;
    std::string_view text = {};  // Literal
    char letter = 'E';           // Exponent
    bool forcePlus = false;      // Exponent
    int minDigits = 0;           // Exponent
};

// Cuts one section of a custom format into tokens; both passes over a section use this.
template <typename OnToken>
void Tokenize(std::string_view format, std::string_view section, OnToken&& onToken) {
    // The whole format serves only the error texts. Both passes must see the same tokens, since
    // RenderSection counts placeholders against the positions that Scan recorded.
    for (std::size_t i = 0; i < section.size();) {
        const char ch = section[i];
        switch (ch) {
            case '0':
                onToken(Token{TokenKind::Zero});
                ++i;
                break;
            case '#':
                onToken(Token{TokenKind::Hash});
                ++i;
                break;
            case '.':
                onToken(Token{TokenKind::Point});
                ++i;
                break;
            case ',':
                onToken(Token{TokenKind::Comma});
                ++i;
                break;
            case '%':
                onToken(Token{TokenKind::Percent});
                ++i;
                break;
            case '\\':
                if (i + 1 >= section.size()) BadNumberFormat(format, "it ends with '\\'");
                onToken(Token{TokenKind::Literal, section.substr(i + 1, 1)});
                i += 2;
                break;
            case '\'':
            case '"': {
                // The text runs to the next quote of the same sort. A backslash in it is plain,
                // and Sections goes by the same rule.
                const std::size_t close = section.find(ch, i + 1);
                if (close == std::string_view::npos) BadNumberFormat(format, "a quoted text is not closed");
                onToken(Token{TokenKind::Literal, section.substr(i + 1, close - i - 1)});
                i = close + 1;
                break;
            }
            case 'E':
            case 'e': {
                std::size_t j = i + 1;
                bool forcePlus = false;
                if (j < section.size() && (section[j] == '+' || section[j] == '-')) forcePlus = section[j++] == '+';
                // An exponent needs at least one '0': E+00 gives two digits and a plus sign, while
                // E-0 writes a sign for negative exponents only. Without a '0' the letter is plain
                // text, and a sign after it is read again as text of its own.
                if (j < section.size() && section[j] == '0') {
                    int zeros = 0;
                    while (j < section.size() && section[j] == '0') {
                        ++zeros;
                        ++j;
                    }
                    onToken(Token{TokenKind::Exponent, {}, ch, forcePlus, zeros});
                    i = j;
                } else {
                    onToken(Token{TokenKind::Literal, section.substr(i, 1)});
                    ++i;
                }
                break;
            }
            default:
                // Other characters pass one byte at a time, so UTF-8 text comes out unchanged.
                onToken(Token{TokenKind::Literal, section.substr(i, 1)});
                ++i;
                break;
        }
    }
}

// Splits at the ';' that are neither quoted nor escaped: positive, negative and zero sections.
std::vector<std::string_view> Sections(std::string_view format) {
    // After two cuts further ';' stay in the third section, where they are plain text. A quote
    // left open swallows the rest, and Tokenize refuses that section when it is used.
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char ch = format[i];
        if (quote != 0) {
            if (ch == quote) quote = 0;
        } else if (ch == '\'' || ch == '"') {
            quote = ch;
        } else if (ch == '\\') {
            // Steps over the escaped character, so "\;" does not cut.
            ++i;
        } else if (ch == ';' && sections.size() < 2) {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(format.substr(start));
    return sections;
}

// What the first pass learns of a section.
struct Layout {
    // As an example, "#,##0.00" gives digitCount 6, decimalPos 4, firstZero 3, lastZero 6 and
    // grouped.
    int digitCount = 0;       // '0' and '#' placeholders of the mantissa
    int decimalPos = -1;      // placeholders before the decimal point
    int firstZero = INT_MAX;  // index of the first '0' placeholder
    int lastZero = 0;         // index just past the last '0' placeholder
    bool grouped = false;     // ',' between thousands
    int scaleAdjust = 0;      // powers of ten from '%' and from ',' before the point
    bool scientific = false;
};

Layout Scan(std::string_view format, std::string_view section) {
    Layout layout;
    int commaPos = -1;
    int commaCount = 0;
    Tokenize(format, section, [&](const Token& token) {
        switch (token.kind) {
            case TokenKind::Zero:
                if (layout.firstZero == INT_MAX) layout.firstZero = layout.digitCount;
                layout.lastZero = ++layout.digitCount;
                break;
            case TokenKind::Hash:
                ++layout.digitCount;
                break;
            case TokenKind::Point:
                if (layout.decimalPos < 0) layout.decimalPos = layout.digitCount;
                break;
            case TokenKind::Comma:
                // A run of commas right before the point divides by 1000 each; any other comma
                // after a placeholder asks for thousands separators.
                if (layout.digitCount > 0 && layout.decimalPos < 0) {
                    if (commaPos >= 0) {
                        if (commaPos == layout.digitCount) {
                            ++commaCount;
                            break;
                        }
                        // Another placeholder came after the earlier run of commas, so that run
                        // did not end at the point and meant grouping.
                        layout.grouped = true;
                    }
                    commaPos = layout.digitCount;
                    commaCount = 1;
                }
                break;
            case TokenKind::Percent:
                layout.scaleAdjust += 2;
                break;
            case TokenKind::Exponent:
                layout.scientific = true;
                break;
            case TokenKind::Literal:
                break;
        }
    });
    if (layout.decimalPos < 0) layout.decimalPos = layout.digitCount;
    if (commaPos >= 0) {
        // In "0,," the end of the section counts as the point: the scale drops by 6 and 1234567890
        // prints as 1235. "#,##0," both groups and divides, so 1234567 prints as 1,235.
        if (commaPos == layout.decimalPos) {
            layout.scaleAdjust -= 3 * commaCount;
        } else {
            layout.grouped = true;
        }
    }
    return layout;
}

// Rounds `d` as the section asks.
void RoundFor(Decimal& d, const Layout& layout) {
    // The shift comes before the rounding, so 0.256 under "0%" is rounded as 25.6 and gives 26%.
    if (!d.IsZero()) d.scale += layout.scaleAdjust;
    if (layout.scientific) {
        RoundAt(d, layout.digitCount);
    } else {
        // Keeps the digits before the point plus one for each placeholder after it: 1234.567 under
        // "0.00" has scale 4, keeps 4 + 2 digits and becomes 1234.57.
        RoundAt(d, d.scale + layout.digitCount - layout.decimalPos);
    }
}

std::string RenderSection(std::string_view format, std::string_view section, const Layout& layout, const Decimal& d,
                          bool withSign) {
    const int decimalPos = layout.decimalPos;
    // 1234 under "00.0E+0" is rounded to "123" with scale 4. Two digits stand before the point, so
    // the exponent is 4 - 2 and the result 12.3E+2.
    const int exponent = layout.scientific && !d.IsZero() ? d.scale - decimalPos : 0;
    const int integerCount = d.IsZero() ? 0 : (layout.scientific ? decimalPos : d.scale);

    std::string integer;
    for (int i = 0; i < integerCount; ++i) integer += d.At(i);
    // "000" forces three digits, so 7 gives 007; "#.0" forces none, so 0.5 gives .5.
    const int minInteger = layout.firstZero < decimalPos ? decimalPos - layout.firstZero : 0;
    if (static_cast<int>(integer.size()) < minInteger) integer.insert(0, minInteger - integer.size(), '0');

    const int fractionCount = layout.digitCount - decimalPos;
    // Trailing zeros are cut back to the last '0' placeholder: 1.5 under "0.0##" has the fraction
    // 500 and keeps 5.
    const int minFraction = layout.lastZero > decimalPos ? layout.lastZero - decimalPos : 0;
    std::string fraction;
    // integerCount may be negative here: 0.05 has scale -1, so At supplies the '0' before the 5.
    for (int i = 0; i < fractionCount; ++i) fraction += d.IsZero() ? '0' : d.At(integerCount + i);
    while (static_cast<int>(fraction.size()) > minFraction && fraction.back() == '0') fraction.pop_back();

    std::string out;
    if (withSign) out += '-';
    const std::size_t length = integer.size();
    // Shared by the calls below, so an integer digit is written once, however the placeholders are
    // spread.
    std::size_t emitted = 0;
    // Writes the integer digits up to (not including) index `upto`, with thousands separators.
    const auto emitInteger = [&](std::size_t upto) {
        for (; emitted < upto && emitted < length; ++emitted) {
            out += integer[emitted];
            if (layout.grouped && emitted + 1 < length && (length - emitted - 1) % 3 == 0) out += ',';
        }
    };
    int placeholder = 0;
    bool pointWritten = false;
    Tokenize(format, section, [&](const Token& token) {
        switch (token.kind) {
            case TokenKind::Zero:
            case TokenKind::Hash:
                if (placeholder < decimalPos) {
                    // Integer digits fill the placeholders from the right; the first placeholder
                    // takes every digit that has no placeholder of its own.
                    const long upto = placeholder + 1 + static_cast<long>(length) - decimalPos;
                    // 12345 under "000" gives 3, 4 and 5, so the first placeholder writes 123. 5
                    // under "###" gives -1, 0 and 1, so the first two write nothing. Text between
                    // placeholders thus lands between the digits.
                    if (upto > 0) emitInteger(static_cast<std::size_t>(upto));
                } else {
                    const int index = placeholder - decimalPos;
                    if (index < static_cast<int>(fraction.size())) out += fraction[index];
                }
                ++placeholder;
                break;
            case TokenKind::Point:
                if (!pointWritten) {
                    // With no placeholder before the point, as in ".00", the integer digits are
                    // still waiting: 12.3 gives 12.30.
                    emitInteger(length);
                    // 3 under "0.##" has no fraction left, so it prints without a point.
                    if (!fraction.empty()) out += '.';
                    pointWritten = true;
                }
                break;
            case TokenKind::Comma:
                break;
            case TokenKind::Percent:
                out += '%';
                break;
            case TokenKind::Exponent:
                emitInteger(length);
                AppendExponent(out, exponent, token.letter, token.minDigits, token.forcePlus);
                break;
            case TokenKind::Literal:
                out += token.text;
                break;
        }
    });
    return out;
}

std::string FormatCustom(const Decimal& value, std::string_view format) {
    const std::vector<std::string_view> sections = Sections(format);
    const auto pick = [&](std::size_t wanted) {
        // A section that is absent or empty falls back to the first.
        return wanted < sections.size() && !sections[wanted].empty() ? wanted : 0;
    };
    std::size_t section = pick(value.IsZero() ? 2 : value.negative ? 1 : 0);
    Layout layout = Scan(format, sections[section]);
    Decimal rounded = value;
    RoundFor(rounded, layout);
    if (rounded.IsZero() && !value.IsZero()) {
        // Rounded to zero: the zero section, if there is one, takes over.
        const std::size_t zero = pick(2);
        // Without a third section pick gives the first, so -0.001 under "0.00;(0.00)" prints 0.00
        // and not (0.00).
        if (zero != section) {
            section = zero;
            layout = Scan(format, sections[section]);
            // Starts again from the unrounded value, since the new section may scale and round
            // differently.
            rounded = value;
            RoundFor(rounded, layout);
        }
    }
    // The negative section brings its own sign or brackets, so '-' is added only under the first;
    // a value rounded to zero gets none.
    const bool withSign = value.negative && section == 0 && !rounded.IsZero();
    return RenderSection(format, sections[section], layout, rounded, withSign);
}

// ---- Entry points ------------------------------------------------------------------------------

std::string FormatIntegral(uint64_t magnitude, bool negative, uint64_t bitsValue, std::string_view format) {
    Standard standard;
    if (format.empty()) format = "G";
    if (!ParseStandard(format, standard)) return FormatCustom(Integer(magnitude, negative), format);
    const int p = standard.precision;
    std::string out;
    switch (Upper(standard.letter)) {
        case 'G': {
            Decimal d = Integer(magnitude, negative);
            if (p > 0) RoundAt(d, p);
            // Without a precision the threshold keeps the fixed form for any size. 12345 with G3
            // is rounded to "123" with scale 5, which is above 3, and gives 1.23E+04.
            AppendGeneral(out, d, p > 0 ? p : INT_MAX, ExponentLetter(standard.letter));
            return out;
        }
        case 'D': {
            if (negative && magnitude != 0) out += '-';
            const std::string digits = std::to_string(magnitude);
            // The sign is already out, so the zeros go after it: -42 with D5 gives -00042.
            if (static_cast<int>(digits.size()) < p) out.append(p - digits.size(), '0');
            return out + digits;
        }
        case 'X': {
            char buffer[17];
            // Works on the two's complement bits cut to the type's width, so -1 in 8 bits gives
            // FF. At most 16 digits are needed.
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, bitsValue, 16);
            std::string digits(buffer, result.ptr);
            if (standard.letter == 'X') {
                for (char& ch : digits) ch = Upper(ch);
            }
            if (static_cast<int>(digits.size()) < p) out.append(p - digits.size(), '0');
            return out + digits;
        }
        case 'F':
        case 'N':
            AppendFixed(out, Integer(magnitude, negative), p < 0 ? 2 : p, Upper(standard.letter) == 'N');
            return out;
        case 'E': {
            Decimal d = Integer(magnitude, negative);
            const int decimals = p < 0 ? 6 : p;
            RoundAt(d, decimals + 1);
            AppendScientific(out, d, decimals, ExponentLetter(standard.letter));
            return out;
        }
        default:
            Unsupported(format, "integers");
    }
}

template <typename T>
std::string FormatFloating(T value, std::string_view format, int valueDigits) {
    Standard standard;
    if (format.empty()) format = "G";
    const bool isStandard = ParseStandard(format, standard);
    const char letter = Upper(standard.letter);
    // Checked ahead of NaN and infinity, so D and X throw for these values too.
    if (isStandard && (letter == 'D' || letter == 'X')) Unsupported(format, "floating-point numbers");
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Custom formats get the value rounded to valueDigits first, which removes the binary tail:
    // the double 2.675 becomes "2675" and gives 2.68 under "0.00".
    if (!isStandard) return FormatCustom(Significant(value, valueDigits), format);
    const int p = standard.precision;
    std::string out;
    switch (letter) {
        case 'R':
        case 'G':
            // R ignores a precision and writes a capital E in either case; G0 acts as G.
            if (letter == 'R' || p <= 0) {
                AppendGeneral(out, Shortest(value), valueDigits, letter == 'R' ? 'E' : ExponentLetter(standard.letter));
            } else {
                AppendGeneral(out, Significant(value, p), p, ExponentLetter(standard.letter));
            }
            return out;
        case 'F':
        case 'N': {
            const int decimals = p < 0 ? 2 : p;
            AppendFixed(out, Fixed(value, decimals), decimals, letter == 'N');
            return out;
        }
        case 'E': {
            const int decimals = p < 0 ? 6 : p;
            AppendScientific(out, Significant(value, decimals + 1), decimals, ExponentLetter(standard.letter));
            return out;
        }
        default:
            Unsupported(format, "floating-point numbers");
    }
}

// Shifting a 64-bit value by 64 is undefined, so full width has its own case; 8 bits give 255.
uint64_t WidthMask(int bits) { return bits >= 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1; }

}  // namespace

std::string NumberFormatter::FormatSigned(int64_t value, int bits, std::string_view format) {
    const bool negative = value < 0;
    // Subtracts as unsigned, since negating the smallest int64_t would overflow; this way it gives
    // 9223372036854775808.
    const uint64_t magnitude = negative ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    // Only X reads the masked bits; the other formats use magnitude and sign.
    return FormatIntegral(magnitude, negative, static_cast<uint64_t>(value) & WidthMask(bits), format);
}

std::string NumberFormatter::FormatUnsigned(uint64_t value, int bits, std::string_view format) {
    return FormatIntegral(value, false, value & WidthMask(bits), format);
}

std::string NumberFormatter::FormatDouble(double value, std::string_view format) {
    return FormatFloating(value, format, kDoubleDigits);
}

std::string NumberFormatter::FormatSingle(float value, std::string_view format) {
    return FormatFloating(value, format, kSingleDigits);
}

}  // namespace System
