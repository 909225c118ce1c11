#pragma once
// VornicEngine::ReflectionProbe: a reflection probe as data: the texture its baking produced (a
// cube map normally; null before baking). Nothing is baked here: the texture is the game's asset.

#include "engine/Behaviour.h"
#include "engine/Texture.h"
#include "system/Ref.h"

namespace VornicEngine {

class ReflectionProbe : public Behaviour {
    SYSTEM_TYPE(ReflectionProbe, Behaviour, "VornicEngine.ReflectionProbe")
    COMPONENT_COPY(ReflectionProbe)
public:
    Texture* bakedTexture() const { return IsAlive(m_bakedTexture) ? m_bakedTexture.Get() : nullptr; }
    void SetbakedTexture(Ref<Texture> texture) { m_bakedTexture = std::move(texture); }

private:
    Ref<Texture> m_bakedTexture;
};

}  // namespace VornicEngine
