#pragma once
// AssetUtility::ResourceManager: the one place that loads assets by resource path. One AssetCache
// record per unified path; a request answers from its record or has the bundle loader produce the
// bundle and header, resolves the header's dependencies in order, loads the main asset and calls
// every waiting requester back (chained, in arrival order, each under its own protection). Keeps
// the in-flight counts that protect bundles, the keep flags and release rules, the mini-package
// lists, the load log and the dumps. Main thread only.
//
// Split by topic: ResourceManagerLoading.cpp (requests and loading), ResourceManagerDepends.cpp
// (dependency walk and counts), ResourceManagerRelease.cpp (keep rules and release),
// ResourceManagerLists.cpp (resource lists, log, dumps).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/AssetTaskQueue.h"
#include "assets/BundleFileInfo.h"
#include "assets/ECAssetBundleHeader.h"
#include "engine/assets/AssetBundle.h"
#include "engine/render/Material.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/assets/WeakReference.h"
#include "system/Ref.h"

namespace AssetUtility {

class ResourceManager {
    // The bundles whose dependency walks led to a request, from the top-level one down to the one
    // asking; each link holds its record.
    struct DependChain;
    using Chain = std::shared_ptr<const DependChain>;

public:
    using Asset = Ref<VornicEngine::Object>;
    using Callback = std::function<void(const Asset&)>;
    using ArrayCallback = std::function<void(const std::vector<Asset>&)>;
    using Header = std::shared_ptr<ECAssetBundleHeader>;

    enum class ResolveLevel : int32_t { None = 0, Children = 1, All = 2 };

    // Assets of bundles above this many bytes (or created from a file) load over frames.
    static constexpr int32_t kAsyncLoadAssetThreshold = 200000;
    // Release rule of the release list, and the pause between two passes of the release routine.
    static constexpr int32_t kReleaseMinAge = 20;
    static constexpr double kReleaseAgeSpan = 2380.0;
    static constexpr int32_t kReleaseMinCount = 50;
    static constexpr double kReleaseThreshold = 0.618;
    static constexpr float kReleasePassSeconds = 1.359f;

    class AssetCache {
    public:
        std::string path;
        VornicEngine::WeakReference asset;
        Ref<VornicEngine::AssetBundle> assetBundle;
        Header assetDepends;
        BundleFileInfo bundleFileInfo;
        bool bLoading = false;
        int32_t concurrentLoadingCount = 0;
        // The way down of each request chained behind the running load, in arrival order.
        std::vector<Chain> concurrentChains;
        std::vector<Callback> onLoadFinish;
        int32_t dependedLoadingCount = 0;
        // Set while the record's load is on a dependency cycle: it ends with no asset.
        bool dependCycle = false;
        AssetCache* prevLRUCache = nullptr;
        AssetCache* nextLRUCache = nullptr;
        int32_t LRUAccessTime = 0;

        // The main asset while it is an engine asset that still exists.
        ResourceManager::Asset Asset() const { return asset.Target(); }
        ResourceManager::Asset GetAssetIfReady() const { return bLoading ? ResourceManager::Asset() : Asset(); }
        const Ref<VornicEngine::AssetBundle>& AssetBundle() const { return assetBundle; }
        bool HasLoadedBundle() const { return assetBundle && !assetBundle->IsUnloaded(); }

        void IncDependedLoadingCount() { ++dependedLoadingCount; }
        void DecDependedLoadingCount();
        void UnloadAssetBundle();
        void SetAssetBundle(Ref<VornicEngine::AssetBundle> bundle);
        void UnloadUnusedAssetBundle();
        void Unload();
    };
    using Record = std::shared_ptr<AssetCache>;

    static ResourceManager& Instance();
    // Drops the singleton (its records, sets and release routine); the next Instance() starts anew.
    static void DestroyInstance();

    // Requests.
    static void AsyncLoadResource(const std::string& path, bool syncIO, bool createImmediate, Callback callback);
    static void AsyncLoadResource(const std::vector<std::string>& paths, bool syncIO, bool createImmediate,
                                  ArrayCallback callback);
    static void AsyncLoadResourceAndCleanUp(const std::string& path, bool syncIO, bool createImmediate,
                                            Callback callback);
    static Asset LoadResource(const std::string& path);
    static Asset LoadResourceAndCleanUp(const std::string& path);
    static Asset GetResourceInCache(const std::string& path);
    static Asset GetResourceInCache(const std::string& path, ResolveLevel level, Record* record);
    static std::string UnifyPath(const std::string& path);
    static ResolveLevel IncreaseResolveLevel(ResolveLevel) { return ResolveLevel::All; }

