// The binding of the type-descriptor class System.Type.
#include "bindings/system/SystemBindings.h"

#include "bindings/system/RuntimeType.h"

namespace LuaGenerated::LuaSystem {

namespace {

// The getters take the descriptor as self. GetType is static and takes a type name instead, which
// RuntimeType::GetTypeByName resolves to the shared descriptor.
constexpr LuaFunctionEntry kTypeFunctions[] = {
    {"get_BaseType", &Wrap<&RuntimeType::BaseType>}, {"get_FullName", &Wrap<&RuntimeType::FullName>},
    {"get_IsClass", &Wrap<&RuntimeType::IsClass>},   {"get_IsValueType", &Wrap<&RuntimeType::IsValueType>},
    {"get_Name", &Wrap<&RuntimeType::Name>},         {"GetType", &WrapStatic<&RuntimeType::GetTypeByName>},
};

}  // namespace

const LuaClassBinding& LuaType::Binding() {
    // "System.Type" is the same name RuntimeType declares for itself in SYSTEM_TYPE.
    static const LuaClassBinding s_binding{&RuntimeType::StaticType, "System.Type", kTypeFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaSystem
