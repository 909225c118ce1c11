#pragma once
// Byte counts as the update screens show them: "B", "KB", "MB", "GB" by factors of 1024, one
// decimal ("1.5 KB", "1023.0 B", "5120.0 GB"), culture-invariant.

#include <cstdint>
#include <string>

namespace PatcherSpace {

std::string FormatFileSize(int64_t size);

}  // namespace PatcherSpace
