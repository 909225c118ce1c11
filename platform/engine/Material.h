#pragma once
// VornicEngine::Material: a shader name, named texture slots, named float properties and the main
// texture's offset. A slot set to none stays a slot (HasProperty) and reads as missing (GetTexture
// gives null). Copying a material (Material(const Material&)) makes a new asset with the same
// settings, as renderers do for their own copy.
#include <map>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Texture2D.h"
#include "engine/Vector2.h"
#include "system/Ref.h"

namespace VornicEngine {

class Material : public Object {
    SYSTEM_TYPE(Material, Object, "VornicEngine.Material")
public:
    Material(std::string name, std::string shaderName, const std::vector<std::string>& textureSlots)
        : Object(std::move(name)), m_shaderName(std::move(shaderName)) {
        for (const std::string& slot : textureSlots) m_textures[slot];
    }
    // A new material (its own instance id) with the other's name and settings.
    Material(const Material& other) = default;
    Material& operator=(const Material&) = delete;

    const std::string& shaderName() const { return m_shaderName; }
    // A texture slot or a float property of that name.
    bool HasProperty(const std::string& name) const { return m_textures.count(name) != 0 || m_floats.count(name) != 0; }
    // The float property, 0 when the material has none of that name.
    float GetFloat(const std::string& name) const {
        auto it = m_floats.find(name);
        return it != m_floats.end() ? it->second : 0.0f;
    }
    void SetFloat(const std::string& name, float value) { m_floats[name] = value; }
    const Vector2& mainTextureOffset() const { return m_mainTextureOffset; }
    void SetmainTextureOffset(const Vector2& offset) { m_mainTextureOffset = offset; }
    // The texture of the slot when it is set and alive, else null.
    Ref<Texture2D> GetTexture(const std::string& name) const {
        auto it = m_textures.find(name);
        if (it == m_textures.end() || !IsAlive(it->second)) return {};
        return it->second;
    }
    // Sets (or with null clears) the slot, adding it when it is new.
    void SetTexture(const std::string& name, Ref<Texture2D> texture) { m_textures[name] = std::move(texture); }
    std::vector<std::string> GetTexturePropertyNames() const {
        std::vector<std::string> names;
        for (const auto& [slot, texture] : m_textures) names.push_back(slot);
        return names;
    }

private:
    std::string m_shaderName;
    std::map<std::string, Ref<Texture2D>> m_textures;
    std::map<std::string, float> m_floats;
    Vector2 m_mainTextureOffset;
};

}  // namespace VornicEngine
