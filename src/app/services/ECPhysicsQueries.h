#pragma once
// The physics queries ECUtility's ground heights and jump landing need: a ray cast and a sphere
// cast against layer masks, and layer masks by name. The engine's physics implements it and is
// installed with ECUtility::SetPhysicsQueries; tests install their own worlds.

#include <cstdint>
#include <string_view>

#include "engine/math/Vector3.h"

struct ECCastHit {
    VornicEngine::Vector3 point;
    float distance = 0.0f;  // along the cast direction, from the origin (the sphere's centre)
};

class ECPhysicsQueries {
public:
    virtual ~ECPhysicsQueries() = default;
    // `direction` is a unit vector. True and `hit` filled on a hit within maxDistance.
    virtual bool Raycast(const VornicEngine::Vector3& origin, const VornicEngine::Vector3& direction, float maxDistance,
                         int32_t layerMask, ECCastHit& hit) const = 0;
    virtual bool SphereCast(const VornicEngine::Vector3& origin, float radius, const VornicEngine::Vector3& direction,
                            float maxDistance, int32_t layerMask, ECCastHit& hit) const = 0;
    // The mask of the named layer; 0 when there is no such layer.
    virtual int32_t GetMask(std::string_view layerName) const = 0;
};
