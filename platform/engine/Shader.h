#pragma once
// VornicEngine::Shader: a shader known by name. The engine's shader lookup (`Find`) reads an
// injectable registry: the game's assets (or a test) add the shaders that exist with `Add`; a name
// that was never added gives null, as the engine does for a shader the build does not contain.
// While recording is on (`SetrecordFinds`, off by default), every name asked of `Find` is kept in
// `findLog`, so callers' fallback orders can be read back.
// There is no compiler here: a shader is only its name and whether the device runs it
// (`isSupported`, true unless a test says otherwise).
//
// The shader globals are kept as data too: the enabled global keywords and the global textures
// (the last texture set per name), and the property ids (`PropertyToID`: one id per name, in the
// order names are first asked). `ResetRegistry` forgets them with the shaders.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Texture.h"
#include "system/Ref.h"

namespace VornicEngine {

class Shader final : public Object {
    SYSTEM_TYPE(Shader, Object, "VornicEngine.Shader")
public:
    explicit Shader(std::string name) : Object(std::move(name)) {}

    // The registered shader of that name, or null.
    static Shader* Find(const std::string& name);
    // Registers a shader under its name (an existing one of that name is kept and returned).
    static Shader* Add(const std::string& name);
    static void Remove(const std::string& name);
    // Forgets every registered shader and the lookup record.
    static void ResetRegistry();
    static void SetrecordFinds(bool record);
    // The names asked of Find while recording, since the last ClearFindLog or ResetRegistry.
    static const std::vector<std::string>& findLog();
    static void ClearFindLog();

    // Whether the device can run this shader.
    bool isSupported() const { return m_supported; }
    void SetisSupported(bool supported) { m_supported = supported; }

    // The id of a property name; the same name always gives the same id.
    static int32_t PropertyToID(const std::string& name);
    // The name of an id PropertyToID gave (empty for any other).
    static const std::string& IdToProperty(int32_t id);

    static void EnableKeyword(const std::string& keyword);
    static void DisableKeyword(const std::string& keyword);
    static bool IsKeywordEnabled(const std::string& keyword);
    // The enabled global keywords, in the order they were first enabled.
    static const std::vector<std::string>& enabledGlobalKeywords();
    static void SetGlobalTexture(const std::string& name, Ref<Texture> texture);
    // The global texture of that name when it is set and alive, else null.
    static Texture* GetGlobalTexture(const std::string& name);

private:
    bool m_supported = true;
};

}  // namespace VornicEngine
