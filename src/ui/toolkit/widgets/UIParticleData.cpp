/*
 * Passes a draw call's render queue, layer and active state on to the hosted object.
 * RebuildMaterials has to run before SetRenderQueue, which writes only to the materials gathered
 * by then.
 */
#include "ui/toolkit/widgets/UIParticleData.h"

#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/widgets/UIWidget.h"

UIParticleData::UIParticleData(UIWidget* widget)
    : mGameObject(widget->modelGameObject()), mIsLayerChanglable(widget->IsLayerChanglable()) {
    SetActive(true);
}

void UIParticleData::RebuildMaterials() {
    // Emptied before the early return, so a dead or unchangeable object leaves no materials from
    // an earlier call.
    newMats.clear();
    VornicEngine::GameObject* go = gameObject();
    if (!mIsLayerChanglable || go == nullptr) return;
    mRenderers = go->GetComponentsInChildren<VornicEngine::Renderer>();
    for (VornicEngine::Renderer* r : mRenderers) {
        if (r == nullptr) continue;
        // The renderer's own copies of all its materials, made the first time they are asked for.
        for (const Ref<VornicEngine::Material>& m : r->materials())
            if (m) newMats.push_back(m);
    }
}

bool UIParticleData::SetRenderQueue(int32_t queue) {
    if (mIsLayerChanglable && gameObject() != nullptr) {
        for (const auto& m : newMats) {
            if (VornicEngine::IsAlive(m)) m->SetrenderQueue(queue);
        }
    }
    // True even when no material was written, so the result does not tell whether the queue was
    // applied.
    return true;
}

void UIParticleData::SetLayer(int32_t layer) { FeskTools::SetLayer(gameObject(), layer); }

void UIParticleData::SetActive(bool active) {
    if (VornicEngine::GameObject* go = gameObject()) go->SetActive(active);
}
