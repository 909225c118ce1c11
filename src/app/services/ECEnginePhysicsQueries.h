#pragma once
// ECEnginePhysicsQueries: the physics queries answered by the engine's physics (its colliders and
// layers). ECUtility uses it unless a test installs a world of its own.

#include "app/services/ECPhysicsQueries.h"

class ECEnginePhysicsQueries : public ECPhysicsQueries {
public:
    static const ECEnginePhysicsQueries& Instance();

    bool Raycast(const VornicEngine::Vector3& origin, const VornicEngine::Vector3& direction, float maxDistance,
                 int32_t layerMask, ECCastHit& hit) const override;
    bool SphereCast(const VornicEngine::Vector3& origin, float radius, const VornicEngine::Vector3& direction,
                    float maxDistance, int32_t layerMask, ECCastHit& hit) const override;
    int32_t GetMask(std::string_view layerName) const override;
};
