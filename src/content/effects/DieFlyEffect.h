#pragma once
// DieFlyEffect: lets a dead entity fly away. Play starts the fly animation and glides the object
// towards a destination (set on the terrain under it) with constant deceleration, so that its speed
// reaches 0 at the destination; the glide ends when the speed runs out, and an object within 0.05 of
// the target is put on it and stays there until Stop.
#include <functional>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "system/Ref.h"

class DieFlyEffect : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(DieFlyEffect, VornicEngine::MonoBehaviour, "DieFlyEffect")
    COMPONENT_COPY(DieFlyEffect)
public:
    using Vector3 = VornicEngine::Vector3;
    // The height of the terrain under a position (a ray straight down onto the layer "Terrain"), 0
    // where there is none; the start-up installs the game's query. Without one the height is 0.
    using TerrainHeightQuery = std::function<float(const Vector3&)>;
    static void SetTerrainHeight(TerrainHeightQuery query) { s_terrainHeight = std::move(query); }

    float MaxDistance = 4.0f;
    float MaxHeight = 10.0f;
    float mCurDistance = 0.0f;
    float MoveSpeed = 10.0f;
    // The moving object while it glides, null when idle (a copy starts idle).
    VornicEngine::NotCopied<Ref<VornicEngine::Transform>> mTransform;
    Vector3 mTargetPos;
    float Velocity = -5.0f;
    float mTempSpeed = 0.0f;

    // Plays the state `flyAni` of the first legacy animation on the object or below it and starts the
    // glide; nothing without such an animation state.
    void Play(const Vector3& destPos, const std::string& flyAni);
    void SetEffectData(float moveSpeed, float maxDistance, float maxHeight);
    void Stop();

protected:
    void Update() override;

private:
    static inline TerrainHeightQuery s_terrainHeight;
};
