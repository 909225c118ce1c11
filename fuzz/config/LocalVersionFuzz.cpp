// Any bytes as config/local_version.xml: an answer, or a FormatException naming the file; the same
// bytes always give the same answer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/startup/LocalVersion.h"
#include "system/Exception.h"

namespace {

// 0 or 1 for an answer, 2 for a refusal.
int Answer(std::string_view text) {
    try {
        return LocalVersion::IsMiniPackage(text) ? 1 : 0;
    } catch (const System::FormatException& e) {
        if (e.Message().rfind("config/local_version.xml: ", 0) != 0) std::abort();
        return 2;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (Answer(text) != Answer(text)) std::abort();
    return 0;
}
