// Any bytes as the JSON bootstrap settings and as the debug login file: the reader gives settings or
// throws System::FormatException naming the file; no other error escapes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/startup/BootstrapSettings.h"
#include "system/Exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        BootstrapSettings settings = BootstrapSettings::Parse(text, "fuzz.json");
        BootstrapSettings::ParseLogin(text, "fuzz-login.json", settings);
    } catch (const System::FormatException&) {}
    return 0;
}
