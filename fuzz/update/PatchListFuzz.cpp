// Any bytes as a patch list, a version file and a text table: the readers never fail in another way
// than refusing; an accepted list's steps go up, their digests have their forms, and the chain of
// steps from any listed version ends at the latest or is refused; a version file written back reads
// the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "native/patcher/PatchFormats.h"

using namespace Velmora::Patcher;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    PatchList list;
    std::string error;
    if (ParsePatchList(text, list, error)) {
        for (const PatchStep& step : list.steps) {
            if (step.to <= step.from) std::abort();
            for (const PatchFile& file : step.files)
                if (file.md5.size() != 32 || file.sha256.size() != 64 || file.size < 0 || file.path.empty())
                    std::abort();
            std::string why;
            const auto chain = ChainSteps(list, step.from, why);
            if (step.from < list.latest && chain.empty() == why.empty()) std::abort();  // a chain or a reason
            if (!chain.empty() && chain.back()->to != list.latest) std::abort();
        }
    } else if (error.empty()) {
        std::abort();
    }
    if (const auto version = ParseLocalVersion(text)) {
        const auto again = ParseLocalVersion(FormatLocalVersion(*version));
        if (!again || again->current != version->current || again->base != version->base) std::abort();
    }
    TextTable table;
    table.Load(text);
    (void)table.Get("checking local version");
    (void)ParseVersionNumber(text);
    return 0;
}
