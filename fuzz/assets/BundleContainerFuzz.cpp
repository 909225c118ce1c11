// Any bytes as an engine bundle container, from memory and from a file: parsing either refuses them
// with System::FormatException or gives entries that lie inside the bytes; every asset of an
// accepted bundle is made or refused without escaping errors; a claimed size the bytes do not back
// never reaches an allocation.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleContainer.h"
#include "engine/core/Debug.h"
#include "engine/assets/Resources.h"
#include "system/Exception.h"

namespace {

std::string g_file;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    VornicEngine::Debug::SetEchoToStandardError(false);
    g_file = (std::filesystem::temp_directory_path() / ("fuzz-bundle-" + std::to_string(::getpid()))).string();
    std::atexit([] { std::filesystem::remove(g_file); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    try {
        const VornicEngine::BundleContainer container = VornicEngine::BundleContainer::Parse(bytes);
        size_t held = 0;
        for (const auto& entry : container.entries) held += entry.name.size() + entry.data.size();
        if (held > size) std::abort();
    } catch (const System::FormatException&) {}
    if (Ref<VornicEngine::AssetBundle> bundle = VornicEngine::AssetBundle::LoadFromMemory(bytes)) {
        bundle->LoadAllAssets();
        bundle->Unload(true);
    }
    {
        std::ofstream out(g_file, std::ios::binary | std::ios::trunc);
        out << "pad";
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    if (Ref<VornicEngine::AssetBundle> bundle = VornicEngine::AssetBundle::LoadFromFile(g_file, 3))
        bundle->Unload(true);
    VornicEngine::Resources::UnloadUnusedAssets();
    return 0;
}
