// The binding of VornicEngine.Shader: a shader found by name and the global shader state (keywords, properties of every kind, arrays, level-of-detail limits).
#include "bindings/engine/EngineBindings.h"

#include <string>
#include <vector>

#include "engine/render/Shader.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::Color;
using VornicEngine::ComputeBuffer;
using VornicEngine::Matrix4x4;
using VornicEngine::Shader;
using VornicEngine::Texture;
using VornicEngine::Vector4;

// The engine's forms by property id: the id names the slot of its property name.
const std::string& Named(int32_t id) { return Shader::IdToProperty(id); }

// Every by-id form works alike: Named turns the id into its property name and the by-name function
// of Shader does the work. An id and its name therefore reach the same global value, and a change
// to the by-name function applies to both forms. A script call to SetGlobalVector_2 with an id and
// a vector runs SetGlobalVector with the id's name and that same vector.
void SetVectorId(int32_t id, const Vector4& v) { Shader::SetGlobalVector(Named(id), v); }
// Colours keep their own path to SetGlobalColor and are not turned into a Vector4 here.
void SetColorId(int32_t id, const Color& c) { Shader::SetGlobalColor(Named(id), c); }
void SetFloatId(int32_t id, float v) { Shader::SetGlobalFloat(Named(id), v); }
// The integer stays an int32_t up to the engine call; nothing here converts it to a float.
void SetIntId(int32_t id, int32_t v) { Shader::SetGlobalInt(Named(id), v); }
void SetMatrixId(int32_t id, const Matrix4x4& m) { Shader::SetGlobalMatrix(Named(id), m); }
// The Ref comes in by value and is moved on, which hands this function's hold on the texture to
// the engine call without taking another one. After the move t must not be used.
void SetTextureId(int32_t id, Ref<Texture> t) { Shader::SetGlobalTexture(Named(id), std::move(t)); }
// Ownership passes on as in SetTextureId: b is moved out and must not be read afterwards.
void SetBufferId(int32_t id, Ref<ComputeBuffer> b) { Shader::SetGlobalBuffer(Named(id), std::move(b)); }
// The list arrives as a finished vector and is only lent to the engine call by const reference, so
// the engine has to copy whatever it keeps beyond the call.
void SetFloatsId(int32_t id, const std::vector<float>& v) { Shader::SetGlobalFloatArray(Named(id), v); }
void SetVectorsId(int32_t id, const std::vector<Vector4>& v) { Shader::SetGlobalVectorArray(Named(id), v); }
void SetMatricesId(int32_t id, const std::vector<Matrix4x4>& v) { Shader::SetGlobalMatrixArray(Named(id), v); }
// The readers go through Named in the same way as the setters, so a value written by id can be
// read back by name and the other way round. What an unset property gives is decided by the
// by-name getter; no default is added here.
float GetFloatId(int32_t id) { return Shader::GetGlobalFloat(Named(id)); }
int32_t GetIntId(int32_t id) { return Shader::GetGlobalInt(Named(id)); }
Vector4 GetVectorId(int32_t id) { return Shader::GetGlobalVector(Named(id)); }
Color GetColorId(int32_t id) { return Shader::GetGlobalColor(Named(id)); }
Matrix4x4 GetMatrixId(int32_t id) { return Shader::GetGlobalMatrix(Named(id)); }
// The result is a plain pointer, unlike the Ref that SetTextureId takes, so this function adds no
// hold on the texture for the caller.
Texture* GetTextureId(int32_t id) { return Shader::GetGlobalTexture(Named(id)); }
// The array is returned by value, so the caller gets a vector of its own and later changes to it
// do not reach the engine's global state.
std::vector<float> GetFloatsId(int32_t id) { return Shader::GetGlobalFloatArray(Named(id)); }
std::vector<Vector4> GetVectorsId(int32_t id) { return Shader::GetGlobalVectorArray(Named(id)); }
std::vector<Matrix4x4> GetMatricesId(int32_t id) { return Shader::GetGlobalMatrixArray(Named(id)); }

