#pragma once
// UIParticleData: the record a panel keeps on the draw call of a widget that hosts a scene object
// (a particle effect or a model): the hosted object, its renderers' materials, and whether render
// queues and layers may be changed. Setting the draw call's render queue reaches those materials,
// so the hosted object sorts between the widgets above and below it.

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "system/Ref.h"

class UIWidget;

class UIParticleData {
public:
    // Copies the widget's IsLayerChanglable and hosted object, then activates the object.
    explicit UIParticleData(UIWidget* widget);

    void RebuildMaterials();
    // With layer changes allowed and a hosted object: the queue on every collected material.
    bool SetRenderQueue(int32_t queue);
    // The hosted object and all its descendants to the layer.
    void SetLayer(int32_t layer);
    void SetActive(bool active);
    bool IsLayerChanglable() const { return mIsLayerChanglable; }
    void Destroy() { newMats.clear(); }

    VornicEngine::GameObject* gameObject() const {
        return VornicEngine::IsAlive(mGameObject) ? mGameObject.Get() : nullptr;
    }
    const std::vector<Ref<VornicEngine::Material>>& materials() const { return newMats; }

private:
    Ref<VornicEngine::GameObject> mGameObject;
    std::vector<VornicEngine::Renderer*> mRenderers;
    bool mIsLayerChanglable = false;
    std::vector<Ref<VornicEngine::Material>> newMats;
};
