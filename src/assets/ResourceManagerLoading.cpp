// ResourceManager: the singleton, requests from the first call to the last callback, and the
// asset-loading steps.
#include <algorithm>

#include "assets/ResourceLoader.h"
#include "assets/ResourcePath.h"
#include "assets/ResourceManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/assets/Resources.h"
#include "engine/render/Texture2D.h"
#include "system/Exception.h"
#include "system/Format.h"

namespace AssetUtility {

using VornicEngine::AssetBundle;
using VornicEngine::Debug;

// The two ends of the LRU list point at each other, which is its empty state. The release routine
// starts here as well, so the loader's task queue has to be usable before the first call to
// Instance.
ResourceManager::ResourceManager() {
    m_assetLRUCacheHead.nextLRUCache = &m_assetLRUCacheRear;
    m_assetLRUCacheRear.prevLRUCache = &m_assetLRUCacheHead;
    ResourceLoader::GetTaskQueue().StartCoroutine(ReleaseRoutine());
}

// Callbacks still waiting hold a weak pointer to `m_alive` and test whether it has expired, which
// happens when the member is destroyed after this body.
ResourceManager::~ResourceManager() { *m_alive = false; }

// Created on first use and without a lock, so calls must come from one thread.
ResourceManager& ResourceManager::Instance() {
    if (!m_instance) m_instance = std::make_unique<ResourceManager>();
    return *m_instance;
}

// The two counters are not part of the instance and would keep their values, so they are reset by
// hand.
void ResourceManager::DestroyInstance() {
    m_instance.reset();
    m_LoadingResourceCount = 0;
    m_UnloadingUnusedAssetsCount = 0;
}

std::string ResourceManager::UnifyPath(const std::string& path) { return ResourcePath::Unify(path); }

// Expects a path already unified. An unknown path gives an empty record and, unlike `operator[]`,
// adds nothing to the map.
ResourceManager::Record ResourceManager::FindRecord(const std::string& unifiedPath) const {
    auto it = m_assetCacheMap.find(unifiedPath);
    return it == m_assetCacheMap.end() ? Record() : it->second;
}

ResourceManager::Asset ResourceManager::GetResourceInCache(const std::string& path) {
    return GetResourceInCache(path, ResolveLevel::None, nullptr);
}

// Returns an asset only if it can be used right now. `record`, if given, is filled even when the
// asset is refused, for example while it is loading. A level above None is refused without a
// lookup and leaves `record` empty.
ResourceManager::Asset ResourceManager::GetResourceInCache(const std::string& path, ResolveLevel level,
                                                           Record* record) {
    if (record) record->reset();
    if (level > ResolveLevel::None) return {};
    Record found = Instance().FindRecord(UnifyPath(path));
    if (record) *record = found;
    if (!found || found->bLoading) return {};
    Asset asset = found->Asset();
    if (!asset) return {};
    // A material lacking a texture counts as a miss, so the caller goes through the full load,
    // which sets the textures again.
    if ((System::As<VornicEngine::Material>(asset.Get()) != nullptr) &&
        !Instance().MakeSureIsMaterialAndHasAllTexture(*found))
        return {};
    return asset;
}

// For a cached asset the callback runs inside this call, before it returns.
void ResourceManager::AsyncLoadResource(const std::string& path, bool syncIO, bool createImmediate, Callback callback) {
    Instance().AsyncLoadOrResolveResourceInternal(path, syncIO, createImmediate, ResolveLevel::None,
                                                  std::move(callback));
}

// Calls back once, after the last path is answered. Results keep the order of `paths`, and a
// failed path leaves an empty asset in its slot.
void ResourceManager::AsyncLoadResource(const std::vector<std::string>& paths, bool syncIO, bool createImmediate,
                                        ArrayCallback callback) {
    // An empty list has nothing to wait for: it answers at once with an empty result.
    if (paths.empty()) {
        if (callback) callback({});
        return;
    }
    struct State {
        std::vector<Asset> results;
        size_t outstanding;
        ArrayCallback callback;
    };
    // The full number is set before the loop, since cached paths answer inside it: with three
    // paths and the first cached, the count is already 2 when the second is requested.
    auto state = std::make_shared<State>(State{std::vector<Asset>(paths.size()), paths.size(), std::move(callback)});
    for (size_t i = 0; i < paths.size(); ++i) {
        AsyncLoadResource(paths[i], syncIO, createImmediate, [state, i](const Asset& asset) {
            state->results[i] = asset;
            if (--state->outstanding == 0 && state->callback) state->callback(state->results);
        });
    }
}

// The path is unified once, so that the load and the clean-up name the same record.
void ResourceManager::AsyncLoadResourceAndCleanUp(const std::string& path, bool syncIO, bool createImmediate,
                                                  Callback callback) {
    const std::string unified = UnifyPath(path);
    AsyncLoadResource(unified, syncIO, createImmediate, [callback = std::move(callback), unified](const Asset& asset) {
        // The clean-up runs also when the caller's callback fails; the failure then passes on.
        std::exception_ptr failure;
        try {
            if (callback) callback(asset);
        } catch (const std::exception&) {
            failure = std::current_exception();
        }
        // The callback may have destroyed the manager. Instance() would create a new one just for
        // the clean-up, so the pointer is tested instead.
        if (m_instance) m_instance->UnloadCachedBundleRecursively(unified);
        // The exception ends up in ProtectedOnLoadFinish, which logs it.
        if (failure) std::rethrow_exception(failure);
    });
}

// Runs the load in this call. If an asynchronous load of the same path is already running, the
// callback only joins its queue and the result here is empty.
ResourceManager::Asset ResourceManager::LoadResource(const std::string& path) {
    // Shared and not a plain local, because a queued callback may write to it after this method
    // has returned.
    auto holder = std::make_shared<Asset>();
    const double begin = VornicEngine::ClockService::RealtimeSinceStartup();
    if (m_bEnableLog) m_lastLoadBeginTime = static_cast<float>(begin);
    Instance().LoadOrResolveResource(
        {false, path, true, true, ResolveLevel::None, [holder](const Asset& asset) { *holder = asset; }, 0, {}, {}});
    if (m_bEnableLog) {
        const double elapsed = VornicEngine::ClockService::RealtimeSinceStartup() - begin;
        m_totalLoadTime += static_cast<float>(elapsed);
        Log(System::Format::String("LoadRes: {0} @ {1} ms", path, elapsed * 1000.0));
    }
    return *holder;
}

ResourceManager::Asset ResourceManager::LoadResourceAndCleanUp(const std::string& path) {
    const std::string unified = UnifyPath(path);
    // The asset is held here before its bundles are released.
    Asset asset = LoadResource(unified);
    Instance().UnloadCachedBundleRecursively(unified);
    return asset;
}

void ResourceManager::AsyncLoadOrResolveResourceInternal(const std::string& path, bool syncIO, bool createImmediate,
                                                         ResolveLevel level, Callback callback) {
    Record record;
    // The short way for cached assets: no counts are raised, no task is queued, and the callback
    // runs at once. `record` is set whenever an asset comes back.
    if (Asset asset = GetResourceInCache(path, level, &record)) {
        if (m_bEnableLog) m_lastAsyncLoadBeginTime = -1.0f;
        RefreshLRUAccessTimeRecursively(*record);
        LogAsyncLoadFinish(path);
        ProtectedOnLoadFinish(path, callback, asset);
        return;
    }
    LoadOrResolveResource({true, path, syncIO, createImmediate, level, std::move(callback), 0, {}, {}});
}

// Unifies the path and, for a top-level request, wraps the callback in the step that takes the
// counts off again. Synchronous requests run here; asynchronous ones go through the main-thread
// queue.
void ResourceManager::LoadOrResolveResource(Request request) {
    request.path = UnifyPath(request.path);
    const bool topLevel = request.dependLevel == 0;
    if (topLevel) {
        // The completion step: every count back where the request found it, then the caller.
        std::weak_ptr<bool> alive = m_alive;
        request.callback = [this, alive, path = request.path, user = std::move(request.callback)](const Asset& asset) {
            if (!alive.expired()) {
                // Looked up again by path, since the record may have left the map while the load
                // ran.
                if (Record record = FindRecord(path)) {
                    DecDependedLoadingCountRecursively(*record);
                    RefreshLRUAccessTimeRecursively(*record);
                }
            }
            --m_LoadingResourceCount;
            // The caller comes last, when this request no longer holds any counts, so it may
            // unload or load again from its callback.
            if (user) user(asset);
        };
    }
    if (!request.bAsync) {
        if (topLevel) ++m_LoadingResourceCount;
        LoadOrResolveResourceInternal(request);
        return;
    }
    auto process = [this, request] {
        // Counted when the step runs and not when it is queued, so a request held back by an
        // unload does not itself count as a running load.
        if (request.dependLevel == 0) ++m_LoadingResourceCount;
        LoadOrResolveResourceInternal(request);
    };
    AssetTaskQueue& queue = ResourceLoader::GetTaskQueue();
    // Dependencies are not held back: they belong to a load already under way, which has to be
    // able to finish.
    if (!topLevel || !IsUnloadingUnusedAssets()) {
        queue.AddActionInMainThread(std::move(process));
        return;
    }
    // A top-level request waits, one frame per step, until the unload of unused assets is over.
    queue.AddCoroutineInMainThread([](std::function<void()> run) -> VornicEngine::Routine {
        while (IsUnloadingUnusedAssets()) co_yield nullptr;
        // `run` is a parameter, so it lives in the coroutine's frame. A capture would be gone with
        // the temporary lambda by the time the coroutine resumes.
        run();
    }(std::move(process)));
}

// A request ends in one of four ways: refused for a cycle, joined to a running load, answered from
// the cache, or starting a load. The records below are counted at once for a cached answer, in
// CacheFinishLoading for a joined request, and by the dependencies' own requests for a new load.
void ResourceManager::LoadOrResolveResourceInternal(const Request& request) {
    const std::string& path = request.path;
    if (path.empty()) Debug::LogWarning("AsyncLoadOrResolveResource, path is \"\"!");
    Record& slot = m_assetCacheMap[path];
    if (!slot) {
        slot = std::make_shared<AssetCache>();
        slot->path = path;
    }
    // A copy and not the reference into the map, so the record stays alive whatever the callbacks
    // below do to the map.
    Record record = slot;
    // A dependency that closes a cycle would wait for ever on a load that waits on it: the loads on
    // the cycle fail instead.
    if (request.dependLevel > 0 && AnswerIfDependencyCycle(*record, request)) return;
    // Comes after the cycle test, which does its own counting when it answers a request.
    record->IncDependedLoadingCount();
    if (record->bLoading) {
        // The header may not be read yet, so the counts below the record wait until the load ends.
        // The chain is kept because each joined request may have come down another way.
        ++record->concurrentLoadingCount;
        record->concurrentChains.push_back(request.chain);
        record->onLoadFinish.push_back(request.callback);
        return;
    }
    if (Asset asset = record->Asset()) {
        const bool isMaterial = (System::As<VornicEngine::Material>(asset.Get()) != nullptr);
        const bool complete = isMaterial && MakeSureIsMaterialAndHasAllTexture(*record);
        // At level None a live asset is enough, though a material needs its textures too. At a
        // higher level the bundle must be loaded, and the asset must be a complete material or one
        // that is kept in the cache.
        if ((request.level == ResolveLevel::None && (!isMaterial || complete)) ||
            (record->HasLoadedBundle() && (complete || ShouldKeepResCache(*record)))) {
            // The dependencies get no requests of their own here, so their counts are raised
            // directly.
            IncChildrenDependedLoadingCount(*record, request.chain);
            ProtectedOnLoadFinish(path, request.callback, asset);
            return;
        }
    }
    if (m_bEnableLog && request.dependLevel == 0) Log("------------ no cache: " + path);
    record->bLoading = true;
    record->concurrentLoadingCount = 0;
    record->concurrentChains.clear();
    // CacheFinishLoading empties this list before `bLoading` can be set again. Leftover callbacks
    // would otherwise be answered by a load they did not ask for.
    if (!record->onLoadFinish.empty()) {
        throw System::InvalidOperationException("cache.onLoadFinish should be null, got " +
                                                std::to_string(record->onLoadFinish.size()) + " callbacks");
    }
    // Queued before the load starts, since an immediate load finishes inside the calls below.
    record->onLoadFinish.push_back(request.callback);
    // A bundle still loaded is used again without reading the file, and `isNew` is false so that a
    // live asset can be kept. An empty path without a bundle passes null and ends as a failed
    // load.
    if (path.empty() || record->HasLoadedBundle()) {
        const BundleFileInfo& info = record->bundleFileInfo;
        OnBundleReady(record, request, record->HasLoadedBundle() ? record->assetBundle : Ref<AssetBundle>(),
                      record->assetDepends, false,
                      request.bAsync && (info.fileLength > kAsyncLoadAssetThreshold || info.createFromFile));
        return;
    }
    LogTimed("LoadAssetBundle begin: ", path);
    std::weak_ptr<bool> alive = m_alive;
    // Captures the record and the request by value, as the answer may come after this method has
    // returned.
    auto onFinish = [this, alive, record, request](Ref<AssetBundle> bundle, Header header, BundleFileInfo info) {
        if (alive.expired()) return;
        record->bundleFileInfo = info;
        LogTimed("LoadAssetBundle finish: ", request.path);
        // Only bundles above the size threshold, or created from a file, load their assets over
        // several frames; smaller ones do so in one step even for an asynchronous request.
        OnBundleReady(record, request, std::move(bundle), std::move(header), true,
                      request.bAsync && (info.fileLength > kAsyncLoadAssetThreshold || info.createFromFile));
    };
    if (request.bAsync) {
        ResourceLoader::AsyncLoadAssetBundle(path, request.syncIO, request.createImmediate, std::move(onFinish));
    } else {
        ResourceLoader::LoadAssetBundleImmediate(path, onFinish);
    }
}

// Called with the record marked as loading. From here each way leads to CacheFinishLoading, which
// clears the mark.
void ResourceManager::OnBundleReady(const Record& record, const Request& request, Ref<AssetBundle> bundle,
                                    Header header, bool isNew, bool async) {
    if (!bundle) {
        Debug::LogWarning("Failed to load assetbundle file: " + record->path);
        // No dependency is requested on this way, but the completion step will take a count off
        // each record below, following a header left from an earlier load. Raising them here keeps
        // the two equal.
        IncChildrenDependedLoadingCount(*record, request.chain);
        record->asset.Reset();
        CacheFinishLoading(*record, {});
        return;
    }
    record->SetAssetBundle(std::move(bundle));
    // Set before the dependencies are requested: the cycle search follows the headers of running
    // loads.
    record->assetDepends = std::move(header);
    if (!record->assetDepends || record->assetDepends->deps.empty()) {
        OnDependenciesDone(record, {}, isNew, async);
        return;
    }
    ResolveDependencies(record, request, isNew, async);
}

// Chooses where the asset comes from, in this order: none on a cycle, the one built from the
// dependencies, the one still alive, and last the bundle itself.
void ResourceManager::OnDependenciesDone(const Record& record, const Asset& manual, bool isNew, bool async) {
    if (record->dependCycle) {
        // On a dependency cycle: no asset, and the bundle goes (its record stays for the counts).
        Debug::LogWarning("Failed to load " + record->path + ": it is on a dependency cycle");
        record->UnloadAssetBundle();
        record->asset.Reset();
        CacheFinishLoading(*record, {});
        return;
    }
    if (!record->HasLoadedBundle()) Debug::LogWarning("asset bundle is null when loading asset: " + record->path);
    if (manual) {
        OnMainAsset(record, manual);
        return;
    }
    // A live asset is kept only if the bundle was not read anew. Materials are left out and loaded
    // from the bundle again.
    if (Asset existing = record->Asset();
        !isNew && existing && !(System::As<VornicEngine::Material>(existing.Get()) != nullptr)) {
        OnMainAsset(record, existing);
        return;
    }
    if (!record->HasLoadedBundle()) {
        OnMainAsset(record, {});
        return;
    }
    if (async) {
        std::weak_ptr<bool> alive = m_alive;
        // The routine gets its own reference to the bundle and so holds it until the asset is
        // there.
        ResourceLoader::GetTaskQueue().AddCoroutineInMainThread(AsyncLoadAsset(
            record->assetBundle,
            [this, alive, record](const Asset& asset) {
                if (!alive.expired()) OnMainAsset(record, asset);
            },
            record->path));
        return;
    }
    Asset asset = LoadAsset(*record->assetBundle, record->path);
    LogTimed("AssetBundle.LoadAllAssets finish: ", record->path);
    OnMainAsset(record, asset);
}

// The common last step of the loads that got as far as looking for an asset; an empty one is
// logged and passed on.
void ResourceManager::OnMainAsset(const Record& record, const Asset& asset) {
    if (!asset) Debug::LogError("Failed to load main asset of: " + record->path);
    // Read before the reference is replaced. If the asset was still alive, it is not added to the
    // holder a second time.
    const bool had = static_cast<bool>(record->Asset());
    // Only a weak reference: the record does not keep the asset alive. Assets meant to stay get a
    // strong one in `m_donotReleaseAssetHolder`.
    record->asset = VornicEngine::WeakReference(asset.Get());
    if (asset && !had && ShouldKeepResCache(*record)) m_donotReleaseAssetHolder.push_back(asset);
    // The loaded-resource record lists every path whose load delivered an asset.
    if (asset) m_loadedResPathSet.insert(record->path);
    LogTimed("LoadAsset finish: ", record->path);
    CacheFinishLoading(*record, asset);
}

// The record is fully back to idle before the first callback runs, because a callback may request
// the same path again and start a new load on it.
void ResourceManager::CacheFinishLoading(AssetCache& record, const Asset& asset) {
    record.bLoading = false;
    record.dependCycle = false;
    // One count below the record per chained request, along that request's own way down.
    std::vector<Chain> chains = std::move(record.concurrentChains);
    record.concurrentChains.clear();
    // Two joined requests add two counts to a child reached by one way. This must happen before
    // the callbacks, since a top-level completion takes its counts off there.
    for (int32_t i = 0; i < record.concurrentLoadingCount; ++i)
        IncChildrenDependedLoadingCount(record, static_cast<size_t>(i) < chains.size() ? chains[i] : Chain());
    record.concurrentLoadingCount = 0;
    // Moved out first, so callbacks added during the loop belong to the next load and do not
    // change the list being walked.
    std::vector<Callback> chain = std::move(record.onLoadFinish);
    record.onLoadFinish.clear();
    for (const Callback& callback : chain) ProtectedOnLoadFinish(record.path, callback, asset);
}

// One failing callback must not keep the others in the list from being answered, so its exception
// is logged and dropped.
void ResourceManager::ProtectedOnLoadFinish(const std::string& path, const Callback& callback, const Asset& asset) {
    if (!callback) return;
    try {
        callback(asset);
    } catch (const std::exception& e) {
        Debug::LogWarning("Failed to invoke callback when loading: " + path);
        Debug::LogException(e);
    }
}

// A streamed scene bundle has no assets to load, so the bundle itself is registered and returned
// as the asset. For other bundles the first asset is the main one.
ResourceManager::Asset ResourceManager::LoadAsset(AssetBundle& bundle, const std::string& path) {
    if (bundle.isStreamedSceneAssetBundle()) {
        Ref<AssetBundle> self(&bundle);
        VornicEngine::Resources::RegisterAsset(self);
        return self;
    }
    std::vector<Asset> assets = bundle.LoadAllAssets();
    if (assets.empty()) {
        Debug::LogWarning(System::Format::String("Failed to LoadAllAssets from: {0}", path));
        return {};
    }
    return assets.front();
}

// The arguments are taken by value because the coroutine outlives the call that made it. Each way
// out calls the callback once, with an empty asset on failure; without that the record would stay
// marked as loading.
VornicEngine::Routine ResourceManager::AsyncLoadAsset(Ref<AssetBundle> bundle, Callback callback, std::string path) {
    if (bundle->isStreamedSceneAssetBundle()) {
        VornicEngine::Resources::RegisterAsset(bundle);
        callback(bundle);
        co_return;
    }
    Ref<VornicEngine::AssetBundleRequest> request = bundle->LoadAllAssetsAsync();
    if (!request) {
        Debug::LogWarning(System::Format::String("Failed to LoadAllAssetsAsync from: {0}", path));
        callback({});
        co_return;
    }
    while (!request->isDone()) co_yield nullptr;
    if (request->allAssets().empty()) {
        Debug::LogWarning("LoadAllAssetsAsync return null:" + path);
        callback({});
        co_return;
    }
    LogTimed("AsyncLoadAsset finish: ", path);
    callback(request->allAssets().front());
}

// False as well when the header is not that of a material or the asset is gone. Entries without a
// name are no textures and are skipped.
bool ResourceManager::IsMaterialHasAllTexture(const AssetCache& record) const {
    if (!record.assetDepends || record.assetDepends->specialType != ECAssetBundleHeader::BundleSpecialType::Material)
        return false;
    Ref<VornicEngine::Material> material = System::RefAs<VornicEngine::Material>(record.Asset());
    if (!material) return false;
    bool all = true;
    for (const auto& dep : record.assetDepends->deps) {
        if (!dep.name.empty() && !material->GetTexture(dep.name)) {
            all = false;
            break;
        }
    }
    if (m_bEnableLog) Log("Check Material HasAllTexture: " + record.path + ": " + (all ? "True" : "False"));
    return all;
}

// Several names are only worth a warning, and the first is still returned; no name at all gives an
// empty string.
std::string ResourceManager::selectFirstAssetName(AssetBundle& bundle, const std::string& path) {
    const std::vector<std::string> names = bundle.GetAllAssetNames();
    if (names.empty()) {
        Debug::LogWarning("selectFirstAssetName: asset bundle has no asset: " + path);
        return {};
    }
    if (names.size() > 1) {
        std::string list;
        for (const std::string& name : names) list += name + "\n";
        Debug::LogWarning(System::Format::String(
            "selectFirstAssetName: asset bundle has more than one assets, count: {0}, path: {1}, assetNames: \n{2}",
            static_cast<int32_t>(names.size()), path, list));
    }
    return names.front();
}

VornicEngine::Routine ResourceManager::UnloadUnusedAssetsRoutine() {
    while (IsLoadingResource()) co_yield nullptr;
    // Raised without a yield after the last check for running loads. From here on new asynchronous
    // top-level requests wait.
    IncUnloadingUnusedAssetsCount();
    co_await VornicEngine::Resources::UnloadUnusedAssets();
    co_yield nullptr;
    // The instance may have been destroyed during the wait, and it is not created again for this.
    if (m_instance) m_instance->CheckReleaseBundleAfterAssetReleased();
    // Lowered last, so waiting requests start only after the bundles have been checked.
    DecUnloadingUnusedAssetsCount();
}

// The queue is made on first use, and its limit is set only then.
void ResourceManager::AsyncFinishLoading(std::function<void()> action) {
    if (!m_finishLoadingTaskQueue) {
        m_finishLoadingTaskQueue = AssetTaskQueue::Make("AsyncFinishLoading");
        m_finishLoadingTaskQueue->SetActionCountLimit(2);
    }
    m_finishLoadingTaskQueue->CheckInit();
    m_finishLoadingTaskQueue->AddActionInMainThread(std::move(action));
}

}  // namespace AssetUtility
