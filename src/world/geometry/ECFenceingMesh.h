#pragma once
// ECFenceingMesh: builds a closed vertical band (a fence) along a ring of points: from 1 below to
// 2 above each point, the texture repeating every 5 units of horizontal length, the last segment
// closing the ring back to the first point.

#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace VornicEngine {
class GameObject;
}

class ECFenceingMesh {
public:
    struct Geometry {
        std::vector<VornicEngine::Vector3> vertices;
        std::vector<VornicEngine::Vector2> uv;
        std::vector<int32_t> triangles;
    };

    // The band's geometry; empty for fewer than two points.
    static Geometry Build(const std::vector<VornicEngine::Vector3>& pts);
    // Replaces the mesh of go's mesh filter with the band (nothing for fewer than two points, or
    // without a mesh filter or mesh).
    static void CreateMesh(VornicEngine::GameObject* go, const std::vector<VornicEngine::Vector3>& pts);
};
