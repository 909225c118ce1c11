/*
 * Keeps one registry for the whole process: shaders by name, the lookup log, property ids, enabled
 * keywords and global textures. The static methods read or change it in place. Shaders and global
 * textures are checked for life on the way out, so a destroyed one reads as null though its entry
 * is still there.
 */
#include "engine/Shader.h"

#include <algorithm>
#include <map>

namespace VornicEngine {
namespace {

struct Registry {
    std::map<std::string, Ref<Shader>, std::less<>> shaders;
    std::vector<std::string> log;
    bool record = false;
    std::map<std::string, int32_t, std::less<>> ids;
    std::vector<std::string> idNames;
    std::vector<std::string> keywords;
    std::map<std::string, Ref<Texture>, std::less<>> globalTextures;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Shader* Shader::Find(const std::string& name) {
    Registry& r = TheRegistry();
    // Logged before the lookup, so names that are not found are recorded too.
    if (r.record) r.log.push_back(name);
    auto it = r.shaders.find(name);
    return it != r.shaders.end() && IsAlive(it->second) ? it->second.Get() : nullptr;
}

Shader* Shader::Add(const std::string& name) {
    Ref<Shader>& slot = TheRegistry().shaders[name];
    // A new name gets an empty slot from operator[], so it takes the same path as a shader that
    // was destroyed: a fresh one fills the slot.
    if (!IsAlive(slot)) slot = MakeRef<Shader>(name);
    return slot.Get();
}

void Shader::Remove(const std::string& name) { TheRegistry().shaders.erase(name); }

void Shader::ResetRegistry() {
    TheRegistry().shaders.clear();
    TheRegistry().log.clear();
    TheRegistry().record = false;
    // Ids start again at 0 after this, so an id kept from before may come to stand for another
    // name.
    TheRegistry().ids.clear();
    TheRegistry().idNames.clear();
    TheRegistry().keywords.clear();
    TheRegistry().globalTextures.clear();
}

const std::vector<std::string>& Shader::findLog() { return TheRegistry().log; }
void Shader::SetrecordFinds(bool record) { TheRegistry().record = record; }
void Shader::ClearFindLog() { TheRegistry().log.clear(); }

int32_t Shader::PropertyToID(const std::string& name) {
    Registry& r = TheRegistry();
    // The next id is the length of idNames, and the two grow together, so idNames[id] is the name
    // of that id. The first two names get 0 and 1; asking for the first again returns 0.
    auto [it, added] = r.ids.try_emplace(name, static_cast<int32_t>(r.idNames.size()));
    if (added) r.idNames.push_back(name);
    return it->second;
}

const std::string& Shader::IdToProperty(int32_t id) {
    static const std::string none;
    const Registry& r = TheRegistry();
    return id >= 0 && static_cast<size_t>(id) < r.idNames.size() ? r.idNames[static_cast<size_t>(id)] : none;
}

void Shader::EnableKeyword(const std::string& keyword) {
    if (!IsKeywordEnabled(keyword)) TheRegistry().keywords.push_back(keyword);
}
void Shader::DisableKeyword(const std::string& keyword) { std::erase(TheRegistry().keywords, keyword); }
bool Shader::IsKeywordEnabled(const std::string& keyword) {
    const auto& k = TheRegistry().keywords;
    return std::find(k.begin(), k.end(), keyword) != k.end();
}
const std::vector<std::string>& Shader::enabledGlobalKeywords() { return TheRegistry().keywords; }

void Shader::SetGlobalTexture(const std::string& name, Ref<Texture> texture) {
    TheRegistry().globalTextures[name] = std::move(texture);
}
Texture* Shader::GetGlobalTexture(const std::string& name) {
    const auto& g = TheRegistry().globalTextures;
    auto it = g.find(name);
    return it != g.end() && IsAlive(it->second) ? it->second.Get() : nullptr;
}

}  // namespace VornicEngine
