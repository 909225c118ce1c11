#pragma once
// VornicEngine::MaterialPropertyBlock: property values handed to one draw instead of a material:
// the last texture, float, vector and colour set per name. Nothing is drawn with them here; a
// recorded draw keeps a copy, so a test reads what the draw was given.

#include <map>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/math/Vector4.h"
#include "system/Object.h"
#include "system/Ref.h"

namespace VornicEngine {

class MaterialPropertyBlock final : public System::Object {
    SYSTEM_TYPE(MaterialPropertyBlock, System::Object, "VornicEngine.MaterialPropertyBlock")
public:
    MaterialPropertyBlock() = default;
    MaterialPropertyBlock(const MaterialPropertyBlock& other)
        : System::Object(),
          m_textures(other.m_textures),
          m_floats(other.m_floats),
          m_vectors(other.m_vectors),
          m_colors(other.m_colors) {}
    // Takes the other block's values (the object itself stays: scripts may hold it).
    MaterialPropertyBlock& operator=(const MaterialPropertyBlock& other) {
        m_textures = other.m_textures;
        m_floats = other.m_floats;
        m_vectors = other.m_vectors;
        m_colors = other.m_colors;
        return *this;
    }

    void SetTexture(const std::string& name, Ref<Texture> texture) { m_textures[name] = std::move(texture); }
    void SetFloat(const std::string& name, float value) { m_floats[name] = value; }
    void SetVector(const std::string& name, const Vector4& value) { m_vectors[name] = value; }
    void SetColor(const std::string& name, const Color& value) { m_colors[name] = value; }
    // The texture of that name when set and alive, else null.
    Texture* GetTexture(const std::string& name) const {
        auto it = m_textures.find(name);
        return it != m_textures.end() && IsAlive(it->second) ? it->second.Get() : nullptr;
    }
    // 0 when none was set.
    float GetFloat(const std::string& name) const {
        auto it = m_floats.find(name);
        return it != m_floats.end() ? it->second : 0.0f;
    }
    // Zero when none was set.
    Vector4 GetVector(const std::string& name) const {
        auto it = m_vectors.find(name);
        return it != m_vectors.end() ? it->second : Vector4::zero();
    }
    Color GetColor(const std::string& name) const {
        auto it = m_colors.find(name);
        return it != m_colors.end() ? it->second : Color::clear();
    }
    bool isEmpty() const { return m_textures.empty() && m_floats.empty() && m_vectors.empty() && m_colors.empty(); }
    void Clear() {
        m_textures.clear();
        m_floats.clear();
        m_vectors.clear();
        m_colors.clear();
    }

private:
    std::map<std::string, Ref<Texture>> m_textures;
    std::map<std::string, float> m_floats;
    std::map<std::string, Vector4> m_vectors;
    std::map<std::string, Color> m_colors;
};

}  // namespace VornicEngine
