// Any relative path under a root that does not exist: an accepted path always lies under the root
// and holds no "..", and a refusal always says which path and why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "system/IO/SafePath.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::filesystem::path root = "/nonexistent-fuzz-root/data";
    const std::string_view relative(reinterpret_cast<const char*>(data), size);
    std::filesystem::path joined;
    const std::string error = System::IO::SafePath::TryJoin(root, relative, joined);
    if (!error.empty()) {
        if (error.rfind("refused path '", 0) != 0 || !joined.empty()) std::abort();
        return 0;
    }
    auto r = root.begin();
    auto p = joined.begin();
    for (; r != root.end(); ++r, ++p) {
        if (p == joined.end() || *p != *r) std::abort();
    }
    if (p == joined.end()) std::abort();  // an empty path is refused unless allowed
    for (; p != joined.end(); ++p) {
        if (*p == ".." || *p == "." || p->empty()) std::abort();
    }
    return 0;
}
