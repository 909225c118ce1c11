#pragma once
// VornicEngine::MeshRenderer: draws the mesh of its object's MeshFilter.

#include "engine/Renderer.h"

namespace VornicEngine {

class MeshRenderer : public Renderer {
    SYSTEM_TYPE(MeshRenderer, Renderer, "VornicEngine.MeshRenderer")
public:
    Ref<Component> CloneComponent() const override {
        auto copy = MakeRef<MeshRenderer>();
        CopyRendererSettingsTo(*copy);
        return copy;
    }
};

}  // namespace VornicEngine
