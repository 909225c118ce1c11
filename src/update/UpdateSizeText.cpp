/*
 * Scales a byte count down to the largest fitting unit and formats it.
 */
#include "update/UpdateSizeText.h"

#include <array>

#include "system/Format.h"

namespace PatcherSpace {

std::string FormatFileSize(int64_t size) {
    static constexpr std::array<const char*, 4> kUnits = {"B", "KB", "MB", "GB"};
    double value = static_cast<double>(size);
    size_t unit = 0;
    // Stops at GB: 1536 becomes 1.5 after one step, while 5120 GB stays in GB.
    while (value >= 1024.0 && unit + 1 < kUnits.size()) {
        value /= 1024.0;
        ++unit;
    }
    return System::Format::String("{0:0.0} {1}", value, kUnits[unit]);
}

}  // namespace PatcherSpace
