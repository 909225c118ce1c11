/*
 * Builds one string from format text and typed arguments. Composite walks the text with a single
 * index: it copies literal runs, turns doubled braces into one, and parses each item's index,
 * alignment and format before asking that argument to render itself. FormatArg::ToString chooses
 * the rendering by the type the variant holds, passing numbers to NumberFormatter and dates to
 * DateTime. A parse error leaves through BadFormat as an exception, so the output built so far is
 * dropped.
 */
#include "system/Format.h"

#include "system/Exception.h"
#include "system/NumberFormatter.h"
#include "system/Text/Utf.h"

namespace System {
namespace {

[[noreturn]] void BadFormat(std::string_view format, std::size_t position, const std::string& why) {
    throw FormatException("invalid format text '" + std::string(format) + "' at position " + std::to_string(position) +
                          ": " + why);
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

void SkipSpaces(std::string_view format, std::size_t& i) {
    while (i < format.size() && format[i] == ' ') ++i;
}

// Reads a run of digits as a number; false when there is none or it is absurdly long.
bool ReadNumber(std::string_view format, std::size_t& i, int& number) {
    const std::size_t start = i;
    number = 0;
    while (i < format.size() && IsDigit(format[i])) {
        // The seventh digit fails, so the largest result is 999999 and the int arithmetic cannot
        // overflow. The index then stays on that digit.
        if (i - start >= 6) return false;
        number = number * 10 + (format[i++] - '0');
    }
    return i > start;
}

}  // namespace

// The code unit becomes UTF-8 text here, so ToString later treats it as a string and ignores any
// format.
FormatArg::FormatArg(char16_t value) : m_value(Text::Utf::ToUtf8(std::u16string_view(&value, 1))) {}

std::string FormatArg::ToString(std::string_view format) const {
    return std::visit(
        [&](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, bool>) {
                return value ? "True" : "False";
            } else if constexpr (std::is_same_v<T, char>) {
                return std::string(1, value);
            } else if constexpr (std::is_same_v<T, Signed>) {
                return NumberFormatter::FormatSigned(value.value, value.bits, format);
            } else if constexpr (std::is_same_v<T, Unsigned>) {
                return NumberFormatter::FormatUnsigned(value.value, value.bits, format);
            } else if constexpr (std::is_same_v<T, float>) {
                return NumberFormatter::FormatSingle(value, format);
            } else if constexpr (std::is_same_v<T, double>) {
                return NumberFormatter::FormatDouble(value, format);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return value;
            } else if constexpr (std::is_same_v<T, DateTime>) {
                return value.ToString(format);
            } else {
                // What remains is the object reference. The constructors store one only for a
                // non-null pointer and leave monostate otherwise, which this dereference relies
                // on.
                return value->ToString();
            }
        },
        m_value);
}

std::string Format::Composite(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    std::size_t i = 0;
    while (i < format.size()) {
        const char ch = format[i];
        if (ch == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            BadFormat(format, i, "a '}' without its '{' (write '}}' for a brace)");
        }
        if (ch != '{') {
            // The current character is no brace, so the search ends beyond i and the loop moves
            // on: "ab{0}" appends "ab" and continues at 2.
            const std::size_t next = format.find_first_of("{}", i);
            const std::size_t end = next == std::string_view::npos ? format.size() : next;
            out.append(format, i, end - i);
            i = end;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // A format item: {index[,alignment][:format]}
        const std::size_t itemStart = i++;
        // Keeps the position of the opening brace, so that errors found later in the item point at
        // its start.
        int index = 0;
        // Spaces are skipped after the index but not before it: "{0 }" is accepted, "{ 0}" throws.
        if (!ReadNumber(format, i, index)) BadFormat(format, itemStart, "a format item needs an argument index");
        SkipSpaces(format, i);
        int alignment = 0;
        if (i < format.size() && format[i] == ',') {
            ++i;
            SkipSpaces(format, i);
            // The sign must touch its digits: "{0, -4}" gives -4, while "{0,- 4}" throws.
            const bool left = i < format.size() && format[i] == '-';
            if (left) ++i;
            if (!ReadNumber(format, i, alignment)) BadFormat(format, itemStart, "the alignment is not a number");
            if (left) alignment = -alignment;
            SkipSpaces(format, i);
        }
        std::string itemFormat;
        if (i < format.size() && format[i] == ':') {
            ++i;
            while (i < format.size()) {
                // Only a '}' not followed by another ends the item; pairs are taken from the left.
                // In "{0:x}}" the pair becomes a brace in the item's format, the text runs out,
                // and the item is reported as not closed.
                if (format[i] == '}' && !(i + 1 < format.size() && format[i + 1] == '}')) break;
                if (format[i] == '{' || format[i] == '}') {
                    // "{{" and "}}" inside an item's format stand for one brace.
                    if (i + 1 >= format.size() || format[i + 1] != format[i]) {
                        BadFormat(format, i, "a brace inside an item's format must be doubled");
                    }
                    ++i;
                }
                itemFormat += format[i++];
            }
        }
        // Catches both the end of the text and a stray character after the index or alignment, as
        // in "{0x}".
        if (i >= format.size() || format[i] != '}') BadFormat(format, itemStart, "the format item is not closed");
        ++i;
        // ReadNumber takes digits only, so the index is never negative and this upper bound is
        // enough. It is tested after the whole item is parsed, so a malformed item is reported
        // before a missing argument.
        if (index >= static_cast<int>(args.size())) {
            BadFormat(format, itemStart,
                      "argument " + std::to_string(index) + " is missing (" + std::to_string(args.size()) + " given)");
        }
        std::string text;
        try {
            text = args[index].ToString(itemFormat);
        } catch (const FormatException& e) {
            // The inner exception does not carry this text or the item's place in it, so its
            // message is wrapped with both.
            BadFormat(format, itemStart, e.Message());
        }
        const std::size_t width = alignment < 0 ? static_cast<std::size_t>(-alignment) : alignment;
        const std::size_t units = width == 0 ? 0 : Text::Utf::Utf16Length(text);
        // The comparison comes first because the subtraction is unsigned and would wrap for a text
        // wider than the field; such a text is kept whole. "ab" with alignment -4 has width 4 and
        // units 2, so two spaces follow it.
        const std::size_t padding = units < width ? width - units : 0;
        if (alignment > 0) out.append(padding, ' ');
        out += text;
        if (alignment < 0) out.append(padding, ' ');
    }
    return out;
}

std::string Format::Single(float value) { return NumberFormatter::FormatSingle(value, {}); }

std::string Format::Double(double value) { return NumberFormatter::FormatDouble(value, {}); }

}  // namespace System
