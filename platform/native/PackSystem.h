#pragma once
// The pack system of libVelmora.so: numbered layers, each with a base directory, optional loose files
// and packs mounted under folder names. Layers are searched from the lowest index up; inside a layer
// a loose file (where allowed) comes before the packs, and the packs are searched in opening order.
//
// Set-up calls take the lock exclusively; lookups and reads share it, so the main thread and the
// file-loader worker read at once while nothing can close a pack under them.

#include <atomic>
#include <cstdint>
#include <map>
#include <shared_mutex>
#include <string>
#include <string_view>

#include "native/LooseFileIndex.h"
#include "native/PackLayer.h"

namespace Velmora {

// Where a file was found: in a pack (pack and entry set) or as a loose file (loosePath set).
struct FoundFile {
    const VelmoraPack::PackFile* pack = nullptr;
    const VelmoraPack::Entry* entry = nullptr;
    std::string loosePath;
};

class PackSystem {
public:
    static PackSystem& Instance();

    void Finalize();
    void SetAlgorithmID(int32_t id);
    bool InitPackageLayer(int32_t layer, std::string_view baseDir, bool allowSepFile);
    void SetReadOnly(int32_t layer, bool readOnly);
    void SetKeepFullPath(int32_t layer, bool keepFullPath);
    bool OpenFilePackage(int32_t layer, std::string_view packPath, std::string_view folder);
    void CloseAllFilePackages();
    void CloseAllPackagesOfLayer(int32_t layer);

    bool IsFileExist(std::string_view path);
    // The whole file in a new buffer of at least one byte, to be freed with ReleaseFileBuffer.
    bool ReadFileAllBytes(std::string_view path, uint8_t** data, int32_t* length);
    static bool ReadSepFileAllBytes(std::string_view fullPath, uint8_t** data, int32_t* length);
    static void ReleaseFileBuffer(void* buffer);
    // Diagnostics for leak checks: buffers handed out, buffers given back, and release calls with null.
    static void BufferCounters(int64_t& handedOut, int64_t& released, int64_t& nullReleases);
    // Location query: the file to open, the first byte's offset in it and the length (negative for a
    // loose file); `compressed` set for a compressed packed file.
    bool GetFileInfo(std::string_view path, std::string& fileName, int64_t& offset, int64_t& length, bool& compressed);

private:
    // Finds `path` under the shared lock (held by the caller). Logs and returns false for a refused path.
    bool Find(std::string_view path, FoundFile& found) const;
    PackLayer* Layer(int32_t layer, const char* operation);

    std::shared_mutex m_lock;
    std::map<int32_t, PackLayer> m_layers;
    mutable LooseFileIndex m_looseFiles;
    int32_t m_algorithmId = 161;
    static inline std::atomic<int64_t> s_handedOut{0};
    static inline std::atomic<int64_t> s_released{0};
    static inline std::atomic<int64_t> s_nullReleases{0};
};

}  // namespace Velmora
