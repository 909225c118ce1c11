#pragma once
// VornicEngine::SpriteRenderer: draws one engine sprite at its object, as data: the sprite shown.

#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "system/Ref.h"

namespace VornicEngine {

class SpriteRenderer : public Renderer {
    SYSTEM_TYPE(SpriteRenderer, Renderer, "VornicEngine.SpriteRenderer")
    COMPONENT_COPY(SpriteRenderer)
public:
    Sprite* sprite() const { return IsAlive(m_sprite) ? m_sprite.Get() : nullptr; }
    void Setsprite(Sprite* value) { m_sprite = Ref<Sprite>(value); }

private:
    Ref<Sprite> m_sprite;
};

}  // namespace VornicEngine
