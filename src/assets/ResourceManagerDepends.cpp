// ResourceManager: the dependency walk in header order (plain, material, custom-asset holder) and
// the in-flight counts that protect the records a load relies on.
#include <algorithm>

#include "assets/CustomAssetBase.h"
#include "assets/ResourceManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "system/Format.h"

namespace AssetUtility {

using VornicEngine::Debug;
using BundleSpecialType = ECAssetBundleHeader::BundleSpecialType;

namespace {
// Headers form a graph without cycles (a cycle is found and fails its loads); a dependency chain
// longer than this is refused.
constexpr size_t kMaxDependDepth = 64;
}  // namespace

// The state shared by the answers to one record's dependency requests. `collected` has one slot
// per header entry, so slot i belongs to `deps[i]` in whatever order the answers arrive.
struct ResourceManager::Walk {
    size_t outstanding = 0;
    std::vector<Asset> collected;
};

// A surplus decrement is logged and the count goes back to 0. Left at -1, it would cancel the next
// load's increment and leave that load unprotected.
void ResourceManager::AssetCache::DecDependedLoadingCount() {
    if (--dependedLoadingCount < 0) {
        Debug::LogError("bad dependedLoadingCount, something is wrong");
        dependedLoadingCount = 0;
    }
}

// The action runs once per way down, not once per record. With A -> B, C and both B, C -> D it
// runs on B, D, C, D, so D is counted twice. Increments and decrements use this same walk, which
// is what makes them cancel out.
void ResourceManager::ForEachDescendant(AssetCache& record, const std::function<void(AssetCache&)>& action) {
    std::vector<const AssetCache*> chain;
    ForEachDescendant(record, action, chain);
}

// `chain` holds the records above `record`, top first, and is handed back as it came. A caller may
// fill it beforehand with a request's way down, so that entries back to those records are skipped
// too.
void ResourceManager::ForEachDescendant(AssetCache& record, const std::function<void(AssetCache&)>& action,
                                        std::vector<const AssetCache*>& chain) {
    if (!record.assetDepends) return;
    // The same limit as in ResolveDependencies: a record at level 64 has 64 records above it, so
    // neither the load nor the counts go below it.
    if (chain.size() >= kMaxDependDepth) {
        Debug::LogError("dependency chain too deep at " + record.path);
        return;
    }
    chain.push_back(&record);
    // The header is held here: an action never replaces it, but the walk below must not depend on that.
    const Header header = record.assetDepends;
    for (const auto& dep : header->deps) {
        // A record gone from the map (unload-all during a load) is skipped with its descendants.
        Record child = FindRecord(dep.path);
        if (!child) continue;
        // The walk never entered an entry that closes a cycle, so the counts do not either.
        if (std::find(chain.begin(), chain.end(), child.get()) != chain.end()) continue;
        action(*child);
        ForEachDescendant(*child, action, chain);
    }
    chain.pop_back();
}

// The result runs from `from` to `to`, both included, and is empty when no chain of running loads
// joins them.
std::vector<std::string> ResourceManager::FindLoadingPath(const std::string& from, const std::string& to) const {
    std::vector<std::string> path;
    std::set<std::string> visited;
    if (!FindLoadingPath(from, to, path, visited)) path.clear();
    return path;
}

// Depth-first search. On success `path` keeps the way found; on failure each call removes its own
// entry. `visited` is shared by the branches, so a record reached twice is expanded only once.
bool ResourceManager::FindLoadingPath(const std::string& at, const std::string& to, std::vector<std::string>& path,
                                      std::set<std::string>& visited) const {
    path.push_back(at);
    if (at == to) return true;
    if (visited.insert(at).second && path.size() < kMaxDependDepth) {
        // Only a load still running waits on its dependencies.
        const Record record = FindRecord(at);
        if (record && record->bLoading && record->assetDepends) {
            for (const auto& dep : record->assetDepends->deps) {
                if (FindLoadingPath(dep.path, to, path, visited)) return true;
            }
        }
    }
    path.pop_back();
    return false;
}

// Marks the records on the cycle, whose own loads then end without an asset in OnDependenciesDone,
// and answers this request with an empty asset.
void ResourceManager::FailDependencyCycle(const Request& request, const std::vector<std::string>& cycle,
                                          const std::string& text) {
    Debug::LogError(text);
    for (const std::string& path : cycle) {
        if (Record record = FindRecord(path)) record->dependCycle = true;
    }
    // The answer comes after the marking: it may be the last one the asking bundle waits for, and
    // then that bundle's OnDependenciesDone runs inside this call and reads `dependCycle`.
    ProtectedOnLoadFinish(request.path, request.callback, {});
}

// Returns true when the request has been answered here, and the caller must then leave it alone.
// Top-level requests have no chain and cannot close a cycle.
bool ResourceManager::AnswerIfDependencyCycle(AssetCache& record, const Request& request) {
    if (!request.chain) return false;
    const std::vector<const AssetCache*> way = ChainRecords(request.chain);
    // The record is on the request's own way down: the walk does not enter it again, and neither do
    // the counts (the walks over descendants skip an entry back to a record on the way down).
    if (const auto again = std::find(way.begin(), way.end(), &record); again != way.end()) {
        std::vector<std::string> cycle;
        // Only the part from the repeated record on is the cycle: with the way X, A, B and a
        // request for A, it is A, B, and X is not marked.
        for (auto it = again; it != way.end(); ++it) cycle.push_back((*it)->path);
        FailDependencyCycle(request, cycle, CycleText(cycle, 0, record.path));
        return true;
    }
    if (!record.bLoading) return false;
    // The record's running load waits, through other running loads, on the bundle asking.
    const std::vector<std::string> cycle = FindLoadingPath(record.path, request.chain->record->path);
    // With no such wait the request can join the running load like any other.
    if (cycle.empty()) return false;
    // Counted as the top-level request's completion will count it off: the record and what lies
    // below it on this way down.
    record.IncDependedLoadingCount();
    IncChildrenDependedLoadingCount(record, request.chain);
    FailDependencyCycle(request, cycle, CycleText(cycle, 0, record.path));
    return true;
}

void ResourceManager::IncChildrenDependedLoadingCount(AssetCache& record) {
    ForEachDescendant(record, [](AssetCache& child) { child.IncDependedLoadingCount(); });
}

void ResourceManager::IncChildrenDependedLoadingCount(AssetCache& record, const Chain& chain) {
    std::vector<const AssetCache*> way = ChainRecords(chain);
    ForEachDescendant(
        record, [](AssetCache& child) { child.IncDependedLoadingCount(); }, way);
}

// The links lead from the asking bundle upwards, so the list is reversed to put the top record
// first, as the walks and the cycle text expect. A null chain gives an empty list.
std::vector<const ResourceManager::AssetCache*> ResourceManager::ChainRecords(const Chain& chain) {
    std::vector<const AssetCache*> records;
    for (const DependChain* link = chain.get(); link != nullptr; link = link->parent.get())
        records.push_back(link->record.get());
    std::reverse(records.begin(), records.end());
    return records;
}

// Undoes one top-level request: one count off the record and one off each descendant per way down.
void ResourceManager::DecDependedLoadingCountRecursively(AssetCache& record) {
    record.DecDependedLoadingCount();
    ForEachDescendant(record, [](AssetCache& child) { child.DecDependedLoadingCount(); });
}

void ResourceManager::PromptIfLoadDependFailed(const std::string& path, const Asset& dependAsset) {
    if (!dependAsset) Debug::LogWarning("Failed to resolve dependency when loading " + path);
}

// Requests each dependency; the last answer runs `complete`, which builds the asset according to
// the bundle type. The header must have at least one entry, as OnBundleReady checks, or nothing
// would ever finish the load.
void ResourceManager::ResolveDependencies(const Record& record, const Request& request, bool isNew, bool async) {
    if (static_cast<size_t>(request.dependLevel) >= kMaxDependDepth) {
        Debug::LogError("dependency chain too deep at " + record->path);
        OnDependenciesDone(record, {}, isNew, async);
        return;
    }
    const Header header = record->assetDepends;
    const BundleSpecialType type = header->specialType;
    auto walk = std::make_shared<Walk>();
    // The full number is set before the first request, because a synchronous or cached answer
    // arrives inside the loop below. Counting up there would let the first answer reach 0 and
    // complete too early.
    walk->outstanding = header->deps.size();
    walk->collected.resize(header->deps.size());
    std::weak_ptr<bool> alive = m_alive;

    auto complete = [this, record, header, walk, type, isNew, async] {
        if (type == BundleSpecialType::Material) {
            Asset main = record->HasLoadedBundle() ? LoadAsset(*record->assetBundle, record->path) : Asset();
            Ref<VornicEngine::Material> material = System::RefAs<VornicEngine::Material>(main);
            if (!material) {
                Debug::LogWarning(System::Format::String("failed to load material bundle: {0}", record->path));
                // An empty asset does not end the load: OnDependenciesDone then tries the plain
                // way of getting the main asset.
                OnDependenciesDone(record, {}, isNew, async);
                return;
            }
            for (size_t i = 0; i < header->deps.size(); ++i) {
                if (header->deps[i].name.empty()) continue;
                material->SetTexture(header->deps[i].name, System::RefAs<VornicEngine::Texture2D>(walk->collected[i]));
            }
            OnDependenciesDone(record, material, isNew, async);
        } else if (type == BundleSpecialType::CustomAssetHolder) {
            Asset main = record->HasLoadedBundle() ? LoadAsset(*record->assetBundle, record->path) : Asset();
            std::vector<CustomAssetBase*> components;
            if (auto* go = System::As<VornicEngine::GameObject>(main.Get()))
                components = go->GetComponents<CustomAssetBase>();
            for (size_t i = 0; i < header->deps.size(); ++i) {
                if (header->deps[i].name != ECAssetBundleHeader::CusAssetConstName) continue;
                // A dependency that failed is still passed on, as an empty asset with its path.
                for (CustomAssetBase* component : components)
                    component->ProcessAsset(walk->collected[i], header->deps[i].path);
            }
            // Runs after the last entry has been handed to the components.
            for (CustomAssetBase* component : components) component->OnProcessAssetEnd();
            OnDependenciesDone(record, main, isNew, async);
        } else {
            OnDependenciesDone(record, {}, isNew, async);
        }
    };

    const std::vector<ECAssetBundleHeader::DepInfo> deps = header->deps;
    // One link for all dependencies of this record. It carries the way down that the cycle test
    // and the counts need.
    const Chain way = std::make_shared<const DependChain>(DependChain{record, request.chain});
    for (size_t i = 0; i < deps.size(); ++i) {
        const auto& dep = deps[i];
        bool hands = false;
        // Dependencies handed to the asset ask for None, which a live asset can satisfy alone. All
        // is answered from the cache only if the bundle is loaded as well.
        ResolveLevel level = ResolveLevel::All;
        if (type == BundleSpecialType::CustomAssetHolder && dep.name == ECAssetBundleHeader::CusAssetConstName) {
            hands = true;
            level = ResolveLevel::None;
        } else if (type == BundleSpecialType::Material && !dep.name.empty()) {
            hands = true;
            level = ResolveLevel::None;
        }
        const bool checkTexture = type == BundleSpecialType::Material && hands;
        auto callback = [this, alive, walk, i, hands, checkTexture, complete, parent = record->path,
                         depPath = dep.path](const Asset& asset) {
            // Tested before anything else, since `this` and the steps behind `complete` need the
            // manager.
            if (alive.expired()) return;
            PromptIfLoadDependFailed(parent, asset);
            // Stored before the countdown, because `complete` reads the slots.
            if (hands) walk->collected[i] = asset;
            if (checkTexture && !(System::As<VornicEngine::Texture2D>(asset.Get()) != nullptr)) {
                Debug::LogError("Failed to load texture bundle: " + depPath + " for material: " + parent);
            }
            if (--walk->outstanding == 0) complete();
        };
        LoadOrResolveResource({request.bAsync, dep.path, request.syncIO, request.createImmediate, level,
                               std::move(callback), request.dependLevel + 1, request.parentPath, way});
    }
}

}  // namespace AssetUtility
