/*
 * Gives scripts one shared descriptor per System::Type. Lookups by name and by base type both end
 * in Of, so they return the same object for the same type.
 */
#include "bindings/system/RuntimeType.h"

#include <mutex>
#include <unordered_map>

#include "system/Boxed.h"

namespace LuaGenerated::LuaSystem {

Ref<RuntimeType> RuntimeType::Of(const System::Type& type) {
    static std::mutex s_lock;
    static std::unordered_map<const System::Type*, Ref<RuntimeType>> s_descriptors;
    std::lock_guard guard(s_lock);
    // Keyed by address. operator[] adds an empty slot for a new type, which the next line fills
    // under the same lock.
    Ref<RuntimeType>& slot = s_descriptors[&type];
    if (!slot) slot = MakeRef<RuntimeType>(type);
    return slot;
}

Ref<RuntimeType> RuntimeType::GetTypeByName(const std::string& name) {
    if (const System::Type* own = System::Type::FindByFullName(name)) return Of(*own);
    // Tried second, so an exact name wins: "IO.File" is looked up here as "System.IO.File".
    if (const System::Type* library = System::Type::FindByFullName("System." + name)) return Of(*library);
    return nullptr;
}

Ref<RuntimeType> RuntimeType::BaseType() const {
    return m_type->BaseType() != nullptr ? Of(*m_type->BaseType()) : nullptr;
}

bool RuntimeType::IsValueType() const { return m_type->IsSubclassOf(System::ValueType::StaticType()); }

}  // namespace LuaGenerated::LuaSystem
