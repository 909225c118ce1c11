/*
 * Resolves game paths to loose files or pack entries and hands their bytes out in malloc'ed
 * buffers. A layer must get its base directory from InitPackageLayer before packs can be opened or
 * flags set on it. Existence checks, reads and location queries then share Find. Set-up calls hold
 * m_lock exclusively, while lookups keep it shared until they are done, because a FoundFile points
 * into packs the layers own. A PackError thrown while opening or reading ends here as a logged
 * false result.
 */
#include "native/PackSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "native/Runtime.h"
#include "native/pack/PathRules.h"
#include "system/IO/SafePath.h"

namespace Velmora {
namespace {

constexpr std::string_view kAssetsScheme = "assets://";

// stat follows symbolic links, so a link to a regular file counts, while a directory or a missing
// path gives false. The size is written only on success.
bool IsRegularFile(const std::filesystem::path& path, uint64_t* size = nullptr) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (size != nullptr) *size = static_cast<uint64_t>(st.st_size);
    return true;
}

// A buffer the caller frees with ReleaseFileBuffer; never null, so success always hands out a pointer.
uint8_t* NewBuffer(uint64_t size) {
    // malloc(0) may return null, which would look like a lack of memory, so an empty file gets one
    // byte.
    void* p = std::malloc(size > 0 ? static_cast<size_t>(size) : 1);
    if (p == nullptr) throw VelmoraPack::PackError("out of memory for a " + std::to_string(size) + "-byte file");
    return static_cast<uint8_t*>(p);
}

// Called before the arguments are checked, so a failed call leaves null and 0 instead of the
// caller's old values.
void ClearOut(uint8_t** data, int32_t* length) {
    if (data != nullptr) *data = nullptr;
    if (length != nullptr) *length = 0;
}

}  // namespace

PackSystem& PackSystem::Instance() {
    static PackSystem s_instance;
    return s_instance;
}

// Waits for running reads, then drops the layers, which closes their packs. The algorithm id and
// the buffer counters stay as they are, and buffers already handed out remain the caller's to
// release.
void PackSystem::Finalize() {
    std::unique_lock guard(m_lock);
    m_layers.clear();
    m_looseFiles.Clear();
}

// The id is only compared when a pack is opened; packs already open are not affected.
void PackSystem::SetAlgorithmID(int32_t id) {
    std::unique_lock guard(m_lock);
    m_algorithmId = id;
}

// The caller holds m_lock exclusively. The pointer stays good when other layers are added, since
// map nodes do not move, but not past Finalize.
PackLayer* PackSystem::Layer(int32_t layer, const char* operation) {
    auto it = m_layers.find(layer);
    if (it == m_layers.end()) {
        Log(kLogWarning, std::string(operation) + ": layer " + std::to_string(layer) + " has no base directory");
        return nullptr;
    }
    return &it->second;
}

// The directory is worked out before the lock is taken and the map touched, so a refused call
// leaves an existing layer as it was.
bool PackSystem::InitPackageLayer(int32_t layer, std::string_view baseDir, bool allowSepFile) {
    if (layer < 0 || baseDir.empty()) {
        Log(kLogError, "af_InitPackageLayer: refused layer " + std::to_string(layer) + " with base directory '" +
                           std::string(baseDir) + "'");
        return false;
    }
    std::filesystem::path base;
    if (baseDir.starts_with(kAssetsScheme)) {
        // A path inside the application package: read under the data path given by setupAssetFILEWrapper.
        const std::string dataPath = AssetDataPath();
        if (dataPath.empty()) {
            Log(kLogError,
                "af_InitPackageLayer: '" + std::string(baseDir) + "' needs the asset data path, which is not set");
            return false;
        }
        const std::string_view inside = baseDir.substr(kAssetsScheme.size());
        if (inside.empty()) {
            base = dataPath;
        } else {
            const std::string error = System::IO::SafePath::TryJoin(dataPath, inside, base);
            if (!error.empty()) {
                Log(kLogError, "af_InitPackageLayer: " + error);
                return false;
            }
        }
    } else {
        base = std::string(baseDir);
    }
    std::unique_lock guard(m_lock);
    // The first call for an index creates the layer; a later one changes only the directory and
    // allowSepFile, keeping the open packs and the other two flags.
    PackLayer& target = m_layers[layer];
    target.baseDir = std::move(base);
    target.allowSepFile = allowSepFile;
    return true;
}

void PackSystem::SetReadOnly(int32_t layer, bool readOnly) {
    std::unique_lock guard(m_lock);
    if (PackLayer* l = Layer(layer, "exp_af_SetReadOnly")) l->readOnly = readOnly;
}

