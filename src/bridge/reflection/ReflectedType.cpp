#include "bridge/reflection/ReflectedType.h"

namespace LuaInterface::LuaReflection {

std::mutex TypeRegistry::s_lock;

std::map<std::string, ReflectedType>& TypeRegistry::Types() {
    static std::map<std::string, ReflectedType> types;
    return types;
}

void TypeRegistry::Register(ReflectedType type) {
    std::lock_guard<std::mutex> lock(s_lock);
    std::string name = type.fullName;
    Types()[name] = std::move(type);
}

const ReflectedType* TypeRegistry::Find(const std::string& fullName) {
    std::lock_guard<std::mutex> lock(s_lock);
    const auto it = Types().find(fullName);
    return it == Types().end() ? nullptr : &it->second;
}

}  // namespace LuaInterface::LuaReflection
