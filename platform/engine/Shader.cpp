#include "engine/Shader.h"

#include <map>

namespace VornicEngine {
namespace {

struct Registry {
    std::map<std::string, Ref<Shader>, std::less<>> shaders;
    std::vector<std::string> log;
    bool record = false;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Shader* Shader::Find(const std::string& name) {
    Registry& r = TheRegistry();
    if (r.record) r.log.push_back(name);
    auto it = r.shaders.find(name);
    return it != r.shaders.end() && IsAlive(it->second) ? it->second.Get() : nullptr;
}

Shader* Shader::Add(const std::string& name) {
    Ref<Shader>& slot = TheRegistry().shaders[name];
    if (!IsAlive(slot)) slot = MakeRef<Shader>(name);
    return slot.Get();
}

void Shader::Remove(const std::string& name) { TheRegistry().shaders.erase(name); }

void Shader::ResetRegistry() {
    TheRegistry().shaders.clear();
    TheRegistry().log.clear();
    TheRegistry().record = false;
}

const std::vector<std::string>& Shader::findLog() { return TheRegistry().log; }
void Shader::SetrecordFinds(bool record) { TheRegistry().record = record; }
void Shader::ClearFindLog() { TheRegistry().log.clear(); }

}  // namespace VornicEngine