    // The handshake with the unload of unused assets.
    static bool IsLoadingResource() { return m_LoadingResourceCount > 0; }
    static bool IsUnloadingUnusedAssets() { return m_UnloadingUnusedAssetsCount > 0; }
    static void IncUnloadingUnusedAssetsCount() { ++m_UnloadingUnusedAssetsCount; }
    static void DecUnloadingUnusedAssetsCount() { --m_UnloadingUnusedAssetsCount; }
    static int32_t LoadingResourceCount() { return m_LoadingResourceCount; }
    // Waits while loads run, then unloads unused assets, waits for that and one frame more, checks the
    // bundles released after their asset, and ends the unload.
    static VornicEngine::Routine UnloadUnusedAssetsRoutine();
    static void AsyncFinishLoading(std::function<void()> action);

    // Dependencies and release.
    void IncChildrenDependedLoadingCount(AssetCache& record);
    // The same for a request that came down `chain`: what lies below the record on that way down,
    // as the completion of its top-level request counts it off.
    void IncChildrenDependedLoadingCount(AssetCache& record, const Chain& chain);
    void DecDependedLoadingCountRecursively(AssetCache& record);
    static void IncDependedLoadingCount(AssetCache& record) { record.IncDependedLoadingCount(); }
    void PromptIfLoadDependFailed(const std::string& path, const Asset& dependAsset);
    bool ShouldKeepResCache(const AssetCache& record) const;
    bool ShouldKeepBundle(const AssetCache& record) const;
    static bool ShouldKeepInLRU(const Asset&) { return false; }
    static void AddDonotReleaseResPath(const std::string& path);
    void UnloadCachedBundleRecursively(const std::string& path);
    void CheckReleaseBundleAfterAssetReleased();
    bool DisableBundleAfterAssetReleased() const { return m_disableBundleAfterAssetReleased; }
    void SetDisableBundleAfterAssetReleased(bool value) { m_disableBundleAfterAssetReleased = value; }
    static void UnloadAllResources();
    static void UnloadUsedResources();
    bool IsCacheInLRU(const AssetCache& record) const { return record.prevLRUCache && record.nextLRUCache; }
    void PushBackCacheToLRU(AssetCache& record);
    void RemoveCacheFromLRU(AssetCache& record);
    void MoveLRUCacheToRear(AssetCache& record);
    void RefreshLRUAccessTimeRecursively(AssetCache& record);
    bool ShouldReleaseLRUCache(const AssetCache& record, int32_t curTime) const;
    static bool ShouldReleaseLRUCache(int32_t age, int32_t count);
    static int32_t GetTime();
    // One pass of the release routine over the release list.
    void ReleaseLRUPass();

    // Resource lists and diagnostics.
    static void LoadMiniPackResPathSet(const std::string& jsonText);
    static void LoadMiniPackAdditionalResPathSet(const std::string& jsonText);
    static void ClearMiniPackResPathSet() { m_miniPackResPathSet.clear(); }
    static bool IsMiniPackRes(const std::string& path) { return m_miniPackResPathSet.count(UnifyPath(path)) != 0; }
    static bool IsMiniPackage() { return !m_miniPackResPathSet.empty(); }
    static void DumpLoadedRes();
    static void ClearLoadedRes() { m_loadedResPathSet.clear(); }
    static const std::set<std::string>& LoadedResPathSet() { return m_loadedResPathSet; }
    // Every dependency of the bundle, direct or indirect, once each, in the order first found.
    static std::vector<std::string> GetResDepends(const std::string& path);
    static void DumpResDepends(const std::string& path);
    // The list file layout: "{\"reslist\":[", the paths one per line, "]}".
    static std::string ResListText(const std::vector<std::string>& paths);
    static void EnableLog(bool bEnable, bool bPrint);
    static std::string GetLog() { return m_logs.str(); }
    static bool LogEnabled() { return m_bEnableLog; }
    static void Log(const std::string& text);
    static void LogCreateFromMemoryImmediateBegin();
    static void LogCreateFromMemoryImmediateEnd(const std::string& path);
    static void LogAsyncLoadFinish(const std::string& path);
    static void PrintAllResources();
    static void PrintAllAsset();
    static int32_t GetResourceCacheCount(const std::function<bool(const Asset&)>& predicate);

    // Inspection.
    Record FindRecord(const std::string& unifiedPath) const;
    const std::set<std::string>& BundleAfterAssetReleasedSet() const { return m_BundleAfterAssetReleased; }
    int32_t LRUCacheCount() const { return m_assetLRUCacheCount; }
    size_t DonotReleaseAssetCount() const { return m_donotReleaseAssetHolder.size(); }

    ResourceManager();
    ~ResourceManager();

private:
    struct Request {
        bool bAsync = false;
        std::string path;
        bool syncIO = false;
        bool createImmediate = false;
        ResolveLevel level = ResolveLevel::None;
        Callback callback;
        int32_t dependLevel = 0;
        std::string parentPath;
        // For a dependency: the bundles whose walks led here, the one asking last.
        Chain chain;
    };
    struct DependChain {
        Record record;
        Chain parent;
    };
    struct Walk;

