#pragma once
// VornicEngine::Material: a shader name and named texture slots. A slot set to none stays a slot
// (HasProperty) and reads as missing (GetTexture gives null).
#include <map>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Texture2D.h"
#include "system/Ref.h"

namespace VornicEngine {

class Material : public Object {
    SYSTEM_TYPE(Material, Object, "VornicEngine.Material")
public:
    Material(std::string name, std::string shaderName, const std::vector<std::string>& textureSlots)
        : Object(std::move(name)), m_shaderName(std::move(shaderName)) {
        for (const std::string& slot : textureSlots) m_textures[slot];
    }
    const std::string& shaderName() const { return m_shaderName; }
    bool HasProperty(const std::string& name) const { return m_textures.count(name) != 0; }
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
};

}  // namespace VornicEngine