// Find reads the flag at each lookup, so a change also applies to packs that are already open.
void PackSystem::SetKeepFullPath(int32_t layer, bool keepFullPath) {
    std::unique_lock guard(m_lock);
    if (PackLayer* l = Layer(layer, "exp_af_SetKeepFullPath")) l->keepFullPath = keepFullPath;
}

bool PackSystem::OpenFilePackage(int32_t layer, std::string_view packPath, std::string_view folder) {
    std::unique_lock guard(m_lock);
    PackLayer* target = Layer(layer, "af_OpenFilePackage");
    if (target == nullptr) return false;
    if (m_algorithmId != VelmoraPack::kAlgorithmId) {
        Log(kLogError, "af_OpenFilePackage: pack algorithm " + std::to_string(m_algorithmId) +
                           " is not supported (only " + std::to_string(VelmoraPack::kAlgorithmId) + ")");
        return false;
    }
    std::string folderNormal;
    // With no folder the key stays empty, and Find then matches the pack's entries without any
    // prefix.
    if (!folder.empty()) {
        if (auto why = VelmoraPack::NormaliseRelative(folder, folderNormal)) {
            Log(kLogError, "af_OpenFilePackage: refused folder '" + std::string(folder) + "': " + *why);
            return false;
        }
    }
    std::filesystem::path path;
    if (const std::string error = System::IO::SafePath::TryJoin(target->baseDir, packPath, path); !error.empty()) {
        Log(kLogError, "af_OpenFilePackage: " + error);
        return false;
    }
    try {
        MountedPack mounted;
        mounted.file = VelmoraPack::PackFile::Open(path.string());
        // The key must be made before the next line moves folderNormal away.
        mounted.folderKey = VelmoraPack::LowerKey(folderNormal);
        mounted.folder = std::move(folderNormal);
        // Added only after Open succeeded, so a failed pack leaves the list unchanged. The
        // position decides the search order, and opening a pack twice mounts it twice.
        target->packs.push_back(std::move(mounted));
        return true;
    } catch (const VelmoraPack::PackError& e) {
        // A pack that is simply not there is an expected answer (the game tries optional layers); a
        // pack that is there but damaged is an error.
        Log(IsRegularFile(path) ? kLogError : kLogWarning, std::string("af_OpenFilePackage: ") + e.what());
        return false;
    }
}

// The layers keep their directories and flags, so packs can be opened again without another
// InitPackageLayer.
void PackSystem::CloseAllFilePackages() {
    std::unique_lock guard(m_lock);
    for (auto& [index, layer] : m_layers) layer.packs.clear();
}

// Unlike the flag setters, this passes over an unknown layer without logging.
void PackSystem::CloseAllPackagesOfLayer(int32_t layer) {
    std::unique_lock guard(m_lock);
    auto it = m_layers.find(layer);
    if (it != m_layers.end()) it->second.packs.clear();
}

// Expects a fresh FoundFile, since callers recognise a loose file by its null pack. The pack and
// entry pointers hold only while the caller keeps the lock.
bool PackSystem::Find(std::string_view path, FoundFile& found) const {
    std::string relative;
    if (auto why = VelmoraPack::NormaliseRelative(path, relative)) {
        Log(kLogWarning, "pack system: refused path '" + std::string(path) + "': " + *why);
        return false;
    }
    const std::string key = VelmoraPack::LowerKey(relative);
    // The map runs in index order and the first hit wins: a pack entry in layer 0 hides a loose
    // file of the same path in layer 1.
    for (const auto& [index, layer] : m_layers) {
        if (layer.allowSepFile) {
            // The path as written first; else matched ignoring letter case, as pack entries are, so a
            // loose override wins whatever case its name was given. The full join (symbolic links
            // resolved) only for a file that is there.
            std::string actual = relative;
            if (!IsRegularFile(layer.baseDir / actual) &&
                (!m_looseFiles.Resolve(layer.baseDir, relative, actual) || !IsRegularFile(layer.baseDir / actual))) {
                actual.clear();
            }
            if (!actual.empty()) {
                std::filesystem::path loose;
                // A refused join ends the whole search; neither this layer's packs nor later
                // layers are tried.
                if (const std::string error = System::IO::SafePath::TryJoin(layer.baseDir, actual, loose);
                    !error.empty()) {
                    Log(kLogWarning, "pack system: " + error);
                    return false;
                }
                found.loosePath = loose.string();
                return true;
            }
        }
        for (const MountedPack& mounted : layer.packs) {
            std::string_view entryKey = key;
            if (!layer.keepFullPath && !mounted.folderKey.empty()) {
                // With the folder "arts", the key "arts/ui/a.png" has its slash at index 4 and
                // leaves "ui/a.png". "artsy/a.png" fails on the slash, and "arts" alone is too
                // short, which also keeps the index in range.
                if (!entryKey.starts_with(mounted.folderKey) || entryKey.size() <= mounted.folderKey.size() ||
                    entryKey[mounted.folderKey.size()] != '/') {
                    continue;
                }
                entryKey.remove_prefix(mounted.folderKey.size() + 1);
            }
            if (const VelmoraPack::Entry* entry = mounted.file->Index().FindLower(entryKey)) {
                found.pack = mounted.file.get();
                found.entry = entry;
                return true;
            }
        }
    }
    return false;
}

