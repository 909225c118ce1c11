/*
 * Keeps one process-wide table of registered members, keyed by type record and guarded by one
 * lock.
 */
#include "bridge/reflection/ReflectedType.h"

#include "system/Exception.h"

namespace LuaInterface::LuaReflection {

std::mutex TypeRegistry::s_lock;

std::map<const System::Type*, ReflectedType>& TypeRegistry::Types() {
    static std::map<const System::Type*, ReflectedType> types;
    return types;
}

const ReflectedType& TypeRegistry::Register(ReflectedType type) {
    if (type.type == nullptr) throw System::ArgumentNullException("type");
    std::lock_guard<std::mutex> lock(s_lock);
    const System::Type* key = type.type;
    // Map entries do not move, so the returned reference stays good while other types are added;
    // registering a type again overwrites its entry in place.
    ReflectedType& stored = Types()[key];
    stored = std::move(type);
    return stored;
}

const ReflectedType* TypeRegistry::Find(const std::string& fullName) {
    const System::Type* type = System::Type::FindByFullName(fullName);
    // An unknown name and a known type without members both give null.
    if (type == nullptr) return nullptr;
    std::lock_guard<std::mutex> lock(s_lock);
    const auto it = Types().find(type);
    return it == Types().end() ? nullptr : &it->second;
}

}  // namespace LuaInterface::LuaReflection
