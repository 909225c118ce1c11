#pragma once
// FxOne: one pooled visual-effect instance, a component on an empty carrier object that the effect
// pool (FxCacheMan) hands out by effect name. While it plays, the pool's per-effect cache (FxCache)
// hangs one instance of the effect's template under the carrier (mFx). FxOne decides how long the
// effect lives, whether a second play restarts it, and how much detail it may show: it takes a slot
// of the pool's per-detail-level budget when it is turned on and gives it back when it is turned off
// (or destroyed). Main thread only.
#include <cstdint>
#include <string>

#include "content/effects/ECGFXEventHandler.h"
#include "content/effects/ECGFXPlayOrStopEventHandler.h"
#include "content/effects/FXEVENT_ENUM.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "system/Ref.h"

class FxOne : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(FxOne, VornicEngine::MonoBehaviour, "FxOne")
    COMPONENT_COPY(FxOne)
public:
    FxOne();

    // Effect (template asset) name; set by the cache that takes the instance.
    std::string mName;
    // Script-assigned id; 0 again at every life end.
    int32_t id = 0;
    // Set by the cache that hands the instance out; a copy serves no cache until one takes it.
    VornicEngine::NotCopied<ECGFXEventHandler> m_OnLifeEnd;
    VornicEngine::NotCopied<ECGFXPlayOrStopEventHandler> m_OnPlayOrStop;
    // The current play (not taken by a copy, which starts stopped).
    VornicEngine::NotCopied<bool> m_playing{false};
    // Game time (scaled seconds) of the last play.
    VornicEngine::NotCopied<float> mStartTime{0.0f};
    // Life length in seconds; negative: endless.
    float mDuration = -1.0f;
    // Request priority written by the pool; a larger value is less important.
    int32_t priority = 10;
    // The template instance under the carrier while it plays; set and cleared by the cache.
    VornicEngine::NotCopied<Ref<VornicEngine::GameObject>> mFx;
    // The template instance's own layer, kept by the cache to restore it.
    VornicEngine::NotCopied<int32_t> mOldLayer{0};
    // One-shot texture-offset parameter: at the next turn on or off the first active mesh renderer's
    // shared material gets offset x = 1 - shaderParam / 180; then it reads 0.
    float shaderParam = 0.0f;
    // A stable effect restarts on a second play and is never given back by its own life end.
    bool mStable = false;
    // The current play may exceed the detail budget.
    bool mNeedHighLod = false;
    // Budget row in which this play holds a slot; -1: none.
    // A copy holds no slot: it would give back one it never took.
    VornicEngine::NotCopied<int32_t> mRealLodIndex{-1};
    VornicEngine::NotCopied<bool> m_isQuiting{false};

    // The delayed-call name of LifeEnd.
    static constexpr const char* kLifeEnd = "LifeEnd";

    // Plays for `duration` seconds (0: ends next frame; negative: no own duration, the template's
    // applies). A playing effect ignores the call unless it is stable, which restarts it.
    void Play2(float duration, bool needHighLod);
    void Play(float duration) { Play2(duration, false); }
    // Cancels the pending timed end and ends the life now.
    void Stop();
    // Ends the life: off, slot back, carrier inactive, id 0, STOP reported, then (unless stable)
    // the end handler.
    void LifeEnd();
    // Ends the life after `t` seconds, only when `t` > 0 and no timed end is pending.
    void SetInvoke(float t);
    // Reports PLAY, activates the carrier and turns the effect on.
    void PlayDo();
    // Takes or gives back the budget slot and switches the template instance's detail.
    void TurnEnable(bool enable);

    bool IsPlaying() const { return m_playing; }
    float GetStartTime() const { return mStartTime; }
    bool Stable() const { return mStable; }
    void SetStable(bool stable) { mStable = stable; }
    void SetEndHandler(ECGFXEventHandler handler) { m_OnLifeEnd = std::move(handler); }
    void SetPlayOrStopHandler(ECGFXPlayOrStopEventHandler handler) { m_OnPlayOrStop = std::move(handler); }

protected:
    void OnApplicationQuit() override { m_isQuiting = true; }
    void OnDestroy() override;
    // After the engine's own destroy steps (OnDestroy included), the handlers are dropped: they
    // hold their cache, which a destroyed instance lets go.
    void InternalDestroy() override;

private:
    void ReleaseLodSlot();

    // The budget column of the held slot (valid while mRealLodIndex >= 0), kept so that the slot
    // goes back to the cell it came from even when the template instance is gone.
    VornicEngine::NotCopied<int32_t> m_slotCostIndex{-1};
};
