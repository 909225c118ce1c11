/*
 * Holds the named shaders and all global shader data in one process-wide registry, which the
 * static methods read and write by name. Find gives out a shader that Add put there, and a
 * generation counter moves when that set changes, so callers can tell when an earlier lookup is
 * stale. Property names get ids from a pair of tables that grow together. Each kind of global
 * value has its own map, and small templates share the rules for missing values and arrays.
 * ResetRegistry empties everything but the counter.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <map>

#include "system/Exception.h"

namespace VornicEngine {
namespace {

// The kinds do not share slots: a float and an integer set under the same name are kept side by
// side. ids and idNames mirror each other, so the name at idNames[i] has the id i; change them
// together.
struct Registry {
    std::map<std::string, Ref<Shader>, std::less<>> shaders;
    std::vector<std::string> log;
    bool record = false;
    std::map<std::string, int32_t, std::less<>> ids;
    std::vector<std::string> idNames;
    std::vector<std::string> keywords;
    std::map<std::string, Ref<Texture>, std::less<>> globalTextures;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, int32_t, std::less<>> ints;
    std::map<std::string, Vector4, std::less<>> vectors;
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, Matrix4x4, std::less<>> matrices;
    std::map<std::string, Ref<ComputeBuffer>, std::less<>> buffers;
    std::map<std::string, std::vector<float>, std::less<>> floatArrays;
    std::map<std::string, std::vector<Vector4>, std::less<>> vectorArrays;
    std::map<std::string, std::vector<Matrix4x4>, std::less<>> matrixArrays;
    int32_t globalMaximumLOD = 2147483647;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Outside the registry: a reset replaces the registry and counts as a change.
uint64_t s_generation = 0;

// Uses find rather than operator[], so reading an unset name does not create a slot for it.
template <typename T>
T ValueOr(const std::map<std::string, T, std::less<>>& slots, const std::string& name, T none) {
    auto it = slots.find(name);
    return it != slots.end() ? it->second : none;
}

template <typename T>
void SetArray(std::map<std::string, std::vector<T>, std::less<>>& slots, const std::string& name,
              const std::vector<T>& values) {
    // Checked before slots[name] is reached, so a refused call neither creates a slot nor disturbs
    // the array already there.
    if (values.empty()) throw System::ArgumentException("Zero-sized array is not allowed.");
    // The whole array is replaced: setting two values over five leaves two.
    slots[name] = values;
}

// SetArray refuses empty arrays, so what this returns holds at least one element.
template <typename T>
std::vector<T> GetArray(const std::map<std::string, std::vector<T>, std::less<>>& slots, const std::string& name) {
    auto it = slots.find(name);
    if (it == slots.end()) throw System::InvalidOperationException("No global array named " + name);
    return it->second;
}

template <typename T>
void FillArray(const std::map<std::string, std::vector<T>, std::less<>>& slots, const std::string& name,
               std::vector<T>& values) {
    auto it = slots.find(name);
    // The caller's old contents go in both cases, so an empty result means that the name was never
    // set.
    values = it != slots.end() ? it->second : std::vector<T>();
}

}  // namespace

Shader* Shader::Find(const std::string& name) {
    Registry& r = TheRegistry();
    // Logged before the lookup, so names that are not found are recorded too, and a name asked
    // twice appears twice.
    if (r.record) r.log.push_back(name);
    auto it = r.shaders.find(name);
    // An entry whose shader has been destroyed stays in the map but reads as null, like a name
    // that was never added.
    return it != r.shaders.end() && IsAlive(it->second) ? it->second.Get() : nullptr;
}

Shader* Shader::Add(const std::string& name) {
    // operator[] makes an empty slot for a new name; that slot and one holding a destroyed shader
    // are both filled below. A live shader is returned untouched and leaves the generation alone.
    Ref<Shader>& slot = TheRegistry().shaders[name];
    if (!IsAlive(slot)) {
        slot = MakeRef<Shader>(name);
        ++s_generation;
    }
    return slot.Get();
}

void Shader::Remove(const std::string& name) {
    // erase gives the number of entries removed, so removing an unknown name does not count as a
    // change.
    if (TheRegistry().shaders.erase(name) != 0) ++s_generation;
}

void Shader::ResetRegistry() {
    // The counter goes on rising instead of restarting, so a generation remembered from before the
    // reset does not match the new one.
    ++s_generation;
    TheRegistry().shaders.clear();
    TheRegistry().log.clear();
    TheRegistry().record = false;
    TheRegistry().ids.clear();
    TheRegistry().idNames.clear();
    TheRegistry().keywords.clear();
    // Drops the global values and arrays as well and restores the level-of-detail limit. Ids start
    // again from 0, so an id kept from before a reset may afterwards stand for another name.
    TheRegistry() = Registry();
}

// Returns the live list, not a copy: later recorded lookups show up in it and clearing empties it.
const std::vector<std::string>& Shader::findLog() { return TheRegistry().log; }
// Turning recording off keeps the names already logged.
void Shader::SetrecordFinds(bool record) { TheRegistry().record = record; }
bool Shader::recordFinds() { return TheRegistry().record; }
// Destroying a registered shader elsewhere does not move this, so a caller that keeps a found
// shader must also check that it is alive.
uint64_t Shader::registryGeneration() { return s_generation; }
void Shader::ClearFindLog() { TheRegistry().log.clear(); }

int32_t Shader::PropertyToID(const std::string& name) {
    Registry& r = TheRegistry();
    // The candidate id is the number of names so far, and try_emplace leaves an existing entry as
    // it is. The first name asked gets 0, the next 1, and asking the first again gives 0 without
    // using up a number.
    auto [it, added] = r.ids.try_emplace(name, static_cast<int32_t>(r.idNames.size()));
    if (added) r.idNames.push_back(name);
    return it->second;
}

const std::string& Shader::IdToProperty(int32_t id) {
    // Static because the function returns a reference, which has to outlive the call. A name found
    // in the list is also returned by reference, so copy it before PropertyToID adds another name.
    static const std::string none;
    const Registry& r = TheRegistry();
    return id >= 0 && static_cast<size_t>(id) < r.idNames.size() ? r.idNames[static_cast<size_t>(id)] : none;
}

void Shader::EnableKeyword(const std::string& keyword) {
    // The check keeps the list free of duplicates. A keyword disabled and enabled again moves to
    // the end.
    if (!IsKeywordEnabled(keyword)) TheRegistry().keywords.push_back(keyword);
}
void Shader::DisableKeyword(const std::string& keyword) { std::erase(TheRegistry().keywords, keyword); }
bool Shader::IsKeywordEnabled(const std::string& keyword) {
    const auto& k = TheRegistry().keywords;
    return std::find(k.begin(), k.end(), keyword) != k.end();
}
const std::vector<std::string>& Shader::enabledGlobalKeywords() { return TheRegistry().keywords; }

// Setting null keeps the slot, but it reads as null, the same as a name that was never set.
void Shader::SetGlobalTexture(const std::string& name, Ref<Texture> texture) {
    TheRegistry().globalTextures[name] = std::move(texture);
}
Texture* Shader::GetGlobalTexture(const std::string& name) {
    const auto& g = TheRegistry().globalTextures;
    auto it = g.find(name);
    return it != g.end() && IsAlive(it->second) ? it->second.Get() : nullptr;
}

void Shader::SetGlobalFloat(const std::string& name, float value) { TheRegistry().floats[name] = value; }
float Shader::GetGlobalFloat(const std::string& name) { return ValueOr(TheRegistry().floats, name, 0.0f); }
void Shader::SetGlobalInt(const std::string& name, int32_t value) { TheRegistry().ints[name] = value; }
int32_t Shader::GetGlobalInt(const std::string& name) { return ValueOr(TheRegistry().ints, name, 0); }
void Shader::SetGlobalVector(const std::string& name, const Vector4& value) { TheRegistry().vectors[name] = value; }
Vector4 Shader::GetGlobalVector(const std::string& name) { return ValueOr(TheRegistry().vectors, name, Vector4()); }
void Shader::SetGlobalColor(const std::string& name, const Color& value) { TheRegistry().colors[name] = value; }
Color Shader::GetGlobalColor(const std::string& name) { return ValueOr(TheRegistry().colors, name, Color()); }
void Shader::SetGlobalMatrix(const std::string& name, const Matrix4x4& value) { TheRegistry().matrices[name] = value; }
Matrix4x4 Shader::GetGlobalMatrix(const std::string& name) {
    return ValueOr(TheRegistry().matrices, name, Matrix4x4{});
}
void Shader::SetGlobalBuffer(const std::string& name, Ref<ComputeBuffer> buffer) {
    TheRegistry().buffers[name] = std::move(buffer);
}
// As with textures, a buffer that has been destroyed reads as null while its slot remains.
ComputeBuffer* Shader::GetGlobalBuffer(const std::string& name) {
    const auto& g = TheRegistry().buffers;
    auto it = g.find(name);
    return it != g.end() && IsAlive(it->second) ? it->second.Get() : nullptr;
}

void Shader::SetGlobalFloatArray(const std::string& name, const std::vector<float>& values) {
    SetArray(TheRegistry().floatArrays, name, values);
}
std::vector<float> Shader::GetGlobalFloatArray(const std::string& name) {
    return GetArray(TheRegistry().floatArrays, name);
}
void Shader::FillGlobalFloatArray(const std::string& name, std::vector<float>& values) {
    FillArray(TheRegistry().floatArrays, name, values);
}
void Shader::SetGlobalVectorArray(const std::string& name, const std::vector<Vector4>& values) {
    SetArray(TheRegistry().vectorArrays, name, values);
}
std::vector<Vector4> Shader::GetGlobalVectorArray(const std::string& name) {
    return GetArray(TheRegistry().vectorArrays, name);
}
void Shader::FillGlobalVectorArray(const std::string& name, std::vector<Vector4>& values) {
    FillArray(TheRegistry().vectorArrays, name, values);
}
void Shader::SetGlobalMatrixArray(const std::string& name, const std::vector<Matrix4x4>& values) {
    SetArray(TheRegistry().matrixArrays, name, values);
}
std::vector<Matrix4x4> Shader::GetGlobalMatrixArray(const std::string& name) {
    return GetArray(TheRegistry().matrixArrays, name);
}
void Shader::FillGlobalMatrixArray(const std::string& name, std::vector<Matrix4x4>& values) {
    FillArray(TheRegistry().matrixArrays, name, values);
}

// Only stored here: Find does not consult it, and it is separate from each shader's own limit.
int32_t Shader::globalMaximumLOD() { return TheRegistry().globalMaximumLOD; }
void Shader::SetglobalMaximumLOD(int32_t lod) { TheRegistry().globalMaximumLOD = lod; }

}  // namespace VornicEngine
