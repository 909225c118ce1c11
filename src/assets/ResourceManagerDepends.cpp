// ResourceManager: the dependency walk in header order (plain, material, custom-asset holder) and
// the in-flight counts that protect the records a load relies on.
#include "assets/CustomAssetBase.h"
#include "assets/ResourceManager.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Texture2D.h"
#include "system/Format.h"

namespace AssetUtility {

using VornicEngine::Debug;
using BundleSpecialType = ECAssetBundleHeader::BundleSpecialType;

namespace {
// Headers form a graph without cycles; a walk deeper than this can only be a cycle.
constexpr int kMaxDependDepth = 64;
}  // namespace

struct ResourceManager::Walk {
    size_t outstanding = 0;
    std::vector<Asset> collected;
};

void ResourceManager::AssetCache::DecDependedLoadingCount() {
    if (--dependedLoadingCount < 0) {
        Debug::LogError("bad dependedLoadingCount, something is wrong");
        dependedLoadingCount = 0;
    }
}

void ResourceManager::ForEachDescendant(AssetCache& record, const std::function<void(AssetCache&)>& action, int depth) {
    if (!record.assetDepends) return;
    if (depth >= kMaxDependDepth) {
        Debug::LogError("dependency cycle or chain too deep at " + record.path);
        return;
    }
    for (const auto& dep : record.assetDepends->deps) {
        // A record gone from the map (unload-all during a load) is skipped with its descendants.
        Record child = FindRecord(dep.path);
        if (!child) continue;
        action(*child);
        ForEachDescendant(*child, action, depth + 1);
    }
}

void ResourceManager::IncChildrenDependedLoadingCount(AssetCache& record) {
    ForEachDescendant(record, [](AssetCache& child) { child.IncDependedLoadingCount(); });
}

void ResourceManager::DecDependedLoadingCountRecursively(AssetCache& record) {
    record.DecDependedLoadingCount();
    ForEachDescendant(record, [](AssetCache& child) { child.DecDependedLoadingCount(); });
}

void ResourceManager::PromptIfLoadDependFailed(const std::string& path, const Asset& dependAsset) {
    if (!dependAsset) Debug::LogWarning("Failed to resolve dependency when loading " + path);
}

void ResourceManager::ResolveDependencies(const Record& record, const Request& request, bool isNew, bool async) {
    if (request.dependLevel >= kMaxDependDepth) {
        Debug::LogError("dependency cycle or chain too deep at " + record->path);
        OnDependenciesDone(record, {}, isNew, async);
        return;
    }
    const Header header = record->assetDepends;
    const BundleSpecialType type = header->specialType;
    auto walk = std::make_shared<Walk>();
    walk->outstanding = header->deps.size();
    walk->collected.resize(header->deps.size());
    std::weak_ptr<bool> alive = m_alive;

    auto complete = [this, record, header, walk, type, isNew, async] {
        if (type == BundleSpecialType::Material) {
            Asset main = record->HasLoadedBundle() ? LoadAsset(*record->assetBundle, record->path) : Asset();
            Ref<VornicEngine::Material> material = System::RefAs<VornicEngine::Material>(main);
            if (!material) {
                Debug::LogWarning(System::Format::String("failed to load material bundle: {0}", record->path));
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
                for (CustomAssetBase* component : components)
                    component->ProcessAsset(walk->collected[i], header->deps[i].path);
            }
            for (CustomAssetBase* component : components) component->OnProcessAssetEnd();
            OnDependenciesDone(record, main, isNew, async);
        } else {
            OnDependenciesDone(record, {}, isNew, async);
        }
    };

    const std::vector<ECAssetBundleHeader::DepInfo> deps = header->deps;
    for (size_t i = 0; i < deps.size(); ++i) {
        const auto& dep = deps[i];
        bool hands = false;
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
            if (alive.expired()) return;
            PromptIfLoadDependFailed(parent, asset);
            if (hands) walk->collected[i] = asset;
            if (checkTexture && !(System::As<VornicEngine::Texture2D>(asset.Get()) != nullptr)) {
                Debug::LogError("Failed to load texture bundle: " + depPath + " for material: " + parent);
            }
            if (--walk->outstanding == 0) complete();
        };
        LoadOrResolveResource({request.bAsync, dep.path, request.syncIO, request.createImmediate, level,
                               std::move(callback), request.dependLevel + 1, request.parentPath});
    }
}

}  // namespace AssetUtility
