#pragma once
// VornicEngine::Material: a shader (by name, and the Shader object when one is set), named texture
// slots, named float and vector properties (the last value set per name), shader keywords, a render
// queue, and the main texture's offset and scale. A slot set to none stays a slot (HasProperty) and reads as missing (GetTexture
// gives null). Colours are kept apart from vectors, as the engine keeps them. Copying a material (Material(const Material&)) makes a new asset with the same
// settings, as renderers do for their own copy.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/math/Matrix4x4.h"
#include "engine/core/Object.h"
#include "engine/core/ResourceGeneration.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "system/Ref.h"

namespace VornicEngine {

class Material : public Object {
    SYSTEM_TYPE(Material, Object, "VornicEngine.Material")
public:
    Material(std::string name, std::string shaderName, const std::vector<std::string>& textureSlots)
        : Object(std::move(name)), m_shaderName(std::move(shaderName)) {
        for (const std::string& slot : textureSlots) m_textures[slot];
    }
    // A material drawn with `shader` (null leaves it without one), named after nothing.
    explicit Material(Shader* shader) : Object("") { Setshader(shader); }
    // A new material (its own instance id) with the other's name and settings.
    Material(const Material& other) = default;
    Material& operator=(const Material&) = delete;

    const std::string& shaderName() const { return m_shaderName; }
    // The shader when one is set and alive, else null.
    Shader* shader() const { return IsAlive(m_shader) ? m_shader.Get() : nullptr; }
    // Also makes the shader's name the material's shader name.
    void Setshader(Shader* shader) {
        // (Counted only when it differs: a renderer's copy is refreshed with the same shader often.)
        if (m_shader.Get() != shader) ResourceGeneration::Bump();
        m_shader = Ref<Shader>(shader);
        if (shader != nullptr) m_shaderName = shader->name();
        Touch();
    }
    // A texture slot, a float or a vector property of that name.
    bool HasProperty(const std::string& name) const {
        return m_textures.count(name) != 0 || m_floats.count(name) != 0 || m_vectors.count(name) != 0 ||
               m_colors.count(name) != 0 || m_matrices.count(name) != 0 || m_buffers.count(name) != 0;
    }
    // The float property, 0 when the material has none of that name.
    float GetFloat(const std::string& name) const {
        auto it = m_floats.find(name);
        return it != m_floats.end() ? it->second : 0.0f;
    }
    void SetFloat(const std::string& name, float value) {
        m_floats[name] = value;
        Touch();
    }
    // The last vector set under that name, zero when none was.
    Vector4 GetVector(const std::string& name) const {
        auto it = m_vectors.find(name);
        return it != m_vectors.end() ? it->second : Vector4::zero();
    }
    void SetVector(const std::string& name, const Vector4& value) {
        m_vectors[name] = value;
        Touch();
    }
    const std::map<std::string, Vector4>& vectors() const { return m_vectors; }
    // The last colour set under that name, transparent black when none was.
    Color GetColor(const std::string& name) const {
        auto it = m_colors.find(name);
        return it != m_colors.end() ? it->second : Color::clear();
    }
    void SetColor(const std::string& name, const Color& value) {
        m_colors[name] = value;
        Touch();
    }
    const std::map<std::string, float>& floats() const { return m_floats; }
    // The main colour is the colour property "_Color".
    Color color() const { return GetColor(kColor); }
    void Setcolor(const Color& value) { SetColor(kColor, value); }
    // Integers are kept as numbers, as the engine keeps them.
    int32_t GetInt(const std::string& name) const { return static_cast<int32_t>(GetFloat(name)); }
    void SetInt(const std::string& name, int32_t value) { SetFloat(name, static_cast<float>(value)); }
    Matrix4x4 GetMatrix(const std::string& name) const {
        auto it = m_matrices.find(name);
        return it != m_matrices.end() ? it->second : Matrix4x4();
    }
    void SetMatrix(const std::string& name, const Matrix4x4& value) {
        m_matrices[name] = value;
        Touch();
    }
    void SetBuffer(const std::string& name, ComputeBuffer* buffer) {
        m_buffers[name] = Ref<ComputeBuffer>(buffer);
        Touch();
    }
    ComputeBuffer* GetBuffer(const std::string& name) const {
        auto it = m_buffers.find(name);
        return it != m_buffers.end() && IsAlive(it->second) ? it->second.Get() : nullptr;
    }
    // The stand-in's shaders have one pass and no tags: a shader tag reads as the default given.
    int32_t passCount() const { return shader() != nullptr ? 1 : 0; }
    bool SetPass(int32_t pass) const { return pass >= 0 && pass < passCount(); }
    std::string GetTag(const std::string& /*tag*/, bool /*searchFallbacks*/, const std::string& defaultValue) const {
        return defaultValue;
    }
    // A texture property's offset and scale (the main texture's are the main offset and scale).
    Vector2 GetTextureOffset(const std::string& name) const {
        if (name == kMainTex) return m_mainTextureOffset;
        auto it = m_offsets.find(name);
        return it != m_offsets.end() ? it->second : Vector2();
    }
    void SetTextureOffset(const std::string& name, const Vector2& offset) {
        if (name == kMainTex) m_mainTextureOffset = offset;
        m_offsets[name] = offset;
        Touch();
    }
    Vector2 GetTextureScale(const std::string& name) const {
        if (name == kMainTex) return m_mainTextureScale;
        auto it = m_scales.find(name);
        return it != m_scales.end() ? it->second : Vector2(1.0f, 1.0f);
    }
    void SetTextureScale(const std::string& name, const Vector2& scale) {
        if (name == kMainTex) m_mainTextureScale = scale;
        m_scales[name] = scale;
        Touch();
    }
    // Blends the numbers, colours and vectors that both materials have (t unclamped, as the engine does).
    void Lerp(const Material* start, const Material* end, float t);

