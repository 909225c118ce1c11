/*
 * Reuses a live material that is already on the requested shader and otherwise replaces it with
 * the helper's result; a dead shader leaves the caller's material untouched.
 */
#include "content/render/PostEffectsBase.h"

#include "content/render/ImageEffectHelper.h"

namespace VornicStandardAssets::ImageEffects {

using namespace VornicEngine;

Material* PostEffectsBase::CheckShaderAndCreateMaterial(Shader* shader, Ref<Material>& material) {
    if (!IsAlive(shader)) return nullptr;
    if (IsAlive(material) && material->shader() == shader) return material.Get();
    material = CinematicEffects::ImageEffectHelper::CheckShaderAndCreateMaterial(shader);
    return material.Get();
}

}  // namespace VornicStandardAssets::ImageEffects