bool PackSystem::IsFileExist(std::string_view path) {
    std::shared_lock guard(m_lock);
    FoundFile found;
    return Find(path, found);
}

bool PackSystem::ReadFileAllBytes(std::string_view path, uint8_t** data, int32_t* length) {
    ClearOut(data, length);
    if (data == nullptr || length == nullptr) return false;
    std::shared_lock guard(m_lock);
    FoundFile found;
    if (!Find(path, found)) return false;
    // The static reader takes no lock and counts the buffer itself, so it can run under the shared
    // lock and must not be counted again here.
    if (found.pack == nullptr) return ReadSepFileAllBytes(found.loosePath, data, length);
    uint8_t* buffer = nullptr;
    try {
        buffer = NewBuffer(found.entry->size);
        found.pack->Read(*found.entry, buffer);
    } catch (const std::exception& e) {
        // The buffer is still null when the allocation was what failed; free accepts that.
        std::free(buffer);
        Log(kLogError, std::string("af_ReadFileAllBytes: ") + e.what());
        return false;
    }
    *data = buffer;
    *length = static_cast<int32_t>(found.entry->size);
    // Relaxed order is enough: the counter only tallies and publishes no other data.
    s_handedOut.fetch_add(1, std::memory_order_relaxed);
    return true;
}

// Opens the path as given, without consulting layers or base directories.
bool PackSystem::ReadSepFileAllBytes(std::string_view fullPath, uint8_t** data, int32_t* length) {
    ClearOut(data, length);
    if (data == nullptr || length == nullptr || fullPath.empty()) return false;
    const std::string name(fullPath);
    // Opened without blocking and taken only as a regular file: a pipe at the path is refused, not waited on.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    // Closes the descriptor on each return below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Asking the open descriptor, not the path, ties type and size to the file being read even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const uint64_t size = static_cast<uint64_t>(st.st_size);
    if (size > VelmoraPack::kMaxEntrySize) {
        Log(kLogError, "af_ReadSepFileAllBytes: '" + name + "' is larger than a 32-bit length");
        return false;
    }
    uint8_t* buffer = nullptr;
    try {
        buffer = NewBuffer(size);
    } catch (const std::exception& e) {
        Log(kLogError, std::string("af_ReadSepFileAllBytes: ") + e.what());
        return false;
    }
    uint64_t got = 0;
    // read may deliver less than asked, so it is repeated; an interrupted call is retried. A file
    // that shrank ends the loop early and fails the size check, and one that grew is read only up
    // to the size seen first.
    while (got < size) {
        const ssize_t n = ::read(fd, buffer + got, static_cast<size_t>(size - got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<uint64_t>(n);
    }
    if (got != size) {
        std::free(buffer);
        Log(kLogError, "af_ReadSepFileAllBytes: '" + name + "' could not be read whole");
        return false;
    }
    *data = buffer;
    *length = static_cast<int32_t>(size);
    s_handedOut.fetch_add(1, std::memory_order_relaxed);
    return true;
}

// Only for buffers from the read calls, whose malloc this free matches. Null is harmless and
// counted apart.
void PackSystem::ReleaseFileBuffer(void* buffer) {
    (buffer != nullptr ? s_released : s_nullReleases).fetch_add(1, std::memory_order_relaxed);
    std::free(buffer);
}

// Three separate loads, not one snapshot: the numbers can disagree slightly while other threads
// read or release.
void PackSystem::BufferCounters(int64_t& handedOut, int64_t& released, int64_t& nullReleases) {
    handedOut = s_handedOut.load();
    released = s_released.load();
    nullReleases = s_nullReleases.load();
}

bool PackSystem::GetFileInfo(std::string_view path, std::string& fileName, int64_t& offset, int64_t& length,
                             bool& compressed) {
    std::shared_lock guard(m_lock);
    FoundFile found;
    if (!Find(path, found)) return false;
    if (found.pack == nullptr) {
        fileName = found.loosePath;
        offset = 0;
        // Marks a loose file, whose size is not looked up here.
        length = -1;
        compressed = false;
        return true;
    }
    fileName = found.pack->Path();
    offset = static_cast<int64_t>(found.entry->offset);
    // For a compressed entry this is the inflated size, not the number of bytes it takes up in the
    // pack.
    length = static_cast<int64_t>(found.entry->size);
    compressed = found.entry->method == VelmoraPack::Method::Compressed;
    return true;
}

}  // namespace Velmora
