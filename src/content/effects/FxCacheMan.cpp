/*
 * Hands out effect instances and recycles them. RequestFx first makes room in m_fxs, then finds or
 * builds the path's FxCache, takes an instance and joins the two through FxCache::Touch. At an
 * ordinary life end the cache calls GiveBack, which parks the instance for a later request.
 * Methods that use the two child objects call Init first, since outside code can destroy them. The
 * detail-level settings and budget grids are static and play no part in this flow.
 */
#include "content/effects/FxCacheMan.h"

#include <algorithm>

#include "content/effects/FxCache.h"
#include "engine/math/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "system/Exception.h"

using VornicEngine::GameObject;
using VornicEngine::IsAlive;
using VornicEngine::Quaternion;
using VornicEngine::Transform;
using VornicEngine::Vector3;

Ref<FxCacheMan> FxCacheMan::s_instance;
int32_t FxCacheMan::m_lodLevel = 10;
int32_t FxCacheMan::mHighLodLevel = 10;
int32_t FxCacheMan::mMidLodLevel = 5;
int32_t FxCacheMan::mMaxLodCostLevelCount[kLodRows][kCostColumns] = {{5, 3, 1}, {5, 3, 1}};
int32_t FxCacheMan::mCurLodCostLevelCount[kLodRows][kCostColumns] = {{0, 0, 0}, {0, 0, 0}};
int32_t FxCacheMan::mCurLodIndex = 1;

namespace {

// Position zero, scale one, rotation identity.
void ResetPlacement(Transform& t) {
    // Position and rotation are set in world space, so this has to come after the object got its
    // parent.
    t.Setposition(Vector3::zero());
    t.SetlocalScale(Vector3::one());
    t.Setrotation(Quaternion::identity());
}

Ref<Transform> MakeChild(Transform* parent, const char* name) {
    auto go = MakeRef<GameObject>(name);
    go->transform()->SetParent(parent, false);
    return Ref<Transform>(go->transform());
}

}  // namespace

FxCacheMan* FxCacheMan::Instance() {
    if (!IsAlive(s_instance)) {
        auto go = MakeRef<GameObject>("FxCacheMan");
        FxCacheMan* man = go->AddComponent<FxCacheMan>();
        man->Init();
        s_instance = Ref<FxCacheMan>(man);
    }
    return s_instance.Get();
}

void FxCacheMan::Awake() {
    if (!IsAlive(s_instance)) s_instance = Ref<FxCacheMan>(this);
    Init();
}

void FxCacheMan::Init() {
    if (!IsAlive(m_unusedFxOne)) m_unusedFxOne = MakeChild(transform(), "unused FxOne");
    if (!IsAlive(m_fxAssets)) m_fxAssets = MakeChild(transform(), "assets");
}

void FxCacheMan::OnDestroy() {
    if (s_instance.Get() == this) s_instance = Ref<FxCacheMan>();
}

// With a limit of 20, RequestFx first calls this at 21 live instances. If all 21 are evictable and
// their largest priority is 5, a request of 7 is refused, while one of 4 evicts the first listed
// instance with priority 4 or more: the oldest match, not necessarily the least important.
bool FxCacheMan::MakeRoomFor(int32_t priority) {
    int32_t evictable = 0;
    int32_t leastImportant = -1;
    for (const Ref<FxOne>& fx : m_fxs) {
        if (fx->Stable()) continue;
        ++evictable;
        leastImportant = std::max(leastImportant, fx->priority);
    }
    // The limit is soft: with too few evictable instances the request goes ahead.
    if (evictable <= m_maxFxones) return true;
    if (leastImportant < priority) return false;
    for (auto it = m_fxs.begin(); it != m_fxs.end(); ++it) {
        Ref<FxOne> fx = *it;
        if (!IsAlive(fx) || !IsAlive(fx->gameObject())) {
            m_fxs.erase(it);
            return true;
        }
        if (fx->Stable() || fx->priority < priority) continue;
        // Off the list before Stop, because the end handler can call GiveBack, which edits m_fxs
        // too. The local reference keeps the instance alive once its entry is gone.
        m_fxs.erase(it);
        fx->Stop();
        return true;
    }
    return true;
}

FxCache* FxCacheMan::CacheFor(const std::string& name) {
    // A cache destroyed with its object (by code outside the pool) is made anew.
    auto found = m_fxCaches.find(name);
    if (found != m_fxCaches.end() && IsAlive(found->second)) return found->second.Get();
    Init();
    auto go = MakeRef<GameObject>(name);
    // Added while the object is active and at the root, so that Awake sets mTrans before the
    // object is switched off below.
    FxCache* cache = go->AddComponent<FxCache>();
    go->transform()->SetParent(m_fxAssets.Get(), false);
    m_fxCaches[name] = Ref<FxCache>(cache);
    ResetPlacement(*go->transform());
    cache->InitWithPrefab(name);
    go->SetActive(false);
    return cache;
}

FxOne* FxCacheMan::RequestFx(const std::string& name, int32_t priority) {
    if (name.empty()) return nullptr;
    if (static_cast<int64_t>(m_fxs.size()) > m_maxFxones && !MakeRoomFor(priority)) return nullptr;
    FxCache* cache = CacheFor(name);
    FxOne* fxone = GetFxOneFromCache();
    fxone->priority = priority;
    // GetFxOneFromCache has already put the instance on the live list, so a refusal must hand it
    // back or it would keep using up a slot.
    if (!cache->Touch(fxone)) {
        GiveBack(fxone);
        return nullptr;
    }
    return fxone;
}

