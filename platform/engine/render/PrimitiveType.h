#pragma once
// VornicEngine::PrimitiveType: the built-in shapes GameObject::CreatePrimitive makes.

#include <cstdint>

namespace VornicEngine {

enum class PrimitiveType : int32_t {
    Sphere = 0,
    Capsule = 1,
    Cylinder = 2,
    Cube = 3,
    Plane = 4,
    Quad = 5,
};

}  // namespace VornicEngine
