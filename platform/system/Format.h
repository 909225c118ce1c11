#pragma once
// System::Format: the one place that turns values into the texts the client prints,
// culture-invariant, so logs, UI and scripts read the same everywhere.
//
//     Format::String("{0:G}: {1}", now, message)      "12/18/2026 13:02:56: started"
//     Format::String("{0,5}|{1,-4}|", 42, "ab")       "   42|ab  |"
//     Format::String("{0:x02}{1:x02}{2:x02}", 255, 0, 16)   "ff0010"
//     Format::Value(fps, ".00")                       "59.50"
//     Format::Single(0.1f)                            "0.1"
//
// Composite format items are "{index[,alignment][:format]}"; "{{" and "}}" stand for braces.
// A positive alignment pads on the left, a negative one on the right, counted in UTF-16 code
// units. Number formats are those of System::NumberFormatter, date formats those of
// System::DateTime::ToString. Bad format text, a missing brace or an index without an argument
// throws System::FormatException saying which and where.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "system/FormatArg.h"

namespace System {

class Format {
public:
    template <typename... Args>
    static std::string String(std::string_view format, const Args&... args) {
        const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
        return Composite(format, list);
    }
    static std::string Composite(std::string_view format, std::span<const FormatArg> args);

    // One value with a format, as the value's ToString(format) renders it.
    static std::string Value(const FormatArg& value, std::string_view format = {}) { return value.ToString(format); }

    // The platform's ToString() of a float and a double: the shortest text that reads back as the
    // same value, "NaN", "Infinity", "-Infinity", and "-0" for negative zero.
    static std::string Single(float value);
    static std::string Double(double value);
};

}  // namespace System
