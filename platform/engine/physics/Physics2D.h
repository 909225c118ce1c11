#pragma once
// VornicEngine::Physics2D: point queries over the 2D colliders that are enabled on active objects
// (nothing is simulated). A collider takes part when its object's layer is in the mask; triggers
// take part while queriesHitTriggers is on (the default).

#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"

namespace VornicEngine {

class Collider2D;

class Physics2D {
public:
    static constexpr int32_t IgnoreRaycastLayer = 1 << 2;
    static constexpr int32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int32_t AllLayers = -1;

    static bool queriesHitTriggers() { return s_queriesHitTriggers; }
    static void SetqueriesHitTriggers(bool hit) { s_queriesHitTriggers = hit; }

    // One collider that holds the point (the earliest to take part of those that do), or null.
    static Collider2D* OverlapPoint(const Vector2& point, int32_t layerMask = DefaultRaycastLayers);
    // Every collider that holds the point, in the order they began to take part.
    static std::vector<Collider2D*> OverlapPointAll(const Vector2& point, int32_t layerMask = DefaultRaycastLayers);

    static size_t colliderCount() { return Colliders().size(); }

private:
    friend class Collider2D;
    static std::vector<Collider2D*>& Colliders();
    static inline bool s_queriesHitTriggers = true;
};

}  // namespace VornicEngine