    // Shader keywords, in the order they were first enabled.
    const std::vector<std::string>& shaderKeywords() const { return m_keywords; }
    void SetshaderKeywords(std::vector<std::string> keywords) {
        m_keywords = std::move(keywords);
        Touch();
    }
    void EnableKeyword(const std::string& keyword) {
        if (IsKeywordEnabled(keyword)) return;
        m_keywords.push_back(keyword);
        Touch();
    }
    void DisableKeyword(const std::string& keyword) {
        if (std::erase(m_keywords, keyword) != 0) Touch();
    }
    bool IsKeywordEnabled(const std::string& keyword) const {
        return std::find(m_keywords.begin(), m_keywords.end(), keyword) != m_keywords.end();
    }

    // -1 (the default) means the shader's own queue.
    int32_t renderQueue() const { return m_renderQueue; }
    void SetrenderQueue(int32_t queue) {
        if (m_renderQueue == queue) return;
        m_renderQueue = queue;
        Touch();
    }

    // Takes the other material's textures, floats, vectors, colours and texture placement (not its shader,
    // keywords or name).
    void CopyPropertiesFromMaterial(const Material& other) {
        m_textures = other.m_textures;
        if (m_mainTex.Get() != other.m_mainTex.Get()) ResourceGeneration::Bump();
        m_mainTex = other.m_mainTex;
        m_floats = other.m_floats;
        m_vectors = other.m_vectors;
        m_colors = other.m_colors;
        m_mainTextureOffset = other.m_mainTextureOffset;
        m_mainTextureScale = other.m_mainTextureScale;
        m_matrices = other.m_matrices;
        m_buffers = other.m_buffers;
        m_offsets = other.m_offsets;
        m_scales = other.m_scales;
        Touch();
    }

