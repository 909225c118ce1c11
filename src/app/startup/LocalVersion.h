#pragma once
// LocalVersion: config/local_version.xml, the installed package's own description. Its root's
// "minipack" element says whether this is the mini package (value "true" or "false" in any letter
// case); without the element it is not.

#include <string_view>

class LocalVersion {
public:
    // Throws System::FormatException naming the file for XML that does not parse or a value that is
    // not a boolean.
    static bool IsMiniPackage(std::string_view xmlText);
};
