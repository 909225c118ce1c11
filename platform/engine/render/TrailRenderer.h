#pragma once
// VornicEngine::TrailRenderer: a renderer that draws a trail behind its moving object, as data: the
// trail's width at its head (startWidth) and at its tail (endWidth), and the renderer's enabled flag.

#include "engine/render/Renderer.h"

namespace VornicEngine {

class TrailRenderer : public Renderer {
    SYSTEM_TYPE(TrailRenderer, Renderer, "VornicEngine.TrailRenderer")
    COMPONENT_COPY(TrailRenderer)
public:
    float startWidth() const { return m_startWidth; }
    void SetstartWidth(float width) { m_startWidth = width; }
    float endWidth() const { return m_endWidth; }
    void SetendWidth(float width) { m_endWidth = width; }

private:
    float m_startWidth = 1.0f;
    float m_endWidth = 1.0f;
};

}  // namespace VornicEngine
