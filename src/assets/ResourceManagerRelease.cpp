// ResourceManager: keep rules, the explicit clean-up, the release after the asset has gone, the
// release list with its rule and routine, and unloading everything.
#include "assets/ResourceManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "system/Format.h"

namespace AssetUtility {

using BundleOption = ECAssetBundleHeader::BundleOption;

// The reference is cleared after unloading, so a repeated call, or one on a record without a
// bundle, does nothing.
void ResourceManager::AssetCache::UnloadAssetBundle() {
    if (assetBundle) {
        assetBundle->Unload(false);
        assetBundle.Reset();
    }
}

void ResourceManager::AssetCache::SetAssetBundle(Ref<VornicEngine::AssetBundle> bundle) {
    // Handing in the bundle already held must return here; going on would unload the very bundle
    // that is then stored again.
    if (bundle.Get() == assetBundle.Get()) return;
    UnloadAssetBundle();
    assetBundle = std::move(bundle);
}

void ResourceManager::AssetCache::UnloadUnusedAssetBundle() {
    if (!Asset()) UnloadAssetBundle();
}

void ResourceManager::AssetCache::Unload() {
    UnloadAssetBundle();
    asset.Reset();
}

// Either the header option or a registered path is enough. ShouldKeepBundle builds on this, so
// whatever keeps the resource keeps its bundle too, but not the other way round.
bool ResourceManager::ShouldKeepResCache(const AssetCache& record) const {
    if (record.assetDepends && record.assetDepends->HasOption(BundleOption::DonotReleaseRes)) return true;
    return m_donotReleaseResPathSet.count(record.path) != 0;
}

bool ResourceManager::ShouldKeepBundle(const AssetCache& record) const {
    if (record.assetDepends && record.assetDepends->HasOption(BundleOption::DonotReleaseBundle)) return true;
    return ShouldKeepResCache(record);
}

void ResourceManager::AddDonotReleaseResPath(const std::string& path) {
    Instance().m_donotReleaseResPathSet.insert(UnifyPath(path));
}

void ResourceManager::UnloadCachedBundleRecursively(const std::string& path) {
    std::set<std::string> visited;
    UnloadCachedBundle(path, visited);
}

// Goes depth first, and the visited set also ends cycles. Dependencies are followed even when this
// bundle is kept or is passed over because dependedLoadingCount is not zero; a path without a
// record or header ends its branch.
void ResourceManager::UnloadCachedBundle(const std::string& path, std::set<std::string>& visited) {
    // A shared dependency is cleaned up once per call; a second visit would change nothing.
    if (!visited.insert(path).second) return;
    Record record = FindRecord(path);
    if (!record || !record->assetDepends) return;
    if (record->dependedLoadingCount == 0) {
        if (!ShouldKeepBundle(*record)) {
            if (m_bEnableLog && record->HasLoadedBundle()) {
                Log("UnloadAssetBundle: " + path + "@ " +
                    System::Format::String("{0}", VornicEngine::ClockService::RealtimeSinceStartup()));
            }
            record->UnloadAssetBundle();
        } else if (record->assetDepends->HasOption(BundleOption::ReleaseBundleAfterAssetReleased) &&
                   !m_disableBundleAfterAssetReleased) {
            // Only a bundle the keep rules spared gets here; its path waits until
            // CheckReleaseBundleAfterAssetReleased finds the asset gone.
            m_BundleAfterAssetReleased.insert(path);
        }
    }
    const Header header = record->assetDepends;
    for (const auto& dep : header->deps) UnloadCachedBundle(dep.path, visited);
}

void ResourceManager::CheckReleaseBundleAfterAssetReleased() {
    if (m_BundleAfterAssetReleased.empty()) return;
    for (const std::string& path : m_BundleAfterAssetReleased) {
        Record record = FindRecord(path);
        if (!record) continue;
        if (!record->Asset()) {
            record->UnloadAssetBundle();
        } else {
            m_tempBundlePathList.insert(path);
        }
    }
    // The swap leaves just the paths whose asset still exists; unloaded ones and those without a
    // record drop out. Clearing the other set gives the next check an empty one to collect into.
    std::swap(m_BundleAfterAssetReleased, m_tempBundlePathList);
    m_tempBundlePathList.clear();
}

void ResourceManager::UnloadAllResources() {
    ResourceManager& self = Instance();
    self.m_donotReleaseAssetHolder.clear();
    for (auto& [path, record] : self.m_assetCacheMap) {
        // Records leave the map here, so none may stay linked in the release list.
        self.RemoveCacheFromLRU(*record);
        record->Unload();
    }
    self.m_assetCacheMap.clear();
    self.m_donotReleaseResPathSet.clear();
}

// Goes by the asset alone: a record loses its bundle once Asset() yields nothing, and stays in the
// map either way.
void ResourceManager::UnloadUsedResources() {
    for (auto& [path, record] : Instance().m_assetCacheMap) record->UnloadUnusedAssetBundle();
}

// Needs a record that is not linked yet. The rear is a sentinel, so its predecessor is the last
// member, or the head sentinel when the list is empty.
void ResourceManager::PushBackCacheToLRU(AssetCache& record) {
    AssetCache* last = m_assetLRUCacheRear.prevLRUCache;
    record.prevLRUCache = last;
    record.nextLRUCache = &m_assetLRUCacheRear;
    last->nextLRUCache = &record;
    m_assetLRUCacheRear.prevLRUCache = &record;
    ++m_assetLRUCacheCount;
}

void ResourceManager::RemoveCacheFromLRU(AssetCache& record) {
    if (!IsCacheInLRU(record)) return;
    record.prevLRUCache->nextLRUCache = record.nextLRUCache;
    record.nextLRUCache->prevLRUCache = record.prevLRUCache;
    record.prevLRUCache = nullptr;
    record.nextLRUCache = nullptr;
    --m_assetLRUCacheCount;
}

void ResourceManager::MoveLRUCacheToRear(AssetCache& record) {
    RemoveCacheFromLRU(record);
    PushBackCacheToLRU(record);
}

void ResourceManager::RefreshLRUAccessTimeRecursively(AssetCache& record) {
    auto refresh = [this](AssetCache& r) {
        // Records outside the list are skipped, since MoveLRUCacheToRear would otherwise add them.
        if (!IsCacheInLRU(r)) return;
        r.LRUAccessTime = GetTime();
        MoveLRUCacheToRear(r);
    };
    refresh(record);
    ForEachDescendant(record, refresh);
}

bool ResourceManager::ShouldReleaseLRUCache(int32_t age, int32_t count) {
    // With both values below their minimum, two negative factors would give a positive product, so
    // this return comes first. At twice kReleaseMinCount the count factor is 1, and the age must
    // then exceed kReleaseMinAge by more than kReleaseThreshold times kReleaseAgeSpan.
    if (age < kReleaseMinAge || count < kReleaseMinCount) return false;
    return (static_cast<double>(age - kReleaseMinAge) / kReleaseAgeSpan) *
               (static_cast<double>(count - kReleaseMinCount) / static_cast<double>(kReleaseMinCount)) >
           kReleaseThreshold;
}

bool ResourceManager::ShouldReleaseLRUCache(const AssetCache& record, int32_t curTime) const {
    return ShouldReleaseLRUCache(curTime - record.LRUAccessTime, m_assetLRUCacheCount);
}

// Ages are therefore in frames, while the pause in ReleaseRoutine is in seconds.
int32_t ResourceManager::GetTime() { return VornicEngine::Time::frameCount(); }

void ResourceManager::ReleaseLRUPass() {
    const int32_t now = GetTime();
    for (AssetCache* member = m_assetLRUCacheHead.nextLRUCache; member && member != &m_assetLRUCacheRear;) {
        // Taken before any removal, because RemoveCacheFromLRU clears the member's links.
        AssetCache* next = member->nextLRUCache;
        if (member->dependedLoadingCount > 0) {
            member = next;
            continue;
        }
        if (!member->HasLoadedBundle()) {
            RemoveCacheFromLRU(*member);
        } else if (!ShouldReleaseLRUCache(*member, now)) {
            // Refreshing stamps a record and moves it to the rear, so age falls along the list and
            // the pass can stop at the first member that is too young.
            break;
        } else {
            member->UnloadAssetBundle();
            RemoveCacheFromLRU(*member);
        }
        member = next;
    }
}

VornicEngine::Routine ResourceManager::ReleaseRoutine() {
    // The weak copy lives in the coroutine, so it can be tested after the manager is gone; each
    // wake-up tests it before ReleaseLRUPass touches a member.
    std::weak_ptr<bool> alive = m_alive;
    for (;;) {
        if (alive.expired()) co_return;
        ReleaseLRUPass();
        co_yield VornicEngine::WaitForSeconds{kReleasePassSeconds};
    }
}

}  // namespace AssetUtility
