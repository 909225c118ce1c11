#pragma once
// VornicEngine::SpriteRenderer: the renderer of a plain engine sprite, as data: the sprite it shows
// and its tint colour beside the renderer's materials and enabled flag. No sprite image is drawn
// on this machine.

#include "engine/Color.h"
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
    const Color& color() const { return m_color; }
    void Setcolor(const Color& color) { m_color = color; }

private:
    Ref<Sprite> m_sprite;
    Color m_color = Color::white();
};

}  // namespace VornicEngine
