#include "bindings/system/LuaType.h"

#include "bindings/system/RuntimeType.h"

namespace LuaGenerated::LuaSystem {

const LuaClassBinding& LuaType::Binding() {
    static const LuaClassBinding s_binding{&RuntimeType::StaticType,
                                           "System.Type",
                                           {
                                               {GetterName("BaseType"), &Wrap<&RuntimeType::BaseType>},
                                               {GetterName("FullName"), &Wrap<&RuntimeType::FullName>},
                                               {GetterName("IsClass"), &Wrap<&RuntimeType::IsClass>},
                                               {GetterName("IsValueType"), &Wrap<&RuntimeType::IsValueType>},
                                               {GetterName("Name"), &Wrap<&RuntimeType::Name>},
                                               {"GetType", &WrapStatic<&RuntimeType::GetTypeByName>},
                                           }};
    return s_binding;
}

void LuaType::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated::LuaSystem
