#pragma once
// VornicEngine::Light: a light on its object, as data: kind, colour, intensity and range, switched
// on and off through the behaviour's enabled flag. Nothing is lit on this machine; the transform
// gives the direction (a directional light shines along its forward axis).

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Color.h"

namespace VornicEngine {

enum class LightType : int32_t { Spot = 0, Directional = 1, Point = 2 };

class Light : public Behaviour {
    SYSTEM_TYPE(Light, Behaviour, "VornicEngine.Light")
    COMPONENT_COPY(Light)
public:
    LightType type() const { return m_type; }
    void Settype(LightType type) { m_type = type; }
    const Color& color() const { return m_color; }
    void Setcolor(const Color& color) { m_color = color; }
    float intensity() const { return m_intensity; }
    void Setintensity(float intensity) { m_intensity = intensity; }
    float range() const { return m_range; }
    void Setrange(float range) { m_range = range; }

private:
    LightType m_type = LightType::Point;
    Color m_color = Color::white();
    float m_intensity = 1.0f;
    float m_range = 10.0f;
};

}  // namespace VornicEngine
