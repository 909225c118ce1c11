#pragma once
// VornicEngine::SpriteRenderer: the renderer of a plain engine sprite, as data: its tint colour
// beside the renderer's materials and enabled flag. No sprite image is drawn on this machine.

#include "engine/Color.h"
#include "engine/Renderer.h"

namespace VornicEngine {

class SpriteRenderer : public Renderer {
    SYSTEM_TYPE(SpriteRenderer, Renderer, "VornicEngine.SpriteRenderer")
    COMPONENT_COPY(SpriteRenderer)
public:
    const Color& color() const { return m_color; }
    void Setcolor(const Color& color) { m_color = color; }

private:
    Color m_color = Color::white();
};

}  // namespace VornicEngine
