/*
 * Turns text into a version number, mapping unparsable text to the invalid version.
 */
#include "update/VersionInfo.h"

#include "update/DecimalText.h"

namespace PatcherSpace {

VersionInfo VersionInfo::FromString(const std::string& text) {
    int32_t value = 0;
    return TryParseDecimalInt32(text, value) ? VersionInfo(value) : MakeInvalid();
}

}  // namespace PatcherSpace