void FxCacheMan::RemoveFx(FxOne* fxone) {
    auto it = std::find_if(m_fxs.begin(), m_fxs.end(), [fxone](const Ref<FxOne>& fx) { return fx.Get() == fxone; });
    if (it != m_fxs.end()) m_fxs.erase(it);
}

void FxCacheMan::GiveBack(FxOne* fxone) {
    if (fxone == nullptr) return;
    RemoveFx(fxone);
    GameObject* go = fxone->gameObject();
    if (!IsAlive(go)) return;
    Init();
    go->Setname("fx_del");
    go->transform()->SetParent(m_unusedFxOne.Get(), false);
    // Last place makes the children a queue: GetFxOneFromCache and the trimming in Upkeep both
    // take child 0, the one parked longest.
    go->transform()->SetAsLastSibling();
    go->SetActive(false);
}

FxOne* FxCacheMan::GetFxOneFromCache() {
    Init();
    FxOne* fxone = nullptr;
    while (fxone == nullptr && m_unusedFxOne->childCount() > 0) {
        GameObject* parked = m_unusedFxOne->GetChild(0)->gameObject();
        fxone = parked->GetComponent<FxOne>();
        // A parked object that lost its instance component is of no use: drop it.
        if (fxone == nullptr)
            DestroyImmediate(parked);
        else
            parked->transform()->SetParent(transform(), false);
    }
    if (fxone == nullptr) {
        // Made at the root, so that the instance wakes even while the pool is hidden.
        auto go = MakeRef<GameObject>("fx");
        fxone = go->AddComponent<FxOne>();
        go->transform()->SetParent(transform(), false);
    }
    GameObject* go = fxone->gameObject();
    // On layer 0 the cache picks its default effect layer, unless the carrier is given another
    // layer before it plays.
    go->Setlayer(0);
    ResetPlacement(*go->transform());
    go->Setname("fx");
    m_fxs.emplace_back(fxone);
    return fxone;
}

void FxCacheMan::SetRenderHide(bool hide) {
    mRenderHide = hide;
    if (gameObject() != nullptr) gameObject()->SetActive(!hide);
}

// With the default thresholds 10 and 5, level 12 gives index 1, level 7 gives 0 and level 3 gives
// -1. The index is worked out only here, so a changed threshold takes effect at the next call.
void FxCacheMan::SetlodLevel(int32_t level) {
    if (level < 0) return;
    m_lodLevel = level;
    mCurLodIndex = level >= mHighLodLevel ? 1 : (level >= mMidLodLevel ? 0 : -1);
}

int32_t& FxCacheMan::Cell(int32_t (&grid)[kLodRows][kCostColumns], int32_t lodIndex, int32_t costIndex) {
    if (lodIndex < 0 || lodIndex >= kLodRows || costIndex < 0 || costIndex >= kCostColumns) {
        throw System::IndexOutOfRangeException("effect budget cell [" + std::to_string(lodIndex) + "][" +
                                               std::to_string(costIndex) + "] is outside [0..1][0..2]");
    }
    return grid[lodIndex][costIndex];
}

int32_t FxCacheMan::GetMaxLodCostLevelCount(int32_t lodIndex, int32_t costIndex) {
    return Cell(mMaxLodCostLevelCount, lodIndex, costIndex);
}
void FxCacheMan::SetMaxLodCostLevelCount(int32_t lodIndex, int32_t costIndex, int32_t count) {
    Cell(mMaxLodCostLevelCount, lodIndex, costIndex) = count;
}
int32_t FxCacheMan::GetCurLodCostLevelCount(int32_t lodIndex, int32_t costIndex) {
    return Cell(mCurLodCostLevelCount, lodIndex, costIndex);
}
void FxCacheMan::SetCurLodCostLevelCount(int32_t lodIndex, int32_t costIndex, int32_t count) {
    Cell(mCurLodCostLevelCount, lodIndex, costIndex) = count;
}

void FxCacheMan::Update() {
    if (VornicEngine::Time::frameCount() % kUpkeepFrames == 0) Upkeep();
}

void FxCacheMan::Upkeep() {
    Init();
    const float now = VornicEngine::Time::time();
    for (int32_t i = 0; i < m_fxAssets->childCount(); ++i) {
        GameObject* go = m_fxAssets->GetChild(i)->gameObject();
        FxCache* cache = go->GetComponent<FxCache>();
        // A cache last released at 100 stays at 109 and may go from 110 on; one never released
        // counts from 0. The m_destroy test skips caches already on their way out.
        if (cache == nullptr || cache->m_destroy || cache->m_usedCount != 0 ||
            now - cache->lastReleaseTime < kCacheIdleSeconds) {
            continue;
        }
        // Erasing the map entry may drop the last other reference, and SetDestroy still needs the
        // cache. With the entry gone, a new request builds a fresh cache instead of joining the
        // dying one.
        const Ref<FxCache> keep(cache);
        m_fxCaches.erase(go->name());
        cache->SetDestroy();
        Destroy(go);
        break;
    }
    // The oldest unused instances go first; at once, so that no later request this frame takes one.
    const int32_t surplus = m_unusedFxOne->childCount() - m_maxUnusedFxs;
    // With 23 parked and a limit of 20 this removes child 0 three times, as the rest move up; a
    // negative surplus does nothing.
    for (int32_t i = 0; i < surplus; ++i) DestroyImmediate(m_unusedFxOne->GetChild(0)->gameObject());
}
