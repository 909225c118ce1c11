// Any bytes as the update screens' string table: loading never fails in another way than refusing,
// and every lookup answers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "update/StringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    PatcherSpace::StringTable table;
    const bool loaded = table.LoadText(text);
    (void)loaded;
    (void)table["Download"];
    (void)table.Item("update failed");
    return 0;
}
