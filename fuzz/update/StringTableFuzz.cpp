// Any bytes as the update screens' string table: loading never fails in another way than refusing,
// and every lookup answers (a key without an entry shows as itself).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "update/StringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    PatcherSpace::StringTable table;
    const bool loaded = table.LoadText(text);
    if (table["no such key"] != "no such key") std::abort();
    (void)table.Item("Download");
    (void)loaded;
    return 0;
}
