#pragma once
// VornicEngine::MeshRenderer: draws the mesh of its object's MeshFilter, with an optional extra mesh
// whose vertex streams add to or override the drawn mesh's for this renderer alone.

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace VornicEngine {

class MeshRenderer : public Renderer {
    SYSTEM_TYPE(MeshRenderer, Renderer, "VornicEngine.MeshRenderer")
    COMPONENT_COPY(MeshRenderer)
public:
    // Null when unset or destroyed.
    Mesh* additionalVertexStreams() const {
        return IsAlive(m_additionalVertexStreams) ? m_additionalVertexStreams.Get() : nullptr;
    }
    void SetadditionalVertexStreams(Ref<Mesh> mesh) { m_additionalVertexStreams = std::move(mesh); }

private:
    Ref<Mesh> m_additionalVertexStreams;
};

}  // namespace VornicEngine
