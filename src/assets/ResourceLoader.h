#pragma once
// AssetUtility::ResourceLoader: turns a resource path into an engine asset bundle. Opens the bundle
// file of the pack system (on the main thread or the file-loader worker), reads the bundle header,
// creates the engine bundle from memory (compressed files) or from the pack at the bundle's offset,
// at once or over frames, and keeps SepFile bundles as separate files under the cache directory.
// Every onFinish runs on the main thread, exactly once per load; the worker reaches the main thread
// only through the "ResourceLoader" task queue.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/AFileStream.h"
#include "assets/AssetTaskQueue.h"
#include "assets/BundleFileInfo.h"
#include "assets/ECAssetBundleHeader.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Routine.h"
#include "system/Ref.h"

namespace AssetUtility {

class ResourceLoader {
public:
    using Header = std::shared_ptr<ECAssetBundleHeader>;
    using OnFinish = std::function<void(Ref<VornicEngine::AssetBundle>, Header, BundleFileInfo)>;

    static inline bool EnableCreateImmidiateThreshold = false;

    // The assets path the cache lives under; the bootstrap installs its own. Without one, the
    // application's persistent data path is used.
    static void SetAssetsPathProvider(std::function<std::string()> provider);
    static std::string AssetsPath();
    // The cache directory (assets path + "/cache/"), fixed at first use.
    static const std::string& CachePath();
    // Forgets the fixed cache directory (a new session, or a test with a fresh root).
    static void ResetCachePath();
    // CachePath joined with `srcpath` under the shared safe join. A path that climbs out ("..") or is
    // absolute, or leads out through a symbolic link, is refused with a logged error, and the result
    // is empty.
    static std::string GetCacheFileAbsPath(const std::string& srcpath);
    // A cache file `file` (a result of GetCacheFileAbsPath) with `suffix` appended (".dep", ".tmp"),
    // checked from the cache root like it; empty, with a logged error, when refused.
    static std::string CacheFileWithSuffix(const std::string& file, const std::string& suffix);

    static float LoadTimeLimit();
    static void SetLoadTimeLimit(float seconds);
    static int32_t CreateImmidiateThreshold() { return m_CreateImmidiateThreshold; }
    static void SetCreateImmidiateThreshold(int32_t bytes) { m_CreateImmidiateThreshold = bytes; }

    static AssetTaskQueue& GetTaskQueue();

    static void AsyncLoadAssetBundle(const std::string& path, bool syncIO, bool createImmediate, OnFinish onFinish);
    static void LoadAssetBundleImmediate(const std::string& path, const OnFinish& onFinish);
    // The dependency paths of the bundle's header in header order; nothing when the file is missing.
    static std::vector<std::string> GetResDepends(const std::string& path);
    static Ref<AFileStream> LoadFile(const std::string& path);
    static void CreateBundleImmediate(Ref<AFileStream> stream, Header bh, const OnFinish& onFinish,
                                      const std::string& path);
    static VornicEngine::Routine AsyncLoadAssetBundleCoroutine(Ref<AFileStream> stream, Header bh, OnFinish onFinish,
                                                               std::string path);
    static VornicEngine::Routine LoadAssetBundleCoroutine(Ref<AFileStream> stream, OnFinish onFinish, std::string path);
    static VornicEngine::Routine LoadMainAssetCoroutine(std::vector<uint8_t> fileData,
                                                        std::function<void(Ref<VornicEngine::AssetBundle>)> onFinish);
    static void LoadAssetBundleFromSepFile(const std::string& path, const std::string& depFilePath,
                                           const OnFinish& onFinish);
    static bool SaveSepFileToCache(AFileStream* stream, const std::string& sepFilePath, const std::string& depFilePath,
                                   Header& bh);
    // Copies `length` bytes from the stream's position into the file at `filePath` through the atomic
    // writer; a short read throws System::IO::IOException "some thing is wrong" and leaves the file as it was.
    static void WriteStreamToFile(const std::string& filePath, System::IO::Stream& stream, int64_t length);

private:
    // What to do with a stream whose header was read (not cached): create at once or step by step.
    static bool ShouldCreateImmediate(AFileStream& stream, bool createImmediate);
    static void ContinueAfterRead(AssetTaskQueue& queue, Ref<AFileStream> stream, const std::string& path,
                                  const std::string& sep, const std::string& dep, bool createImmediate,
                                  const OnFinish& onFinish, bool onWorker);
    static void Fail(const OnFinish& onFinish) { onFinish({}, {}, {0, false}); }

    static inline std::string m_CachePath;
    static inline int32_t m_CreateImmidiateThreshold = 0;
    static inline std::unique_ptr<AssetTaskQueue> m_taskQueue;
};

}  // namespace AssetUtility
