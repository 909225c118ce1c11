#pragma once
// VornicEngine::MeshRenderer: draws the mesh of its object's MeshFilter.

#include "engine/Renderer.h"

namespace VornicEngine {

class MeshRenderer : public Renderer {
    SYSTEM_TYPE(MeshRenderer, Renderer, "VornicEngine.MeshRenderer")
    COMPONENT_COPY(MeshRenderer)
public:
};

}  // namespace VornicEngine
