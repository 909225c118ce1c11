/*
 * On start, overwrites the mesh's bounds once, so their centre does not follow later movement;
 * without a MeshFilter or a mesh it does nothing.
 */
#include "content/render/MaxBound.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/core/Transform.h"

using namespace VornicEngine;

void MaxBound::Start() {
    auto* filter = gameObject()->GetComponent<MeshFilter>();
    Mesh* mesh = filter != nullptr ? filter->mesh() : nullptr;
    if (mesh == nullptr) return;
    const float largest = std::numeric_limits<float>::max();
    mesh->Setbounds(Bounds(transform()->position(), {largest, largest, largest}));
}
