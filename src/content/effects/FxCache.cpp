/*
 * Connects playing effect instances to copies of one loaded template. Touch hooks an instance up
 * to this cache; from then on its play and stop events arrive at FxEventHandler and its life end
 * at OnFxLifeEndHandler. A play takes a parked copy from under mTrans or instantiates the
 * template, and a stop parks the copy again. Until OnLoadFinish clears m_loading, plays only queue
 * in m_deferGetFx. The pool's upkeep leaves the cache alone until m_usedCount is back at 0.
 */
#include "content/effects/FxCache.h"

#include <algorithm>

#include "assets/ResourceManager.h"
#include "engine/physics/LuaSceneLookup.h"
#include "content/effects/FxCacheMan.h"
#include "content/effects/FxDuration.h"
#include "engine/math/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"

using LuaInterface::LuaSceneLookup;
using VornicEngine::GameObject;
using VornicEngine::IsAlive;

namespace {

// Instances on the default layer 0 show their effect on this layer instead.
constexpr int32_t kDefaultEffectLayer = 15;

// The pool while it exists; null once it was destroyed (its instances may outlive it briefly).
FxCacheMan* LivePool() { return IsAlive(FxCacheMan::s_instance) ? FxCacheMan::s_instance.Get() : nullptr; }

bool PoolHidden() {
    FxCacheMan* pool = LivePool();
    return pool != nullptr && pool->RenderHide();
}

}  // namespace

// The callback holds a counted reference, so the cache object still exists when the answer comes,
// even if its scene object was destroyed meanwhile.
void FxCache::InitWithPrefab(const std::string& name) {
    m_name = name;
    Ref<FxCache> self(this);
    AssetUtility::ResourceManager::AsyncLoadResourceAndCleanUp(
        name, false, false, [self](const AssetUtility::ResourceManager::Asset& asset) { self->OnLoadFinish(asset); });
}

// The old handlers go first, so that an instance refused here no longer reports to the cache it
// served before. During the load the answer is true; a failure shows up later, when OnLoadFinish
// stops the waiting instances.
bool FxCache::Touch(FxOne* fxone) {
    if (fxone == nullptr) return false;
    fxone->mName = m_name;
    fxone->SetEndHandler(nullptr);
    fxone->SetPlayOrStopHandler(nullptr);
    if (!m_loading && !m_asset) return false;
    ++m_usedCount;
    Ref<FxCache> self(this);
    fxone->SetEndHandler([self](FxOne* sender, bool isDestroy) { self->OnFxLifeEndHandler(sender, isDestroy); });
    fxone->SetPlayOrStopHandler([self](FxOne* sender, FXEVENT_ENUM fxevent) { self->FxEventHandler(sender, fxevent); });
    return true;
}

void FxCache::FxEventHandler(FxOne* fxone, FXEVENT_ENUM fxevent) {
    if (fxone == nullptr) return;
    if (fxevent == FXEVENT_ENUM::STOP) {
        OnStop(fxone);
    } else if (fxevent == FXEVENT_ENUM::PLAY) {
        OnPlay(fxone);
    }
}

// Balances the one count added by Touch. Dropping both handlers keeps a second end from lowering
// m_usedCount again, and the release time restarts the idle wait that the pool's upkeep measures.
void FxCache::OnFxLifeEndHandler(FxOne* fxone, bool isDestroy) {
    if (fxone == nullptr) return;
    --m_usedCount;
    fxone->SetEndHandler(nullptr);
    fxone->SetPlayOrStopHandler(nullptr);
    lastReleaseTime = VornicEngine::Time::time();
    RemoveDeferred(fxone);
    if (FxCacheMan* pool = LivePool()) {
        if (isDestroy) {
            pool->RemoveFx(fxone);
        } else {
            pool->GiveBack(fxone);
        }
    }
}

void FxCache::SetDestroy() {
    // Works on a copy, because a stop event comes back through OnStop to RemoveDeferred and would
    // change the list under the loop.
    const std::vector<Ref<FxOne>> deferred = m_deferGetFx;
    for (const Ref<FxOne>& fx : deferred) fx->Stop();
    m_deferGetFx.clear();
    m_destroy = true;
}

void FxCache::RemoveDeferred(FxOne* fxone) {
    auto it = std::find_if(m_deferGetFx.begin(), m_deferGetFx.end(),
                           [fxone](const Ref<FxOne>& fx) { return fx.Get() == fxone; });
    if (it != m_deferGetFx.end()) m_deferGetFx.erase(it);
}

