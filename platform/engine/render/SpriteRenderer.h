#pragma once
// VornicEngine::SpriteRenderer: the renderer of a plain engine sprite, as data: the sprite it shows,
// its tint colour and mirroring beside the renderer's materials and enabled flag. No sprite image is drawn
// on this machine.

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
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
    // Mirroring along each axis, as data.
    bool flipX() const { return m_flipX; }
    void SetflipX(bool on) { m_flipX = on; }
    bool flipY() const { return m_flipY; }
    void SetflipY(bool on) { m_flipY = on; }

private:
    Ref<Sprite> m_sprite;
    Color m_color = Color::white();
    bool m_flipX = false;
    bool m_flipY = false;
};

}  // namespace VornicEngine
