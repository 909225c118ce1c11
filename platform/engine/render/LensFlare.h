#pragma once
// VornicEngine::LensFlare: a lens flare on its object, as data: the flare asset, brightness, fade
// speed and colour. Nothing is drawn here.

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/Flare.h"
#include "system/Ref.h"

namespace VornicEngine {

class LensFlare final : public Behaviour {
    SYSTEM_TYPE(LensFlare, Behaviour, "VornicEngine.LensFlare")
    COMPONENT_COPY(LensFlare)
public:
    // Null when none or destroyed.
    Flare* flare() const { return IsAlive(m_flare) ? m_flare.Get() : nullptr; }
    void Setflare(Ref<Flare> flare) { m_flare = std::move(flare); }
    float brightness() const { return m_brightness; }
    void Setbrightness(float brightness) { m_brightness = brightness; }
    float fadeSpeed() const { return m_fadeSpeed; }
    void SetfadeSpeed(float speed) { m_fadeSpeed = speed; }
    const Color& color() const { return m_color; }
    void Setcolor(const Color& color) { m_color = color; }

private:
    Ref<Flare> m_flare;
    float m_brightness = 1.0f;
    float m_fadeSpeed = 3.0f;
    Color m_color = Color::white();
};

}  // namespace VornicEngine