// The fill-a-list readers take the script's table as a list the engine fills; the filled list stays
// on this side, so the script sees nothing but the conversion's failures.
void FillFloats(const std::string& name, std::vector<float> list) { Shader::FillGlobalFloatArray(name, list); }
// The list is taken by value and nothing is returned, so it is destroyed when the call ends.
// GetFloatsId is the form that gives the array back as a result.
void FillFloatsId(int32_t id, std::vector<float> list) { Shader::FillGlobalFloatArray(Named(id), list); }
void FillVectors(const std::string& name, std::vector<Vector4> list) { Shader::FillGlobalVectorArray(name, list); }
void FillVectorsId(int32_t id, std::vector<Vector4> list) { Shader::FillGlobalVectorArray(Named(id), list); }
// The name is passed through as it came, while FillMatricesId first gets it from Named; both end
// in the same engine call.
void FillMatrices(const std::string& name, std::vector<Matrix4x4> list) { Shader::FillGlobalMatrixArray(name, list); }
void FillMatricesId(int32_t id, std::vector<Matrix4x4> list) { Shader::FillGlobalMatrixArray(Named(id), list); }

// Overloads are told apart by suffix, since a Lua table holds one value per name. For single
// values the plain name takes a property name and _2 an id. The array setters add _3 and _4, which
// repeat the functions of the plain name and _2, because both pairs take the same vector type. The
// array getters differ: the plain name and _2 are the fill forms, while _3 and _4 return the
// array. So GetGlobalFloatArray_4 runs GetFloatsId. Wrap marks members called on a shader,
// WrapStatic those called without one.
constexpr LuaFunctionEntry kShaderFunctions[] = {
    {"get_isSupported", &Wrap<&Shader::isSupported>},
    {"get_maximumLOD", &Wrap<&Shader::maximumLOD>},
    {"set_maximumLOD", &Wrap<&Shader::SetmaximumLOD>},
    {"get_globalMaximumLOD", &WrapStatic<&Shader::globalMaximumLOD>},
    {"set_globalMaximumLOD", &WrapStatic<&Shader::SetglobalMaximumLOD>},
    {"get_renderQueue", &Wrap<&Shader::renderQueue>},
    {"Find", &WrapStatic<&Shader::Find>},
    {"EnableKeyword", &WrapStatic<&Shader::EnableKeyword>},
    {"DisableKeyword", &WrapStatic<&Shader::DisableKeyword>},
    {"IsKeywordEnabled", &WrapStatic<&Shader::IsKeywordEnabled>},
    {"SetGlobalVector", &WrapStatic<&Shader::SetGlobalVector>},
    {"SetGlobalVector_2", &WrapStatic<&SetVectorId>},
    {"SetGlobalColor", &WrapStatic<&Shader::SetGlobalColor>},
    {"SetGlobalColor_2", &WrapStatic<&SetColorId>},
    {"SetGlobalFloat", &WrapStatic<&Shader::SetGlobalFloat>},
    {"SetGlobalFloat_2", &WrapStatic<&SetFloatId>},
    {"SetGlobalInt", &WrapStatic<&Shader::SetGlobalInt>},
    {"SetGlobalInt_2", &WrapStatic<&SetIntId>},
    {"SetGlobalMatrix", &WrapStatic<&Shader::SetGlobalMatrix>},
    {"SetGlobalMatrix_2", &WrapStatic<&SetMatrixId>},
    {"SetGlobalTexture", &WrapStatic<&Shader::SetGlobalTexture>},
    {"SetGlobalTexture_2", &WrapStatic<&SetTextureId>},
    {"SetGlobalFloatArray", &WrapStatic<&Shader::SetGlobalFloatArray>},
    {"SetGlobalFloatArray_2", &WrapStatic<&SetFloatsId>},
    {"SetGlobalFloatArray_3", &WrapStatic<&Shader::SetGlobalFloatArray>},
    {"SetGlobalFloatArray_4", &WrapStatic<&SetFloatsId>},
    {"SetGlobalVectorArray", &WrapStatic<&Shader::SetGlobalVectorArray>},
    {"SetGlobalVectorArray_2", &WrapStatic<&SetVectorsId>},
    {"SetGlobalVectorArray_3", &WrapStatic<&Shader::SetGlobalVectorArray>},
    {"SetGlobalVectorArray_4", &WrapStatic<&SetVectorsId>},
    {"SetGlobalMatrixArray", &WrapStatic<&Shader::SetGlobalMatrixArray>},
    {"SetGlobalMatrixArray_2", &WrapStatic<&SetMatricesId>},
    {"SetGlobalMatrixArray_3", &WrapStatic<&Shader::SetGlobalMatrixArray>},
    {"SetGlobalMatrixArray_4", &WrapStatic<&SetMatricesId>},
    {"SetGlobalBuffer", &WrapStatic<&Shader::SetGlobalBuffer>},
    {"SetGlobalBuffer_2", &WrapStatic<&SetBufferId>},
    {"GetGlobalFloat", &WrapStatic<&Shader::GetGlobalFloat>},
    {"GetGlobalFloat_2", &WrapStatic<&GetFloatId>},
    {"GetGlobalInt", &WrapStatic<&Shader::GetGlobalInt>},
    {"GetGlobalInt_2", &WrapStatic<&GetIntId>},
    {"GetGlobalVector", &WrapStatic<&Shader::GetGlobalVector>},
    {"GetGlobalVector_2", &WrapStatic<&GetVectorId>},
    {"GetGlobalColor", &WrapStatic<&Shader::GetGlobalColor>},
    {"GetGlobalColor_2", &WrapStatic<&GetColorId>},
    {"GetGlobalMatrix", &WrapStatic<&Shader::GetGlobalMatrix>},
    {"GetGlobalMatrix_2", &WrapStatic<&GetMatrixId>},
    {"GetGlobalTexture", &WrapStatic<&Shader::GetGlobalTexture>},
    {"GetGlobalTexture_2", &WrapStatic<&GetTextureId>},
    {"GetGlobalFloatArray", &WrapStatic<&FillFloats>},
    {"GetGlobalFloatArray_2", &WrapStatic<&FillFloatsId>},
    {"GetGlobalFloatArray_3", &WrapStatic<&Shader::GetGlobalFloatArray>},
    {"GetGlobalFloatArray_4", &WrapStatic<&GetFloatsId>},
    {"GetGlobalVectorArray", &WrapStatic<&FillVectors>},
    {"GetGlobalVectorArray_2", &WrapStatic<&FillVectorsId>},
    {"GetGlobalVectorArray_3", &WrapStatic<&Shader::GetGlobalVectorArray>},
    {"GetGlobalVectorArray_4", &WrapStatic<&GetVectorsId>},
    {"GetGlobalMatrixArray", &WrapStatic<&FillMatrices>},
    {"GetGlobalMatrixArray_2", &WrapStatic<&FillMatricesId>},
    {"GetGlobalMatrixArray_3", &WrapStatic<&Shader::GetGlobalMatrixArray>},
    {"GetGlobalMatrixArray_4", &WrapStatic<&GetMatricesId>},
    {"PropertyToID", &WrapStatic<&Shader::PropertyToID>},
    {"WarmupAllShaders", &WrapStatic<&Shader::WarmupAllShaders>},
};

}  // namespace

const LuaClassBinding& LuaShader::Binding() {
    // The empty braces stand in the place of the metamethod table, which this class does not have.
    // They must stay, because the arguments are positional and the no-argument-call mode comes
    // after them.
    static const LuaClassBinding s_binding{
        &Shader::StaticType, "VornicEngine.Shader", kShaderFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
