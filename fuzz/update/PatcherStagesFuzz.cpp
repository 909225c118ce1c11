// Any bytes as the patch list the resource server serves, run through the patcher's stages over a
// temporary resource folder: the update and the full check (the byte totals, the repair selection,
// the downloads, the files set aside and moved in, the deletions and the version file). Downloads
// succeed with empty files, so steps whose files are empty are applied. Whatever the list says,
// nothing is written outside the resource folder, no work folder is left, and the version file
// always reads back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "native/patcher/ResourcePatcher.h"

namespace fs = std::filesystem;
using namespace Velmora::Patcher;

namespace {

fs::path g_root;
std::string g_list;

int32_t DownloadList(const char*, const char* localPath, int32_t, void*, DownloadFileCallback) {
    std::ofstream(localPath, std::ios::binary | std::ios::trunc) << g_list;
    return 1;
}

int32_t DownloadEmpty(const char*, const char* localPath, const char*, void* param, DownloadFileCallback notify) {
    std::ofstream(localPath, std::ios::binary | std::ios::trunc).flush();
    notify.OnFileStart(param, 0);
    notify.OnFileDone(param);
    return 1;
}

void DeleteFolder(const char* folder) {
    std::error_code ec;
    fs::remove_all(folder, ec);
}

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/fuzz_patcher_XXXXXX";
    const char* made = ::mkdtemp(pattern);
    Check(made != nullptr);
    g_root = made;
    Callbacks callbacks;
    callbacks.downloadFile = DownloadList;
    callbacks.downloadFileResumable = DownloadEmpty;
    callbacks.deleteDirectory = DeleteFolder;
    callbacks.checkDiskFreeSpace = [](const char*, uint64_t) { return 1; };
    callbacks.dnsGetHostAddress = [](const char*, const char*, int32_t) { return 0; };
    ResourcePatcher::Instance().SetCallbacks(callbacks);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_list.assign(reinterpret_cast<const char*>(data), size);
    const fs::path resources = g_root / "res";
    std::error_code ec;
    fs::remove_all(g_root, ec);
    fs::create_directories(resources / "package", ec);
    std::ofstream(resources / "package" / "lua.png") << "lua version 1";
    std::string error;
    Check(ResourcePatcher::WriteVersionFile(resources.string(), {1, 1}, error));

    Config config;
    config.resourcePath = resources.string();
    config.cachePath = (resources / "cache").string();
    config.address = "http://127.0.0.1:9/patch";
    ResourcePatcher& patcher = ResourcePatcher::Instance();
    patcher.Init(config);
    patcher.AutoUpdate();
    patcher.FullCheck();

    for (const auto& entry : fs::directory_iterator(g_root, ec)) Check(entry.path().filename() == "res");
    // The work folders are gone (a list may not name them).
    for (const auto& entry : fs::directory_iterator(resources, ec)) {
        const std::string name = entry.path().filename().string();
        Check(name.rfind(".patch-aside", 0) != 0 && name.rfind(".unpack-", 0) != 0);
    }
    LocalVersion version;
    Check(ResourcePatcher::ReadVersionFile(resources.string(), version));
    patcher.Release();
    return 0;
}
