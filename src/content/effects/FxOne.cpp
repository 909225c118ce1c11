#include "content/effects/FxOne.h"

#include "content/effects/FxCacheMan.h"
#include "content/effects/FxLOD.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/Time.h"

// A bundle template may name this component by type alone.
SYSTEM_TYPE_CREATABLE(FxOne);

using VornicEngine::IsAlive;

FxOne::FxOne() { RegisterMessage<&FxOne::LifeEnd>(kLifeEnd); }

void FxOne::Play2(float duration, bool needHighLod) {
    if (m_playing) {
        if (!mStable) return;
        Stop();
    }
    m_playing = true;
    CancelInvoke();
    mDuration = -1.0f;
    mStartTime = VornicEngine::Time::time();
    if (duration >= 0.0f) {
        mDuration = duration;
        Invoke(kLifeEnd, duration);
    }
    mNeedHighLod = needHighLod;
    PlayDo();
}

void FxOne::Stop() {
    CancelInvoke();
    LifeEnd();
}

void FxOne::LifeEnd() {
    m_playing = false;
    TurnEnable(false);
    if (gameObject() != nullptr) gameObject()->SetActive(false);
    id = 0;
    // The handlers may replace themselves while they run: call copies.
    if (ECGFXPlayOrStopEventHandler onPlayOrStop = m_OnPlayOrStop) onPlayOrStop(this, FXEVENT_ENUM::STOP);
    if (!mStable) {
        if (ECGFXEventHandler onLifeEnd = m_OnLifeEnd) onLifeEnd(this, false);
    }
}

void FxOne::SetInvoke(float t) {
    if (t > 0.0f && !IsInvoking(kLifeEnd)) Invoke(kLifeEnd, t);
}

void FxOne::PlayDo() {
    if (ECGFXPlayOrStopEventHandler onPlayOrStop = m_OnPlayOrStop) onPlayOrStop(this, FXEVENT_ENUM::PLAY);
    if (gameObject() != nullptr) gameObject()->SetActive(true);
    TurnEnable(true);
}

void FxOne::ReleaseLodSlot() {
    if (mRealLodIndex >= 0 && m_slotCostIndex >= 0) {
        FxCacheMan::SetCurLodCostLevelCount(mRealLodIndex, m_slotCostIndex,
                                            FxCacheMan::GetCurLodCostLevelCount(mRealLodIndex, m_slotCostIndex) - 1);
    }
    mRealLodIndex = -1;
    m_slotCostIndex = -1;
}

void FxOne::TurnEnable(bool enable) {
    if (!IsAlive(mFx)) {
        // A template instance destroyed while it held a slot still gives the slot back.
        if (!enable) ReleaseLodSlot();
        return;
    }
    if (FxLOD* lod = mFx->GetComponent<FxLOD>()) {
        const int32_t costIndex = lod->costLevel - 1;
        const int32_t lodLevel = FxCacheMan::lodLevel();
        if (costIndex < 0 || costIndex > 2) {
            lod->TurnEnable(enable, lodLevel, 1.0f);
        } else if (enable) {
            mRealLodIndex = FxCacheMan::LodIndex();
            int32_t level = lodLevel;
            if (mRealLodIndex >= 0) {
                const int32_t n = FxCacheMan::GetCurLodCostLevelCount(mRealLodIndex, costIndex);
                if (mNeedHighLod || n < FxCacheMan::GetMaxLodCostLevelCount(mRealLodIndex, costIndex)) {
                    FxCacheMan::SetCurLodCostLevelCount(mRealLodIndex, costIndex, n + 1);
                    m_slotCostIndex = costIndex;
                } else {
                    mRealLodIndex = -1;
                    level = 0;
                }
            }
            lod->TurnEnable(true, level, 1.0f);
        } else {
            ReleaseLodSlot();
            lod->TurnEnable(false, lodLevel, 1.0f);
        }
    }
    if (shaderParam != 0.0f) {
        if (auto* renderer = mFx->GetComponentInChildren<VornicEngine::MeshRenderer>()) {
            if (VornicEngine::Material* material = renderer->sharedMaterial()) {
                VornicEngine::Vector2 offset = material->mainTextureOffset();
                offset.x = 1.0f - shaderParam / 180.0f;
                material->SetmainTextureOffset(offset);
            }
        }
        shaderParam = 0.0f;
    }
}

void FxOne::OnDestroy() {
    if (m_isQuiting) return;
    CancelInvoke();
    // The budget slot goes back here: the life end that would return it never comes.
    ReleaseLodSlot();
    // Not only a playing instance is still counted by its cache and listed by the pool: a stable
    // one after its life end, or one handed out and not played yet, is too, and must be let go.
    if (ECGFXEventHandler onLifeEnd = m_OnLifeEnd) onLifeEnd(this, true);
}

void FxOne::InternalDestroy() {
    MonoBehaviour::InternalDestroy();
    m_OnLifeEnd = nullptr;
    m_OnPlayOrStop = nullptr;
}