    void LoadOrResolveResource(Request request);
    void LoadOrResolveResourceInternal(const Request& request);
    void AsyncLoadOrResolveResourceInternal(const std::string& path, bool syncIO, bool createImmediate,
                                            ResolveLevel level, Callback callback);
    void OnBundleReady(const Record& record, const Request& request, Ref<VornicEngine::AssetBundle> bundle,
                       Header header, bool isNew, bool async);
    void ResolveDependencies(const Record& record, const Request& request, bool isNew, bool async);
    void OnDependenciesDone(const Record& record, const Asset& manual, bool isNew, bool async);
    void OnMainAsset(const Record& record, const Asset& asset);
    void CacheFinishLoading(AssetCache& record, const Asset& asset);
    static void ProtectedOnLoadFinish(const std::string& path, const Callback& callback, const Asset& asset);
    static Asset LoadAsset(VornicEngine::AssetBundle& bundle, const std::string& path);
    static VornicEngine::Routine AsyncLoadAsset(Ref<VornicEngine::AssetBundle> bundle, Callback callback,
                                                std::string path);
    bool IsMaterialHasAllTexture(const AssetCache& record) const;
    bool MakeSureIsMaterialAndHasAllTexture(const AssetCache& record) const { return IsMaterialHasAllTexture(record); }
    static std::string selectFirstAssetName(VornicEngine::AssetBundle& bundle, const std::string& path);
    void UnloadCachedBundle(const std::string& path, std::set<std::string>& visited);
    VornicEngine::Routine ReleaseRoutine();
    // Every record below `record` through the dependencies of the headers, once per way down; an
    // entry leading back to a record on the way down (a cycle) is not followed.
    void ForEachDescendant(AssetCache& record, const std::function<void(AssetCache&)>& action);
    void ForEachDescendant(AssetCache& record, const std::function<void(AssetCache&)>& action,
                           std::vector<const AssetCache*>& chain);
    // For a dependency request joining a running load: the records from the joined one to the
    // requester through dependencies still loading, or nothing when the load does not wait on the
    // requester.
    std::vector<std::string> FindLoadingPath(const std::string& from, const std::string& to) const;
    bool FindLoadingPath(const std::string& at, const std::string& to, std::vector<std::string>& path,
                         std::set<std::string>& visited) const;
    // Answers a dependency request that closes a cycle: logs the cycle, marks its loads to fail and
    // answers the request with no asset.
    void FailDependencyCycle(const Request& request, const std::vector<std::string>& cycle, const std::string& text);
    // For a dependency request: when it closes a cycle (the record is on its own way down, or its
    // running load waits on the bundle asking), fails the cycle and answers; true when it did.
    bool AnswerIfDependencyCycle(AssetCache& record, const Request& request);
    static std::vector<const AssetCache*> ChainRecords(const Chain& chain);
    static std::vector<std::string> CollectDepends(const std::string& path, std::vector<std::string>& chain);
    // "dependency cycle: a -> b -> a": the chain from `from` on and the path met again.
    static std::string CycleText(const std::vector<std::string>& chain, size_t from, const std::string& again);
    static void LogTimed(const std::string& what, const std::string& path);

    std::unordered_map<std::string, Record> m_assetCacheMap;
    AssetCache m_assetLRUCacheHead;
    AssetCache m_assetLRUCacheRear;
    int32_t m_assetLRUCacheCount = 0;
    std::set<std::string> m_donotReleaseResPathSet;
    std::vector<Asset> m_donotReleaseAssetHolder;
    std::set<std::string> m_BundleAfterAssetReleased;
    std::set<std::string> m_tempBundlePathList;
    bool m_disableBundleAfterAssetReleased = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    static inline std::unique_ptr<ResourceManager> m_instance;
    static inline std::set<std::string> m_loadedResPathSet;
    static inline std::set<std::string> m_miniPackResPathSet;
    static inline std::unique_ptr<AssetTaskQueue> m_finishLoadingTaskQueue;
    static inline int32_t m_UnloadingUnusedAssetsCount = 0;
    static inline int32_t m_LoadingResourceCount = 0;
    static inline bool m_bEnableLog = false;
    static inline bool m_bPrintLog = false;
    static inline std::ostringstream m_logs;
    static inline float m_lastAsyncLoadBeginTime = -1.0f, m_totalAsyncLoadTime = 0.0f, m_lastLoadBeginTime = 0.0f,
                        m_totalLoadTime = 0.0f, m_lastCreateFromMemoryImmediateEndTime = 0.0f,
                        m_totalCreateFromMemoryImmediateEndTime = 0.0f;
};

}  // namespace AssetUtility
