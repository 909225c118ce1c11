#pragma once
// FxCache: the effect pool's record of one effect path, on its own inactive scene object (named
// after the path) under the pool's "assets" child. It loads the effect's template once through the
// asset manager, pools the template's instances under itself, lends one to each effect instance
// (FxOne) that plays, and takes it back when that instance stops. Instances that play before the
// template has arrived wait in m_deferGetFx and start (or are stopped, when their time ran out)
// once it does. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "content/effects/FxOne.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Transform.h"
#include "system/Ref.h"

class FxCache : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(FxCache, VornicEngine::MonoBehaviour, "FxCache")
    COMPONENT_COPY(FxCache)
public:
    std::string m_name;
    // Instances currently attached to this cache.
    VornicEngine::NotCopied<int32_t> m_usedCount{0};  // not taken by a copy: the original's pool bookkeeping
    // Game time at which an instance last left this cache.
    float lastReleaseTime = 0.0f;
    // The template's default duration in seconds (-1: none).
    float mDuration = -1.0f;
    Ref<VornicEngine::GameObject> m_asset;
    bool m_loading = true;
    bool m_destroy = false;
    // Held, not borrowed: instances moved off the pool keep this cache after its object is gone,
    // and must still be able to see that it is.
    Ref<VornicEngine::Transform> mTrans;
    VornicEngine::NotCopied<std::vector<Ref<FxOne>>>
        m_deferGetFx;  // not taken by a copy: the original's pool bookkeeping

    // Stores the path and starts the template's load.
    void InitWithPrefab(const std::string& name);
    // Names the instance after the path and clears its handlers; false when the template failed to
    // load, else counts the instance and installs this cache's handlers.
    bool Touch(FxOne* fxone);
    void FxEventHandler(FxOne* fxone, FXEVENT_ENUM fxevent);
    void OnFxLifeEndHandler(FxOne* fxone, bool isDestroy);
    // Stops every waiting instance and marks the cache as being removed.
    void SetDestroy();

    // The asset manager's answer to the template load (null when it failed).
    void OnLoadFinish(const Ref<VornicEngine::Object>& asset);

protected:
    void Awake() override { mTrans = Ref<VornicEngine::Transform>(transform()); }
    void OnDestroy() override { m_destroy = true; }

private:
    void OnPlay(FxOne* fxone);
    void OnStop(FxOne* fxone);
    void RemoveDeferred(FxOne* fxone);
};
