#pragma once
// VornicEngine::Shader: a shader known by name. The engine's shader lookup (`Find`) reads an
// injectable registry: the game's assets (or a test) add the shaders that exist with `Add`; a name
// that was never added gives null, as the engine does for a shader the build does not contain.
// While recording is on (`SetrecordFinds`, off by default), every name asked of `Find` is kept in
// `findLog`, so callers' fallback orders can be read back.
// There is no compiler here: a shader is only its name and whether the device runs it
// (`isSupported`, true unless a test says otherwise).
//
// The shader globals are kept as data too: the enabled global keywords, the global properties of
// every kind (the last value set per name: numbers, integers, vectors, colours, matrices, textures,
// compute buffers, and arrays of numbers, vectors and matrices), the property ids (`PropertyToID`:
// one id per name, in the order names are first asked; an id form addresses the slot of its name)
// and the level-of-detail limits. `ResetRegistry` forgets them with the shaders.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/math/Matrix4x4.h"
#include "engine/core/Object.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"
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
    static bool recordFinds();
    // Changes whenever the registry does (a shader added, removed, the registry reset): what Find
    // gives for a name is the same while it stays the same, as long as the shader found lives.
    static uint64_t registryGeneration();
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

    // Globals never set read as zero (none for a texture).
    static void SetGlobalFloat(const std::string& name, float value);
    static float GetGlobalFloat(const std::string& name);
    static void SetGlobalInt(const std::string& name, int32_t value);
    static int32_t GetGlobalInt(const std::string& name);
    static void SetGlobalVector(const std::string& name, const Vector4& value);
    static Vector4 GetGlobalVector(const std::string& name);
    static void SetGlobalColor(const std::string& name, const Color& value);
    static Color GetGlobalColor(const std::string& name);
    static void SetGlobalMatrix(const std::string& name, const Matrix4x4& value);
    static Matrix4x4 GetGlobalMatrix(const std::string& name);
    static void SetGlobalBuffer(const std::string& name, Ref<ComputeBuffer> buffer);
    static ComputeBuffer* GetGlobalBuffer(const std::string& name);
    // Arrays: an empty one is refused (ArgumentException); reading one never set throws
    // InvalidOperationException. The Fill forms replace the list's contents and leave it empty
    // when the array was never set.
    static void SetGlobalFloatArray(const std::string& name, const std::vector<float>& values);
    static std::vector<float> GetGlobalFloatArray(const std::string& name);
    static void FillGlobalFloatArray(const std::string& name, std::vector<float>& values);
    static void SetGlobalVectorArray(const std::string& name, const std::vector<Vector4>& values);
    static std::vector<Vector4> GetGlobalVectorArray(const std::string& name);
    static void FillGlobalVectorArray(const std::string& name, std::vector<Vector4>& values);
    static void SetGlobalMatrixArray(const std::string& name, const std::vector<Matrix4x4>& values);
    static std::vector<Matrix4x4> GetGlobalMatrixArray(const std::string& name);
    static void FillGlobalMatrixArray(const std::string& name, std::vector<Matrix4x4>& values);
    // Prepares nothing: there is no compiler here.
    static void WarmupAllShaders() {}

    // The level-of-detail limit of this shader and of all shaders (both 2147483647 until set).
    int32_t maximumLOD() const { return m_maximumLOD; }
    void SetmaximumLOD(int32_t lod) { m_maximumLOD = lod; }
    static int32_t globalMaximumLOD();
    static void SetglobalMaximumLOD(int32_t lod);
    // The queue materials of this shader render in (the geometry queue).
    int32_t renderQueue() const { return 2000; }

private:
    bool m_supported = true;
    int32_t m_maximumLOD = 2147483647;
};

}  // namespace VornicEngine
