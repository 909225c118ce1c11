/*
 * Keeps a process-wide list of the existing lights, which constructors join and the destructor
 * leaves, and which GetLights filters. Each light also holds its command buffers in lists keyed by
 * event. The list holds plain pointers and owns nothing, and no lock guards it.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "system/Exception.h"

namespace VornicEngine {
namespace {

// Outlives the lights that scripts still hold at exit.
std::vector<Light*>& MadeLights() {
    // Never freed, so a light destroyed during static destruction can still remove itself from a
    // valid vector.
    static auto* lights = new std::vector<Light*>();
    return *lights;
}

int32_t& PixelLightCount() {
    static int32_t s_count = 4;
    return s_count;
}

void RefuseNull(const CommandBuffer* buffer) {
    if (buffer == nullptr) throw System::ArgumentNullException("buffer");
}

}  // namespace

Light::Light() { MadeLights().push_back(this); }
// The buffer lists are copied but their entries refer to the same CommandBuffer objects, so
// attaching to one light leaves the other's lists alone.
Light::Light(const Light& other) : Behaviour(other), m_s(other.m_s), m_buffers(other.m_buffers) {
    MadeLights().push_back(this);
}
Light::~Light() { std::erase(MadeLights(), this); }

int32_t Light::pixelLightCount() { return PixelLightCount(); }
void Light::SetpixelLightCount(int32_t count) { PixelLightCount() = count; }

int32_t Light::commandBufferCount() const {
    size_t n = 0;
    for (const auto& [event, list] : m_buffers) n += list.size();
    return static_cast<int32_t>(n);
}

void Light::AddCommandBuffer(LightEvent event, CommandBuffer* buffer) {
    RefuseNull(buffer);
    m_buffers[event].emplace_back(buffer);
}

// Adding never checks for duplicates, so this detaches one entry at a time: removing A from A, B,
// A leaves B, A.
void Light::RemoveCommandBuffer(LightEvent event, CommandBuffer* buffer) {
    RefuseNull(buffer);
    auto it = m_buffers.find(event);
    if (it == m_buffers.end()) return;
    auto& list = it->second;
    auto at =
        std::find_if(list.begin(), list.end(), [buffer](const Ref<CommandBuffer>& b) { return b.Get() == buffer; });
    if (at != list.end()) list.erase(at);
}

void Light::RemoveCommandBuffers(LightEvent event) { m_buffers.erase(event); }
void Light::RemoveAllCommandBuffers() { m_buffers.clear(); }

std::vector<Ref<CommandBuffer>> Light::GetCommandBuffers(LightEvent event) const {
    auto it = m_buffers.find(event);
    return it == m_buffers.end() ? std::vector<Ref<CommandBuffer>>() : it->second;
}

std::vector<Light*> Light::GetLights(LightType type, int32_t layer) {
    std::vector<Light*> out;
    for (Light* l : MadeLights()) {
        if (l->IsDestroyed() || l->type() != type) continue;
        // Disabled lights are returned too, as the enabled flag isn't tested; a light with no
        // object is skipped.
        if (l->gameObject() != nullptr && l->gameObject()->layer() == layer) out.push_back(l);
    }
    return out;
}

}  // namespace VornicEngine
