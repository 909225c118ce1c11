/*
 * Blends the properties that two materials share into this one, name by name, then renews the
 * settings stamp so holders of copies notice.
 */
#include "engine/render/Material.h"

#include "system/Exception.h"

namespace VornicEngine {

void Material::Lerp(const Material* start, const Material* end, float t) {
    if (start == nullptr || end == nullptr) {
        throw System::NullReferenceException("Object reference not set to an instance of an object.");
    }
    // A name missing from either side leaves this material's own value alone. With a = 2, b = 6
    // and t = 1.5 the result is 8, past the end value.
    for (const auto& [name, a] : start->m_floats) {
        auto b = end->m_floats.find(name);
        if (b != end->m_floats.end()) m_floats[name] = a + (b->second - a) * t;
    }
    for (const auto& [name, a] : start->m_colors) {
        auto b = end->m_colors.find(name);
        if (b != end->m_colors.end()) m_colors[name] = Color::LerpUnclamped(a, b->second, t);
    }
    for (const auto& [name, a] : start->m_vectors) {
        auto b = end->m_vectors.find(name);
        if (b != end->m_vectors.end()) {
            const Vector4& e = b->second;
            m_vectors[name] = {a.x + (e.x - a.x) * t, a.y + (e.y - a.y) * t, a.z + (e.z - a.z) * t,
                               a.w + (e.w - a.w) * t};
        }
    }
    Touch();
}

}  // namespace VornicEngine
