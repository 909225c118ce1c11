// Any format text: composite formatting either renders or throws FormatException, for every kind of
// argument, and never reads out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "system/DateTime.h"
#include "system/Exception.h"
#include "system/Format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view format(reinterpret_cast<const char*>(data), size);
    static const std::vector<System::FormatArg> args = {
        System::FormatArg(-12345), System::FormatArg(uint64_t{18446744073709551615u}),
        System::FormatArg(0.1),    System::FormatArg(-1.5e-7f),
        System::FormatArg(1e300),  System::FormatArg("text"),
        System::FormatArg(true),   System::FormatArg(System::DateTime(2026, 12, 18, 13, 2, 56, 7)),
        System::FormatArg(-0.0),   System::FormatArg(int64_t{-9223372036854775807 - 1}),
    };
    try {
        System::Format::Composite(format, args);
    } catch (const System::FormatException&) {}
    // The same text as one item's format, for each argument.
    for (const auto& arg : args) {
        try {
            arg.ToString(format);
        } catch (const System::FormatException&) {}
    }
    return 0;
}