    // Takes every setting a copy of `other` would start with (shader, keywords, queue, properties,
    // texture placement, hide flags), keeping its own identity and name: the same material as a
    // new copy, where the maps of the same shape keep their storage.
    void CopySettingsFrom(const Material& other) {
        if (&other == this) return;
        CopyPropertiesFromMaterial(other);
        m_shaderName = other.m_shaderName;
        if (m_shader.Get() != other.m_shader.Get()) ResourceGeneration::Bump();
        m_shader = other.m_shader;
        m_keywords = other.m_keywords;
        m_renderQueue = other.m_renderQueue;
        SethideFlags(other.hideFlags());
        Touch();
    }

    // The "_MainTex" slot (kept at hand: widgets read it for every batch). Any kind of texture: a
    // 2D texture or a render texture.
    Texture* mainTexturePtr() const { return IsAlive(m_mainTex) ? m_mainTex.Get() : nullptr; }
    Ref<Texture> mainTexture() const { return Ref<Texture>(mainTexturePtr()); }
    void SetmainTexture(Ref<Texture> texture) { SetTexture(kMainTex, std::move(texture)); }
    const Vector2& mainTextureOffset() const { return m_mainTextureOffset; }
    void SetmainTextureOffset(const Vector2& offset) {
        m_mainTextureOffset = offset;
        Touch();
    }
    const Vector2& mainTextureScale() const { return m_mainTextureScale; }
    void SetmainTextureScale(const Vector2& scale) {
        m_mainTextureScale = scale;
        Touch();
    }
    // The texture of the slot when it is set and alive, else null.
    Ref<Texture> GetTexture(const std::string& name) const {
        auto it = m_textures.find(name);
        if (it == m_textures.end() || !IsAlive(it->second)) return {};
        return it->second;
    }
    // Sets (or with null clears) the slot, adding it when it is new.
    void SetTexture(const std::string& name, Ref<Texture> texture) {
        if (name == kMainTex) {
            if (m_mainTex.Get() != texture.Get()) ResourceGeneration::Bump();
            m_mainTex = texture;
        }
        m_textures[name] = std::move(texture);
        Touch();
    }
    // The texture slots and what each holds (null for an empty slot).
    const std::map<std::string, Ref<Texture>>& textures() const { return m_textures; }
    // Changes whenever any setting above changes (not the name or hide flags, which are the
    // object's), and no two materials, alive together or one after another, ever share a value: a
    // holder of a copy made from the material's settings at one value can tell from it alone
    // that the settings are still those.
    uint64_t settingsStamp() const { return m_stamp.value; }
    std::vector<std::string> GetTexturePropertyNames() const {
        std::vector<std::string> names;
        for (const auto& [slot, texture] : m_textures) names.push_back(slot);
        return names;
    }

private:
    // A stamp handed out once: a copied material takes a new one, as it is a material of its own.
    struct Stamp {
        static uint64_t Next() {
            static std::atomic<uint64_t> s_last{0};
            return s_last.fetch_add(1, std::memory_order_relaxed) + 1;
        }
        uint64_t value = Next();
        Stamp() = default;
        Stamp(const Stamp&) : value(Next()) {}
        Stamp& operator=(const Stamp&) = delete;
    };
    void Touch() { m_stamp.value = Stamp::Next(); }

    static inline const std::string kMainTex = "_MainTex";
    static inline const std::string kColor = "_Color";
    std::string m_shaderName;
    Ref<Shader> m_shader;
    std::map<std::string, Ref<Texture>> m_textures;
    Ref<Texture> m_mainTex;
    std::map<std::string, float> m_floats;
    std::map<std::string, Vector4> m_vectors;
    std::map<std::string, Color> m_colors;
    std::vector<std::string> m_keywords;
    int32_t m_renderQueue = -1;
    Vector2 m_mainTextureOffset;
    Vector2 m_mainTextureScale{1.0f, 1.0f};
    std::map<std::string, Matrix4x4> m_matrices;
    std::map<std::string, Ref<ComputeBuffer>> m_buffers;
    std::map<std::string, Vector2> m_offsets;
    std::map<std::string, Vector2> m_scales;
    Stamp m_stamp;
};

}  // namespace VornicEngine
