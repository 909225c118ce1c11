// Any bytes as a mini-package resource list (the JSON object whose "reslist" names resources): the
// reader takes what it can and logs the rest, never failing. The same bytes cut at their zero bytes
// into paths, written as a list by the writer and read back: every path that is valid UTF-8 and
// already in the manager's unified form is answered as a mini-package resource.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/ResourceManager.h"
#include "engine/core/Debug.h"
#include "system/Text/Utf.h"

using AssetUtility::ResourceManager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        VornicEngine::Debug::SetEchoToStandardError(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    ResourceManager::LoadMiniPackResPathSet(text);
    ResourceManager::LoadMiniPackAdditionalResPathSet(text);

    std::vector<std::string> paths;
    for (size_t at = 0; at <= text.size();) {
        const size_t end = std::min(text.find('\0', at), text.size());
        paths.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    ResourceManager::LoadMiniPackResPathSet(ResourceManager::ResListText(paths));
    for (const std::string& path : paths) {
        if (!System::Text::Utf::IsWellFormed(path) || ResourceManager::UnifyPath(path) != path) continue;
        if (!ResourceManager::IsMiniPackRes(path)) std::abort();
    }
    ResourceManager::ClearMiniPackResPathSet();
    return 0;
}
