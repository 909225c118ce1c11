#pragma once
// FxCacheMan: the effect pool. It hands out effect instances (FxOne on carrier objects named "fx")
// from a pool of unused ones (the child "unused FxOne"), keeps one FxCache per effect path (under
// the child "assets") that loads the effect's template once and pools the template's instances,
// caps the number of live effects with a priority rule, and holds the detail-level settings and the
// budget that the instances consult as they turn on and off. Every 60th frame it removes one cache
// left unused for 10 seconds and trims the unused instances. Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "content/effects/FxCache.h"
#include "content/effects/FxOne.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Transform.h"
#include "system/Ref.h"

class FxCacheMan : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(FxCacheMan, VornicEngine::MonoBehaviour, "FxCacheMan")
    COMPONENT_COPY(FxCacheMan)
public:
    static constexpr int32_t kLodRows = 2;
    static constexpr int32_t kCostColumns = 3;
    // Upkeep runs on frames whose number is a multiple of this.
    static constexpr int32_t kUpkeepFrames = 60;
    // A cache left unused this many seconds of game time is removed at an upkeep.
    static constexpr float kCacheIdleSeconds = 10.0f;

    // One cache per effect path requested so far.
    std::map<std::string, Ref<FxCache>> m_fxCaches;
    // Live instances, in the order they were handed out.
    VornicEngine::NotCopied<std::vector<Ref<FxOne>>> m_fxs;  // not taken by a copy: the original's pool bookkeeping
    int32_t m_maxFxones = 20;
    int32_t m_maxUnusedFxs = 20;
    // The two children, held so that the pool can tell when code outside it destroyed them.
    Ref<VornicEngine::Transform> m_unusedFxOne;
    Ref<VornicEngine::Transform> m_fxAssets;
    bool mRenderHide = false;

    // The detail settings and budget, shared by every instance.
    static Ref<FxCacheMan> s_instance;
    static int32_t m_lodLevel;
    static int32_t mHighLodLevel;
    static int32_t mMidLodLevel;
    static int32_t mMaxLodCostLevelCount[kLodRows][kCostColumns];
    static int32_t mCurLodCostLevelCount[kLodRows][kCostColumns];
    static int32_t mCurLodIndex;

    // The live pool, or a new scene object "FxCacheMan" carrying one.
    static FxCacheMan* Instance();

    // An instance for the effect at `name` (priority: larger is less important), or null: an
    // empty name, a request less important than every evictable live effect while over the limit,
    // or an effect whose template failed to load.
    FxOne* RequestFx(const std::string& name, int32_t priority);
    // Takes the instance off the live list and parks it, inactive, under "unused FxOne".
    void GiveBack(FxOne* fxone);
    // Takes the instance off the live list only.
    void RemoveFx(FxOne* fxone);
    // The oldest unused instance (or a new one), reset and put on the live list.
    FxOne* GetFxOneFromCache();

    int32_t maxFxCount() const { return m_maxFxones; }
    // Values below 1 are ignored.
    void SetmaxFxCount(int32_t count) {
        if (count >= 1) m_maxFxones = count;
    }
    int32_t maxUnusedFxCount() const { return m_maxUnusedFxs; }
    void SetmaxUnusedFxCount(int32_t count) {
        if (count >= 1) m_maxUnusedFxs = count;
    }
    // Hiding deactivates the pool's object, and with it every instance still under it.
    bool RenderHide() const { return mRenderHide; }
    void SetRenderHide(bool hide);

    static int32_t lodLevel() { return m_lodLevel; }
    // A negative level is ignored; otherwise the LOD index follows: 1 from HighLodLevel on, 0 from
    // MidLodLevel on, else -1.
    static void SetlodLevel(int32_t level);
    static int32_t HighLodLevel() { return mHighLodLevel; }
    static void SetHighLodLevel(int32_t level) { mHighLodLevel = level; }
    static int32_t MidLodLevel() { return mMidLodLevel; }
    static void SetMidLodLevel(int32_t level) { mMidLodLevel = level; }
    static int32_t LodIndex() { return mCurLodIndex; }

    // One cell of the budget grids; a cell outside [0..1][0..2] throws
    // System::IndexOutOfRangeException.
    static int32_t GetMaxLodCostLevelCount(int32_t lodIndex, int32_t costIndex);
    static void SetMaxLodCostLevelCount(int32_t lodIndex, int32_t costIndex, int32_t count);
    static int32_t GetCurLodCostLevelCount(int32_t lodIndex, int32_t costIndex);
    static void SetCurLodCostLevelCount(int32_t lodIndex, int32_t costIndex, int32_t count);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Creates the two children once.
    void Init();
    // Over the live limit: evicts one live instance, or refuses (false) when the request is less
    // important than every evictable one.
    bool MakeRoomFor(int32_t priority);
    FxCache* CacheFor(const std::string& name);
    void Upkeep();
    static int32_t& Cell(int32_t (&grid)[kLodRows][kCostColumns], int32_t lodIndex, int32_t costIndex);
};