void FxCache::OnPlay(FxOne* fxone) {
    if (fxone->gameObject() == nullptr) return;  // a removed component has no carrier to hang on
    if (m_loading) {
        m_deferGetFx.emplace_back(fxone);
        return;
    }
    Ref<GameObject> instance;
    if (IsAlive(mTrans) && mTrans->childCount() > 0) {
        instance = Ref<GameObject>(mTrans->GetChild(0)->gameObject());
        instance->SetActive(true);
    } else if (IsAlive(m_asset)) {
        instance = VornicEngine::Object::Instantiate(m_asset.Get());
    } else {
        return;  // the template failed to load: nothing to show
    }
    VornicEngine::Transform* t = instance->transform();
    t->SetParent(fxone->transform(), false);
    t->SetlocalPosition(VornicEngine::Vector3::zero());
    t->SetlocalRotation(VornicEngine::Quaternion::identity());
    t->SetlocalScale(VornicEngine::Vector3::one());
    fxone->mFx = instance;
    // OnStop restores this layer before parking the copy, so the next borrower does not inherit
    // the layer set below.
    fxone->mOldLayer = instance->layer();
    const int32_t layer = fxone->gameObject()->layer();
    LuaSceneLookup::SetLayer(instance.Get(), layer != 0 ? layer : kDefaultEffectLayer, true);
    if (PoolHidden()) LuaSceneLookup::RenderHide(instance.Get(), true);
    // Negative means no length of its own: with a template duration of 3, an instance at -1
    // becomes 3 and SetInvoke gets 3.
    if (fxone->mDuration < 0.0f) {
        fxone->mDuration = mDuration;
        fxone->SetInvoke(mDuration);
    }
}

void FxCache::OnStop(FxOne* fxone) {
    if (m_loading) {
        RemoveDeferred(fxone);
        return;
    }
    Ref<GameObject> instance = fxone->mFx;
    fxone->mFx = Ref<GameObject>();
    if (!IsAlive(instance)) return;
    LuaSceneLookup::SetLayer(instance.Get(), fxone->mOldLayer, true);
    if (IsAlive(mTrans)) {
        instance->transform()->SetParent(mTrans.Get(), false);
        instance->SetActive(false);
    } else {
        // The cache is gone: nothing to pool the instance in.
        Destroy(instance.Get());
    }
}

void FxCache::OnLoadFinish(const Ref<VornicEngine::Object>& asset) {
    m_asset = System::RefAs<GameObject>(asset);
    // Cleared before any waiting instance plays, since OnPlay would otherwise just queue it again.
    // After a failed load m_asset stays null, so Touch refuses later requests to this cache.
    m_loading = false;
    const std::vector<Ref<FxOne>> deferred = m_deferGetFx;
    if (!m_asset || m_destroy) {
        for (const Ref<FxOne>& fx : deferred) fx->Stop();
        m_deferGetFx.clear();
        return;
    }
    if (auto* duration = m_asset->GetComponent<FxDuration>()) mDuration = duration->duration;
    const float now = VornicEngine::Time::time();
    for (const Ref<FxOne>& fx : deferred) {
        if (!IsAlive(fx)) continue;
        if (!fx->IsPlaying()) {
            fx->Stop();
            continue;
        }
        // Waiting counts against the life: with start 10 and length 3, a template arriving at 12
        // leaves 1 second, and one arriving at 13 or later stops the instance unseen. A length
        // still negative sets no end here.
        const float d = fx->mDuration >= 0.0f ? fx->mDuration : mDuration;
        const float s = fx->GetStartTime();
        if (d >= 0.0f && s + d <= now) {
            fx->Stop();
            continue;
        }
        // The template's duration counts from the instance's start, not from the template's
        // arrival: taking it as the instance's own keeps the play step from scheduling the full
        // length again, so that the remaining time below is what ends it.
        if (fx->mDuration < 0.0f) fx->mDuration = d;
        fx->PlayDo();
        if (PoolHidden() && IsAlive(fx->mFx)) LuaSceneLookup::RenderHide(fx->mFx.Get(), true);
        if (d > 0.0f) fx->SetInvoke(s + d - now);
    }
    m_deferGetFx.clear();
}
