#pragma once
// VornicEngine::Shader: a shader known by name. The engine's shader lookup (`Find`) reads an
// injectable registry: the game's assets (or a test) add the shaders that exist with `Add`; a name
// that was never added gives null, as the engine does for a shader the build does not contain.
// While recording is on (`SetrecordFinds`, off by default), every name asked of `Find` is kept in
// `findLog`, so callers' fallback orders can be read back.
// There is no compiler here: a shader is only its name.

#include <string>
#include <vector>

#include "engine/Object.h"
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
};

}  // namespace VornicEngine
