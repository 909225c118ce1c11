#pragma once
// RuntimeType: the type descriptor the scripts hold ("System.Type"): one object per System::Type, so
// asking twice for the same type gives the same object (and the same userdata).

#include <string>

#include "system/Object.h"
#include "system/Ref.h"
#include "system/Type.h"

namespace LuaGenerated::LuaSystem {

class RuntimeType : public System::Object {
    SYSTEM_TYPE(RuntimeType, System::Object, "System.Type")
public:
    // The one descriptor of `type`.
    static Ref<RuntimeType> Of(const System::Type& type);
    // Resolves a name against the application's classes, then against the class library's ("System." + name).
    static Ref<RuntimeType> GetTypeByName(const std::string& name);

    const System::Type& Value() const { return *m_type; }
    Ref<RuntimeType> BaseType() const;
    std::string FullName() const { return m_type->FullName(); }
    std::string Name() const { return m_type->Name(); }
    bool IsValueType() const;
    bool IsClass() const { return !IsValueType(); }
    std::string ToString() const override { return m_type->FullName(); }

    explicit RuntimeType(const System::Type& type) : m_type(&type) {}

private:
    const System::Type* m_type;
};

}  // namespace LuaGenerated::LuaSystem
